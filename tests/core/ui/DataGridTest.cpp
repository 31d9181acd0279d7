// The shared grid as a user works it: layouts kept per user, footers, the
// header and footer menus, the column chooser, the filter row, the date
// editor, colours, and a very large list opened without reading it.

#include "core/Database.h"
#include "core/Preferences.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/GridDateDelegate.h"
#include "core/ui/grid/GridFooter.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Preference key shared by the list grids below; their saved layout is read back under it through
// the "Champs" and "Largeurs" entries.
const QString layoutKey = u"EssaiGrille/grille"_s;

// Builds three columns whose built-in widths (150, 110, 90) and alignments are what the reset and
// reopen tests expect; only montant starts with a Sum summary, so its footer shows a total from
// the start.
QList<GridColumn> listColumns()
{
    GridColumn nom{u"nom"_s, u"Nom"_s, 150, Qt::AlignLeft | Qt::AlignVCenter, {}, true, {}};
    GridColumn montant{u"montant"_s, u"Montant"_s, 110, Qt::AlignRight | Qt::AlignVCenter, u"### ##0.00"_s, true,
                       {GridSummary::Kind::Sum, {}}};
    GridColumn jour{u"jour"_s, u"Date"_s, 90, Qt::AlignLeft | Qt::AlignVCenter, u"dd/MM/yyyy"_s, true, {}};
    return {nom, montant, jour};
}

// Three rows, in this order: Éric 1234.5, Anne 1000.25 (no date), Zoé 10.
std::unique_ptr<QStandardItemModel> listModel()
{
    // Every value is stored in EditRole, so the grid's column formats, not the model, produce the
    // shown text; Anne's empty QVariant leaves one date cell null.
    auto model = std::make_unique<QStandardItemModel>(0, 3);
    const QList<QVariantList> rows = {{u"Éric"_s, 1234.5, QDate(2025, 1, 31)},
                                      {u"Anne"_s, 1000.25, QVariant()},
                                      {u"Zoé"_s, 10.0, QDate(2024, 12, 1)}};
    for (const QVariantList& values : rows) {
        QList<QStandardItem*> items;
        for (const QVariant& v : values) {
            auto* item = new QStandardItem;
            item->setData(v, Qt::EditRole);
            items << item;
        }
        model->appendRow(items);
    }
    return model;
}

// Sends only a key press through the event system, with no release, which is enough for the view
// to react to Return.
void pressKey(QWidget* target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

void click(QWidget* target, QPoint pos)
{
    // The press reports the left button as held and the release reports no button held, as a real
    // click would, so the header sees a complete click.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

void doubleClick(QWidget* target, QPoint pos)
{
    // Press, release, double-click, release is the order a real double click delivers, so the
    // view's own double-click handling is driven rather than a signal emitted by hand.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

// Visible texts of a menu, submenus given as "Title > entry".
QStringList menuTexts(const QMenu* menu, const QString& prefix = {})
{
    // Separators without text are skipped, but labelled ones are kept, so section titles count
    // among the expected entries; submenu entries follow their parent and carry its title as
    // prefix.
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() && action->text().isEmpty())
            continue;
        texts << prefix + action->text();
        if (action->menu())
            texts << menuTexts(action->menu(), action->text() + u" > "_s);
    }
    return texts;
}

QAction* actionNamed(const QMenu* menu, const QString& text)
{
    // Searches depth first and returns the first action whose text matches, so a submenu entry is
    // found only when no earlier entry has the same text.
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu())
            if (QAction* found = actionNamed(action->menu(), text))
                return found;
    }
    return nullptr;
}

std::string str(const QString& text)
{
    // Gives gtest a printable string, so a failed comparison shows readable text instead of a
    // QString object.
    return text.toStdString();
}

class DataGridTest : public ::testing::Test {
protected:
    // Runs once for the suite: every QSettings in the user scope is sent into a temporary
    // directory that lives until TearDownTestSuite.
    static void SetUpTestSuite()
    {
        // Never the user's own preferences: the tests remove them all.
        QStandardPaths::setTestModeEnabled(true);
        // Held as a static raw pointer because it must outlive every test of the suite and be
        // deleted only after the path is moved away from it.
        settingsDir = new QTemporaryDir;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir->path());
    }
    static void TearDownTestSuite()
    {
        // Later suites of this program keep to the test location of Qt.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        // Deleting the directory removes the preference files the tests wrote.
        delete settingsDir;
        settingsDir = nullptr;
    }

    void SetUp() override
    {
        // Checks where the application's preferences would really be written before removeAll
        // runs; if the redirect failed, the test stops here instead of wiping real preferences.
        const QString file = QSettings(Preferences::organisation(), Preferences::application()).fileName();
        ASSERT_TRUE(file.startsWith(settingsDir->path())) << "preferences would go to " << str(file);
        // Each test starts with no stored layout, so layouts saved by one test cannot be read by
        // the next.
        Preferences::removeAll();
    }

    std::unique_ptr<DataGrid> openGrid(QAbstractItemModel* model, const QString& key = layoutKey)
    {
        // The layout key is set before setModel, the order every grid here follows, so the stored
        // layout for that key is read when the columns arrive.
        auto grid = std::make_unique<DataGrid>();
        grid->setLayoutKey(key);
        grid->setModel(model, listColumns());
        // A fixed size and processed events give the header real section positions, which the
        // geometry and pixel checks depend on.
        grid->resize(700, 300);
        grid->show();
        QApplication::processEvents();
        return grid;
    }

    static QTemporaryDir* settingsDir;
};

QTemporaryDir* DataGridTest::settingsDir = nullptr;

} // namespace

TEST_F(DataGridTest, PreferencesOfTheTestsStayInTheTemporaryDirectory)
{
    // Writing a value creates the file, so its existence and location can be checked.
    Preferences::setValue(layoutKey, u"Essai"_s, 1);
    const QString file = QSettings(Preferences::organisation(), Preferences::application()).fileName();
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(file.startsWith(settingsDir->path()));
}

TEST_F(DataGridTest, ALayoutChangedByTheUserComesBackInTheNextGridOfTheSameKey)
{
    auto model = listModel();
    {
        auto grid = openGrid(model.get());
        // Moving model column 2 to the front gives the visual order jour, nom, montant, which is
        // the "Champs" list checked below.
        grid->moveColumn(2, 0);
        grid->setColumnWidth(0, 222);
        grid->setColumnVisible(1, false);
        grid->setColumnAlignment(0, Qt::AlignHCenter | Qt::AlignVCenter);
        grid->setSummary(2, {GridSummary::Kind::Count, {}});
        // Descending by nom puts Zoé first, then Éric, then Anne, which the row check after
        // reopening relies on.
        grid->sortByColumn(0, Qt::DescendingOrder);
    } // saved when the grid goes

    // The scope above has ended, so the grid was destroyed; this entry exists only because
    // destruction saved the layout.
    EXPECT_EQ(Preferences::value(layoutKey, u"Champs"_s).toStringList(),
              (QStringList{u"jour"_s, u"nom"_s, u"montant"_s}));
    auto grid = openGrid(model.get());
    EXPECT_EQ(grid->visualOrder(), (QStringList{u"jour"_s, u"nom"_s, u"montant"_s}));
    EXPECT_EQ(grid->columnWidth(0), 222);
    EXPECT_EQ(grid->view()->horizontalHeader()->sectionSize(0), 222);
    EXPECT_FALSE(grid->isColumnVisible(1));
    // The hidden montant column still reports its built-in 110, and showing it again restores a
    // header section of 110 instead of zero.
    EXPECT_EQ(grid->columnWidth(1), 110) << "a hidden column keeps its width for when it is shown again";
    EXPECT_EQ(grid->columnAlignment(0), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(grid->summary(2).kind, GridSummary::Kind::Count);
    // A Count over the three rows shows 3, even though Anne has no date.
    EXPECT_EQ(grid->summaryText(2), u"3"_s);
    EXPECT_EQ(grid->sortColumn(), 0);
    EXPECT_EQ(grid->sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(grid->view()->model()->index(0, 0).data().toString(), u"Zoé"_s);

    grid->setColumnVisible(1, true);
    EXPECT_EQ(grid->view()->horizontalHeader()->sectionSize(1), 110);
}

TEST_F(DataGridTest, AfterThePreferencesAreResetTheBuiltInLayoutIsUsed)
{
    auto model = listModel();
    {
        auto grid = openGrid(model.get());
        grid->moveColumn(2, 0);
        grid->setColumnVisible(0, false);
        grid->sortByColumn(1, Qt::AscendingOrder);
        // Saved by hand here, so the removeAll below is what makes the stored layout disappear.
        grid->saveLayout();
    }
    Preferences::removeAll();
    EXPECT_FALSE(Preferences::value(layoutKey, u"Champs"_s).isValid());

    auto grid = openGrid(model.get());
    // With nothing stored, the column order, visibility, the 150 width and the unsorted state all
    // come from listColumns.
    EXPECT_EQ(grid->visualOrder(), (QStringList{u"nom"_s, u"montant"_s, u"jour"_s}));
    EXPECT_TRUE(grid->isColumnVisible(0));
    EXPECT_EQ(grid->columnWidth(0), 150);
    EXPECT_EQ(grid->sortColumn(), -1);
    EXPECT_EQ(grid->view()->model()->index(0, 0).data().toString(), u"Éric"_s) << "rows keep the model's order";
}

TEST_F(DataGridTest, AGridLeftUntouchedDoesNotWriteItsLayoutBack)
{
    auto model = listModel();
    {
        auto grid = openGrid(model.get());
        // This first grid does save its change (width 300), so a layout does exist when the second
        // grid opens.
        grid->setColumnWidth(0, 300);
    }
    {
        // The second grid changes nothing, so when it is destroyed after removeAll it must not
        // write back the layout it read; the check below proves no "Champs" entry was recreated.
        auto grid = openGrid(model.get());
        // The user resets the preferences while this grid is open.
        Preferences::removeAll();
    }
    EXPECT_FALSE(Preferences::value(layoutKey, u"Champs"_s).isValid());
}

TEST_F(DataGridTest, TheLayoutIsSavedEvenWhenTheModelWentFirst)
{
    auto model = listModel();
    auto grid = openGrid(model.get());
    grid->setColumnWidth(2, 177);
    // The model is destroyed before the grid, so the save on destruction must rely on the grid's
    // own copy of the column widths, not on the model.
    model.reset();
    grid.reset();
    const QStringList widths = Preferences::value(layoutKey, u"Largeurs"_s).toStringList();
    // Widths are stored as strings in model column order: 150 and 110 built in, 177 changed.
    EXPECT_EQ(widths, (QStringList{u"150"_s, u"110"_s, u"177"_s}));
}

TEST_F(DataGridTest, FooterShowsTheFormattedSumOfTheRowsThatPassTheFilter)
{
    auto model = listModel();
    auto grid = openGrid(model.get());
    // 1234.5 + 1000.25 + 10 = 2244.75, printed through the column format "### ##0.00" with a space
    // between thousands and a comma as decimal mark.
    EXPECT_EQ(grid->summaryText(1), u"2 244,75"_s);
    // nom has no summary, so its footer text is empty, not zero.
    EXPECT_TRUE(grid->summaryText(0).isEmpty());

    grid->setFilters({GridFilter::contains(u"nom"_s, u"e"_s)}); // Éric, Anne, Zoé: "é" folds to "e"
    EXPECT_EQ(grid->summaryText(1), u"2 244,75"_s);
    // An upper-case accented letter matches too: all three names still pass and the total is
    // unchanged.
    grid->setFilters({GridFilter::contains(u"nom"_s, u"É"_s)});
    EXPECT_EQ(grid->summaryText(1), u"2 244,75"_s);
    grid->setFilters({GridFilter::contains(u"nom"_s, u"ri"_s)});
    // Only Éric contains "ri", so the total drops to his 1234.5.
    EXPECT_EQ(grid->summaryText(1), u"1 234,50"_s);

    // An edit in the model shows at once in the footer.
    grid->setFilters({});
    // Zoé's 10 becomes 20, so the total becomes 1234.5 + 1000.25 + 20 = 2254.75 without calling
    // any refresh.
    model->item(2, 1)->setData(20.0, Qt::EditRole);
    EXPECT_EQ(grid->summaryText(1), u"2 254,75"_s);

    // The footer colour is chosen from the value it shows.
    QVariant seen;
    // The callback records the raw value handed for column 1 and returns no colour, so painting
    // goes on unchanged.
    grid->setFooterStyle([&](int column, const QVariant& value) -> std::optional<QColor> {
        if (column == 1)
            seen = value;
        return std::nullopt;
    });
    // repaint paints at once, unlike update, so the callback has run before the check.
    grid->findChild<GridFooter*>()->repaint();
    EXPECT_DOUBLE_EQ(seen.toDouble(), 2254.75);
}

TEST_F(DataGridTest, AColumnGrowsToShowItsWholeTotal)
{
    // Totals of a large catalogue: the built-in width shows none of them whole.
    auto model = listModel();
    // Éric's amount becomes large enough that the total, 101353698.98 + 1000.25 + 10 =
    // 101354709.23, needs more than the built-in 110 pixels.
    model->item(0, 1)->setData(101353698.98, Qt::EditRole);
    auto grid = openGrid(model.get());
    auto* footer = grid->findChild<GridFooter*>();
    QHeaderView* header = grid->view()->horizontalHeader();
    // A column fits when its header section is at least as wide as the width the footer reports it
    // needs for the current total text.
    const auto fits = [&] {
        const QString total = grid->summaryText(1);
        return header->sectionSize(grid->logicalOfColumn(1)) >= footer->widthFor(total);
    };
    EXPECT_EQ(grid->summaryText(1), u"101 354 709,23"_s);
    EXPECT_TRUE(fits()) << "opened";

    // The total becomes 900101353708.98 after the grid is open, so the column must widen again on
    // a model edit, not only when the grid opens.
    model->item(1, 1)->setData(900000000000.0, Qt::EditRole);
    // Guards the test itself: if the font made 110 pixels wide enough, the check below would pass
    // without any growth.
    ASSERT_GT(footer->widthFor(grid->summaryText(1)), 110) << "the built-in width must be too narrow here";
    EXPECT_TRUE(fits()) << "after the total grew";
}

TEST_F(DataGridTest, FooterCellsStayUnderTheirColumns)
{
    auto model = listModel();
    auto grid = openGrid(model.get());
    auto* footer = grid->findChild<GridFooter*>();
    QHeaderView* header = grid->view()->horizontalHeader();
    // Left edge of a column's header section, mapped from the header viewport into grid
    // coordinates so it can be compared with footer cells.
    auto columnLeft = [&](int column) {
        const int logical = grid->logicalOfColumn(column);
        return header->viewport()->mapTo(grid.get(), QPoint(header->sectionViewportPosition(logical), 0)).x();
    };
    // Each footer cell must begin at its column's left edge and be exactly as wide as its header
    // section.
    auto check = [&](const char* when) {
        for (int c = 0; c < 3; ++c) {
            const QRect cell = footer->cellRect(c);
            EXPECT_EQ(footer->mapTo(grid.get(), cell.topLeft()).x(), columnLeft(c)) << when << " column " << c;
            EXPECT_EQ(cell.width(), header->sectionSize(grid->logicalOfColumn(c))) << when << " column " << c;
        }
    };
    check("opened");
    // Moving and widening changes visual positions, so the footer must follow the header's order,
    // not the model's.
    grid->moveColumn(1, 0);
    grid->setColumnWidth(0, 400);
    QApplication::processEvents();
    check("moved and widened");
    // A horizontal scroll shifts the header sections; footer cells must shift by the same amount.
    grid->view()->horizontalScrollBar()->setValue(120);
    QApplication::processEvents();
    check("scrolled");
    // Hit-testing uses the same geometry: the centre of cell 2 maps back to column 2.
    EXPECT_EQ(footer->columnAt(QPoint(footer->cellRect(2).center())), 2);
}

TEST_F(DataGridTest, HeaderMenuOffersTheFrenchEntriesAndActsOnTheColumn)
{
    auto model = listModel();
    auto grid = openGrid(model.get());
    // The menu is built for montant, which was declared right-aligned, hence the checked alignment
    // entry below.
    std::unique_ptr<QMenu> menu = grid->createHeaderMenu(1);
    const QStringList expected = {
        u"Tri croissant"_s,
        u"Tri décroissant"_s,
        u"Annuler le tri"_s,
        u"Grouper par cette colonne"_s,
        u"Retirer du groupement"_s,
        u"Zone de groupements"_s,
        u"Alignement"_s,
        u"Alignement > Aligné à gauche"_s,
        u"Alignement > Aligné à droite"_s,
        u"Alignement > Centré"_s,
        u"Retirer cette colonne"_s,
        u"Choix des champs"_s,
        u"Colonnes"_s,
        u"Colonnes > Nom"_s,
        u"Colonnes > Montant"_s,
        u"Colonnes > Date"_s,
        u"Colonnes > Personnaliser..."_s,
        u"Largeur optimale"_s,
        u"Largeurs optimales (toutes colonnes)"_s,
    };
    // Joined into one string, so a failure shows the whole entry list, including its order, at
    // once.
    EXPECT_EQ(str(menuTexts(menu.get()).join(u'\n')), str(expected.join(u'\n')));
    EXPECT_TRUE(actionNamed(menu.get(), u"Aligné à droite"_s)->isChecked());

    // Descending by amount puts Éric's 1234.5 first.
    actionNamed(menu.get(), u"Tri décroissant"_s)->trigger();
    EXPECT_EQ(grid->sortColumn(), 1);
    EXPECT_EQ(grid->sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(grid->view()->model()->index(0, 0).data().toString(), u"Éric"_s);

    // A fresh menu is built after sorting; the same menu is then used for three actions, which
    // must each still act on column 1.
    menu = grid->createHeaderMenu(1);
    actionNamed(menu.get(), u"Annuler le tri"_s)->trigger();
    EXPECT_EQ(grid->sortColumn(), -1);
    actionNamed(menu.get(), u"Centré"_s)->trigger();
    EXPECT_EQ(grid->columnAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    actionNamed(menu.get(), u"Retirer cette colonne"_s)->trigger();
    EXPECT_FALSE(grid->isColumnVisible(1));

    menu = grid->createHeaderMenu(0);
    // Found in the Colonnes submenu of a menu opened on another column, since actionNamed reaches
    // submenus; triggering it shows the hidden column again.
    actionNamed(menu.get(), u"Montant"_s)->trigger();
    EXPECT_TRUE(grid->isColumnVisible(1));
}

TEST_F(DataGridTest, FooterMenuChoosesTheSummary)
{
    auto model = listModel();
    auto grid = openGrid(model.get());
    std::unique_ptr<QMenu> menu = grid->createFooterMenu(1);
    const QStringList texts = menuTexts(menu.get());
    for (const QString& text : {u"Total"_s, u"Additionner"_s, u"Valeur mini"_s, u"Valeur maxi"_s, u"Compter"_s,
                                u"Moyenne"_s, u"Aucun"_s, u"Sous-total de groupe"_s})
        EXPECT_TRUE(texts.contains(text)) << str(text);
    // Checked because listColumns gives montant a Sum summary.
    EXPECT_TRUE(actionNamed(menu.get(), u"Additionner"_s)->isChecked());

    // Each entry with the footer text it should produce: minimum 10, maximum 1234.5, count 3,
    // average 2244.75 / 3 = 748.25, and nothing for Aucun.
    const struct {
        QString entry;
        QString shown;
    } cases[] = {{u"Valeur mini"_s, u"10,00"_s},
                 {u"Valeur maxi"_s, u"1 234,50"_s},
                 {u"Compter"_s, u"3"_s},
                 {u"Moyenne"_s, u"748,25"_s},
                 {u"Aucun"_s, QString()}};
    for (const auto& c : cases) {
        // A new menu each time, so every entry is tried from a menu built for the summary then in
        // force.
        menu = grid->createFooterMenu(1);
        actionNamed(menu.get(), c.entry)->trigger();
        EXPECT_EQ(grid->summaryText(1), c.shown) << str(c.entry);
    }

    // A text column can be counted but not added up.
    menu = grid->createFooterMenu(0);
    EXPECT_FALSE(actionNamed(menu.get(), u"Additionner"_s)->isEnabled());
    EXPECT_FALSE(actionNamed(menu.get(), u"Moyenne"_s)->isEnabled());
    EXPECT_TRUE(actionNamed(menu.get(), u"Compter"_s)->isEnabled());
    // The earliest date, shown as a date.
    menu = grid->createFooterMenu(2);
    actionNamed(menu.get(), u"Valeur mini"_s)->trigger();
    // The earliest of the two dates, printed with the column's dd/MM/yyyy format.
    EXPECT_EQ(grid->summaryText(2), u"01/12/2024"_s);
}

TEST_F(DataGridTest, ColumnChooserTicksTheShownColumns)
{
    auto model = listModel();
    auto grid = openGrid(model.get());
    // Hidden before the chooser opens, so its ticks must reflect the grid's state at that moment.
    grid->setColumnVisible(2, false);
    grid->showColumnChooser();
    GridColumnChooser* chooser = grid->columnChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), u"Personnalisation"_s);
    QListWidget* list = chooser->list();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), u"Date"_s);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
    // Ticking acts at once on the grid, with no confirm step before the check.
    list->item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(grid->isColumnVisible(2));
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(grid->isColumnVisible(0));
    chooser->close();
}

TEST_F(DataGridTest, FilterRowKeepsTheRowsContainingTheTypedText)
{
    auto model = listModel();
    auto grid = openGrid(model.get());
    grid->setFilterRowVisible(true);
    // The status label is looked up as the grid's first QLabel child; the test relies on it being
    // the filter status.
    auto* status = grid->findChild<QLabel*>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), u"Le filtre est vide"_s);

    // One line edit per column, in column order, so the first one filters nom.
    QList<QLineEdit*> edits = grid->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 3);
    QLineEdit* nameEdit = edits.first();
    nameEdit->setText(u"zoe"_s);
    // The signal is emitted directly; the filter is applied on return, not on each typed letter.
    Q_EMIT nameEdit->returnPressed();
    EXPECT_EQ(grid->view()->model()->rowCount(), 1);
    EXPECT_EQ(grid->view()->model()->index(0, 0).data().toString(), u"Zoé"_s);
    EXPECT_NE(status->text(), u"Le filtre est vide"_s);
    // The status names the typed text once a filter is in force.
    EXPECT_TRUE(status->text().contains(u"zoe"_s)) << str(status->text());

    nameEdit->clear();
    // An empty edit removes the filter: all three rows return and the status goes back to its
    // empty text.
    Q_EMIT nameEdit->returnPressed();
    EXPECT_EQ(grid->view()->model()->rowCount(), 3);
    EXPECT_EQ(status->text(), u"Le filtre est vide"_s);
}

TEST_F(DataGridTest, DoubleClickAndEnterGiveTheModelRowEvenWhenSorted)
{
    auto model = listModel();
    auto grid = openGrid(model.get());
    grid->sortByColumn(0, Qt::AscendingOrder); // Anne, Éric, Zoé
    QList<int> activated;
    QObject::connect(grid.get(), &DataGrid::activated, [&](int row) { activated << row; });

    QTableView* view = grid->view();
    // View row 2 is Zoé after sorting, which is row 2 of the model too, so the first activation
    // reports 2.
    doubleClick(view->viewport(), view->visualRect(view->model()->index(2, 0)).center());
    // Row 0 here is a model row, Éric, shown second in the view; Return must report 0, not the
    // view row 1.
    grid->setCurrentRow(0);
    pressKey(view, Qt::Key_Return);
    EXPECT_EQ(activated, (QList<int>{2, 0}));
    EXPECT_EQ(grid->currentRow(), 0);
}

TEST_F(DataGridTest, RowStylesPaintTheRowsOfTheModel)
{
    auto model = listModel();
    auto grid = openGrid(model.get());
    grid->sortByColumn(1, Qt::AscendingOrder); // Zoé, Anne, Éric
    // Light red is tested pixel by pixel, so selection and the current-cell highlight are cleared
    // first so they cannot cover it.
    const QColor lightRed(255, 204, 204);
    // The style receives model rows: row 2 is Zoé, shown first after sorting by amount.
    grid->setCellStyle([&](int row, int) -> std::optional<QColor> {
        return row == 2 ? std::optional(lightRed) : std::nullopt;
    });
    QTableView* view = grid->view();
    view->clearSelection();
    view->setCurrentIndex({});
    const QImage shot = view->viewport()->grab().toImage();
    auto pixelOfRow = [&](int viewRow) {
        const QRect cell = view->visualRect(view->model()->index(viewRow, 2));
        // Sampled a few pixels inside the date cell, away from grid lines and text at its left.
        return shot.pixelColor(cell.right() - 3, cell.top() + 2);
    };
    EXPECT_EQ(pixelOfRow(0), lightRed) << "Zoé is row 2 of the model, shown first";
    EXPECT_NE(pixelOfRow(1), lightRed);
    EXPECT_NE(pixelOfRow(2), lightRed);
}

TEST_F(DataGridTest, DateEditorClearsOrTakesToday)
{
    auto model = listModel();
    auto grid = openGrid(model.get());
    QTableView* view = grid->view();
    const QModelIndex cell = view->model()->index(0, 2);
    // Opens the delegate's editor on Éric's date cell.
    view->edit(cell);
    QApplication::processEvents();
    auto* editor = view->findChild<GridDateEditor*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->date(), QDate(2025, 1, 31));

    QToolButton* clear = nullptr;
    QToolButton* today = nullptr;
    for (QToolButton* b : editor->findChildren<QToolButton*>()) {
        if (b->text() == u"Effacer")
            clear = b;
        if (b->text() == u"Aujourd'hui")
            today = b;
    }
    ASSERT_TRUE(clear && today);
    clear->click();
    QApplication::processEvents();
    // The closed editor is deleted only by a deferred delete; flushing it makes sure the next
    // findChild returns the new editor and not this one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The clear button writes a null date back to the model.
    EXPECT_TRUE(model->item(0, 2)->data(Qt::EditRole).toDate().isNull());

    view->edit(cell);
    QApplication::processEvents();
    editor = view->findChild<GridDateEditor*>();
    ASSERT_NE(editor, nullptr);
    // After clearing, the editor reports no date at all, not a default date.
    EXPECT_EQ(editor->date(), std::nullopt);
    for (QToolButton* b : editor->findChildren<QToolButton*>())
        if (b->text() == u"Aujourd'hui")
            b->click();
    QApplication::processEvents();
    EXPECT_EQ(model->item(0, 2)->data(Qt::EditRole).toDate(), QDate::currentDate());
    // The view shows today's date through the column's dd/MM/yyyy format.
    EXPECT_EQ(view->model()->index(0, 2).data().toString(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
}

TEST_F(DataGridTest, AHalfMillionRowTableOpensReadingAPageOrTwo)
{
    QTemporaryDir dir;
    auto db = Database::openSqlite(dir.filePath(u"AD.nx1"_s));
    // Called on the new database before any table is built or queried.
    db->dialect().ensureFoldFunction(*db);
    db->exec(u"CREATE TABLE lignes (id INTEGER PRIMARY KEY, titre VARCHAR(40), montant REAL)"_s);
    // A recursive query generates the 500000 rows in the database itself, each with amount 1.0.
    db->exec(u"INSERT INTO lignes (id, titre, montant) "
             u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000) "
             u"SELECT i, 'Titre ' || i, 1.0 FROM n"_s);

    SqlGridModel model(*db);
    const QList<GridColumn> columns = {
        {u"id"_s, u"N°"_s, 80, Qt::AlignRight | Qt::AlignVCenter, u"0"_s, true, {}},
        {u"titre"_s, u"Titre"_s, 200, Qt::AlignLeft | Qt::AlignVCenter, {}, true, {}},
        {u"montant"_s, u"Montant"_s, 120, Qt::AlignRight | Qt::AlignVCenter, u"### ##0.00"_s, true,
         {GridSummary::Kind::Sum, {}}},
    };
    // The last argument lists id, the column that the refresh test below uses to find its row
    // again.
    model.setQuery(u"SELECT id, titre, montant FROM lignes"_s, {}, columns, {u"id"_s});
    DataGrid grid;
    grid.setLayoutKey(u"EssaiGrille/grande"_s);
    grid.setModel(&model);
    grid.resize(700, 400);
    grid.show();
    QApplication::processEvents();
    // repaint forces the visible rows to be painted now, so the pages they need are read before
    // pagesFetched is checked.
    grid.view()->viewport()->repaint();

    // The row count is known without reading every row: at most two pages have been read.
    EXPECT_EQ(model.rowCount(), 500000);
    EXPECT_EQ(grid.view()->model()->rowCount(), 500000);
    EXPECT_GE(model.pagesFetched(), 1);
    EXPECT_LE(model.pagesFetched(), 2);
    // The total over all rows, 500000 × 1.0, is shown while only one or two pages have been read.
    EXPECT_EQ(grid.summaryText(2), u"500 000,00"_s);

    // The end of the list reads the pages in sight there, not those between.
    const int before = model.pagesFetched();
    grid.view()->scrollToBottom();
    QApplication::processEvents();
    grid.view()->viewport()->repaint();
    // Jumping to the end reads at most two more pages, the ones in sight there, not the pages in
    // between.
    EXPECT_LE(model.pagesFetched() - before, 2);
    EXPECT_EQ(model.index(499999, 1).data().toString(), u"Titre 500000"_s);

    // Sorting by header clicks asks the database, not the view.
    QHeaderView* header = grid.view()->horizontalHeader();
    // A point inside the N° section; clicking there twice sorts ascending then descending.
    const QPoint onNumber(header->sectionViewportPosition(0) + 10, header->height() / 2);
    click(header->viewport(), onNumber);
    // The sort lands in the SQL model, so the database does the ordering.
    EXPECT_EQ(model.sortColumn(), 0);
    EXPECT_EQ(model.sortOrder(), Qt::AscendingOrder);
    click(header->viewport(), onNumber);
    EXPECT_EQ(model.sortOrder(), Qt::DescendingOrder);
    grid.view()->scrollToTop();
    QApplication::processEvents();
    EXPECT_EQ(grid.view()->model()->index(0, 1).data().toString(), u"Titre 500000"_s);
    // After the sorts and the return to the top, no more than 8 pages in all have been read out of
    // the whole table.
    EXPECT_LE(model.pagesFetched(), 8);
}

TEST_F(DataGridTest, RefreshKeepsTheCurrentRowOfAnSqlList)
{
    QTemporaryDir dir;
    auto db = Database::openSqlite(dir.filePath(u"AD.nx1"_s));
    db->exec(u"CREATE TABLE lignes (id INTEGER PRIMARY KEY, titre VARCHAR(40), montant REAL)"_s);
    // Ids run 10, 20, ... 300 with amounts 1 to 30.
    for (int i = 1; i <= 30; ++i)
        db->exec(u"INSERT INTO lignes (id, titre, montant) VALUES (?, ?, ?)"_s,
                 {i * 10, QString(u"Titre "_s + QString::number(i)), double(i)});
    SqlGridModel model(*db);
    model.setQuery(u"SELECT id, titre, montant FROM lignes"_s, {},
                   {{u"id"_s, u"N°"_s, 80, Qt::AlignRight, {}, true, {}},
                    {u"titre"_s, u"Titre"_s, 200, Qt::AlignLeft, {}, true, {}},
                    {u"montant"_s, u"Montant"_s, 80, Qt::AlignRight, u"0.00"_s, true, {GridSummary::Kind::Sum, {}}}},
                   {u"id"_s});
    DataGrid grid;
    grid.setModel(&model);
    // Row 15 holds id 160 when rows come ordered by id: 10 × (15 + 1).
    grid.setCurrentRow(15); // id 160
    ASSERT_EQ(model.index(grid.currentRow(), 0).data(Qt::UserRole).toInt(), 160);

    // Ids 5 and 6 sort before 160, so its row moves from 15 to 17.
    db->exec(u"INSERT INTO lignes (id, titre, montant) VALUES (5, 'Avant', 100)"_s);
    db->exec(u"INSERT INTO lignes (id, titre, montant) VALUES (6, 'Avant aussi', 100)"_s);
    grid.refresh();
    EXPECT_EQ(grid.currentRow(), 17);
    EXPECT_EQ(model.index(grid.currentRow(), 0).data(Qt::UserRole).toInt(), 160);
    // 1 + 2 + ... + 30 = 465, plus the two new amounts of 100, gives 665.
    EXPECT_EQ(grid.summaryText(2), u"665,00"_s);

    // Gone: the row at the same place becomes current.
    db->exec(u"DELETE FROM lignes WHERE id = 160"_s);
    // With id 160 gone, row 17 is kept, and it now holds id 170.
    grid.refresh();
    EXPECT_EQ(grid.currentRow(), 17);
}

TEST_F(DataGridTest, AnSqlListGivenBeforeItsQueryTakesItsColumnsAndStoredLayout)
{
    QTemporaryDir dir;
    auto db = Database::openSqlite(dir.filePath(u"AD.nx1"_s));
    db->exec(u"CREATE TABLE lignes (id INTEGER PRIMARY KEY, titre VARCHAR(40), montant REAL)"_s);
    db->exec(u"INSERT INTO lignes VALUES (1, 'Un', 1.5), (2, 'Deux', 2.5)"_s);
    const QList<GridColumn> columns = {
        {u"titre"_s, u"Titre"_s, 200, Qt::AlignLeft, {}, true, {}},
        {u"montant"_s, u"Montant"_s, 80, Qt::AlignRight, u"0.00"_s, true, {GridSummary::Kind::Sum, {}}}};
    // The grid gets the model before its query is set, so the columns and the layout stored under
    // the key arrive only with setQuery.
    auto show = [&](const QString& search) {
        auto model = std::make_unique<SqlGridModel>(*db);
        auto grid = std::make_unique<DataGrid>();
        grid->setLayoutKey(u"EssaiGrille/recherche"_s);
        grid->setModel(model.get());
        model->setQuery(u"SELECT id, titre, montant FROM lignes WHERE titre LIKE ?"_s, {search}, columns, {u"id"_s});
        return std::pair(std::move(model), std::move(grid));
    };
    {
        // "%" matches both rows: 1.5 + 2.5 = 4.00.
        auto [model, grid] = show(u"%"_s);
        ASSERT_EQ(grid->columns().size(), 2);
        EXPECT_EQ(grid->view()->model()->headerData(0, Qt::Horizontal).toString(), u"Titre"_s);
        EXPECT_EQ(grid->summaryText(1), u"4,00"_s);
        // Saved when this scope destroys the grid, then read back by the second grid opened with
        // the same key.
        grid->setColumnWidth(0, 250);
    }
    // "D%" keeps only Deux, 2.50, while the width of 250 saved earlier still applies.
    auto [model, grid] = show(u"D%"_s);
    EXPECT_EQ(grid->columnWidth(0), 250);
    EXPECT_EQ(grid->summaryText(1), u"2,50"_s);
}
