/*
 * The window that calculates and prints statements. A range box holds the period, the distribution
 * numbers, the sales dates, the options and the calculate and interrupt controls. Below it are
 * three tabs: the estimate, the statement texts and the exports. m_progress wraps the bar and the
 * step label and is given to m_calculator, so "Interrompre" reaches the running calculation.
 * m_output starts as a PrintedStatementOutput, and setOutput replaces it. The fields are restored
 * from the preferences on construction and saved on an accepted close.
 */
#include "statements/ui/TFImprimeDecomptes.h"

#include "core/AccountPeriods.h"
#include "core/Database.h"
#include "core/DistributionNumbers.h"
#include "core/Preferences.h"
#include "core/Prompter.h"
#include "core/ui/DistributionRangeFields.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/grid/GridDateDelegate.h"
#include "statements/StatementLookups.h"
#include "statements/StatementWindowPreferences.h"
#include "statements/ui/EstimateTree.h"
#include "statements/ui/PrintedStatementOutput.h"
#include "statements/ui/StatementExportsPage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Keys of the values kept in the statement window's preference section.
const QString kMessage = u"Message"_s;
const QString kTitle = u"Titre"_s;
const QString kSubtitle = u"SousTitre"_s;
const QString kDate = u"DateDecompte"_s;
const QString kSacem = u"DroitsSacem"_s;
const QString kDirect = u"DroitsDirects"_s;
const QString kCommercial = u"GestionCommerciale"_s;
const QString kPrivateCopy = u"IgnorerCopiePrivee"_s;

// The title used when none has been saved.
QString defaultTitle()
{
    return u"DECOMPTE DE ROYALTIES"_s;
}

// An invalid date becomes nullopt, so the date editor is left empty.
std::optional<QDate> dateOrNone(const QDate& date)
{
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

// Members are built in declaration order, so m_bar and m_step must be declared before m_progress,
// and m_progress before m_calculator, for each to receive a built object.
TFImprimeDecomptes::TFImprimeDecomptes(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_bar(new QProgressBar(this))
    , m_step(new QLabel(this))
    , m_progress(m_bar, m_step)
    , m_calculator(db, prompter, m_progress)
    , m_output(std::make_unique<PrintedStatementOutput>(db, prompter))
{
    setWindowTitle(u"Impression des décomptes"_s);

    // The pages are built before the lists are loaded because they create m_group, and
    // buildRangeBox creates m_period.
    m_pages = new QTabWidget(this);
    m_pages->addTab(buildEstimatePage(), u"Estimation"_s);
    m_pages->addTab(buildTextsPage(), u"Décomptes"_s);
    m_exports = new StatementExportsPage(db, prompter, this);
    m_pages->addTab(m_exports, u"Exports"_s);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildRangeBox());
    layout->addWidget(m_pages, 1);

    m_chooseFile = [this](const QString& caption, const QString& proposed, const QString& filter) {
        // The overwrite question goes through the prompter like every other.
        return QFileDialog::getSaveFileName(this, caption, proposed, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    m_chooseFolder = [this](const QString& caption, const QString& proposed) {
        return QFileDialog::getExistingDirectory(this, caption, proposed);
    };

    try {
        for (const accountperiods::Period& p : accountperiods::all(db))
            m_period->addItem(p.libelle.isEmpty() ? QString::number(p.annee) : p.libelle, p.id);
        for (const LookupItem& group : statementlookups::groupHolders(db))
            m_group->addItem(group.label + u" ("_s + group.key.toString() + u')', group.key);
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
    }
    // No period or group is chosen at the start. Because choosePeriod answers only to activated,
    // nothing overwrites the range restored just below.
    m_period->setCurrentIndex(-1);
    m_group->setCurrentIndex(-1);

    // The preferences are restored after every field exists.
    restorePreferences();
    m_exports->restore();
    // The window's position is kept under the same section as the other statement preferences.
    WindowPlacement::keep(this, statementwindowpreferences::section());
}

TFImprimeDecomptes::~TFImprimeDecomptes() = default;

QWidget* TFImprimeDecomptes::buildRangeBox()
{
    auto* box = new QGroupBox(this);
    m_period = new QComboBox(box);
    m_period->setMinimumWidth(220);
    m_first = distributionrange::numberField(box);
    m_last = distributionrange::numberField(box);
    m_salesFrom = new GridDateEditor(box);
    m_salesTo = new GridDateEditor(box);
    m_sacem = new QCheckBox(u"Traiter les droits SACEM"_s, box);
    m_direct = new QCheckBox(u"Traiter les droits directs"_s, box);
    m_commercial = new QCheckBox(u"Traiter les mouvements commerciaux"_s, box);
    m_privateCopy = new QCheckBox(u"Ignorer la copie privée Sacem"_s, box);
    m_calculate = new QPushButton(u"Calculer !"_s, box);
    m_interrupt = new QPushButton(u"Interrompre"_s, box);
    // The interrupt button starts disabled.
    m_interrupt->setEnabled(false);
    m_elapsed = new QLabel(box);
    // The bar and the step label were created with the window as parent, and they move into the
    // box here.
    m_bar->setParent(box);
    m_step->setParent(box);
    m_bar->setTextVisible(false);
    m_step->setMinimumWidth(200);

    // Builds a row of the form "from, word, to" with a stretch at the end, used for the numbers
    // and the dates.
    const auto pair = [box](QWidget* from, const QString& between, QWidget* to) {
        auto* row = new QHBoxLayout;
        row->addWidget(from);
        row->addWidget(new QLabel(between, box));
        row->addWidget(to);
        row->addStretch(1);
        return row;
    };
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(u"Période"_s, box), 0, 0);
    grid->addWidget(m_period, 0, 1);
    grid->addWidget(new QLabel(u"Répartitions : de"_s, box), 1, 0);
    grid->addLayout(pair(m_first, u"à"_s, m_last), 1, 1);
    grid->addWidget(new QLabel(u"Ventes : du"_s, box), 2, 0);
    grid->addLayout(pair(m_salesFrom, u"au"_s, m_salesTo), 2, 1);
    grid->addWidget(m_sacem, 0, 2);
    grid->addWidget(m_direct, 1, 2);
    grid->addWidget(m_commercial, 2, 2);
    grid->addWidget(m_privateCopy, 3, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 420);
    auto* run = new QHBoxLayout;
    run->addWidget(m_calculate);
    run->addWidget(m_bar, 1);
    run->addWidget(m_step);
    run->addWidget(m_elapsed);
    run->addWidget(m_interrupt);
    // The run row spans all three columns of row 4.
    grid->addLayout(run, 4, 0, 1, 3);

    // activated fires only on a user's choice, not on the setCurrentIndex calls made in the
    // constructor.
    connect(m_period, &QComboBox::activated, this, &TFImprimeDecomptes::choosePeriod);
    // clicked, not toggled: restoring the option must not rewrite the restored dates.
    connect(m_commercial, &QCheckBox::clicked, this, &TFImprimeDecomptes::commercialTicked);
    connect(m_calculate, &QPushButton::clicked, this, &TFImprimeDecomptes::calculer);
    // The interrupt goes through the progress object that the calculator was given.
    connect(m_interrupt, &QPushButton::clicked, this, [this] { m_progress.interrupt(); });
    return box;
}

QWidget* TFImprimeDecomptes::buildEstimatePage()
{
    m_estimatePage = new QWidget(this);
    QWidget* page = m_estimatePage;
    m_estimate = new EstimateTree(page);
    m_gridChoice = new QRadioButton(u"Sélection dans la grille"_s, page);
    m_groupChoice = new QRadioButton(u"Groupe d'ayants droit"_s, page);
    m_gridChoice->setChecked(true);
    m_group = new QComboBox(page);
    m_group->setMinimumWidth(240);
    // The group list is usable only while the group choice is checked, which the toggled
    // connection below keeps in step.
    m_group->setEnabled(false);
    m_preview = new QPushButton(u"Aperçu"_s, page);
    m_printEstimate = new QPushButton(u"Imprimer l'estimation"_s, page);
    m_exportEstimate = new QPushButton(u"Exporter"_s, page);
    m_exportAllCompany = new QComboBox(page);
    m_exportAllCompany->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_exportAll = new QPushButton(u"Exporter tous les décomptes"_s, page);

    auto* choice = new QHBoxLayout;
    choice->addWidget(m_gridChoice);
    choice->addSpacing(12);
    choice->addWidget(m_groupChoice);
    choice->addWidget(m_group);
    choice->addStretch(1);
    choice->addWidget(m_preview);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_printEstimate);
    buttons->addWidget(m_exportEstimate);
    buttons->addStretch(1);
    buttons->addWidget(m_exportAllCompany);
    buttons->addWidget(m_exportAll);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(choice);
    layout->addWidget(m_estimate, 1);
    layout->addLayout(buttons);

    connect(m_groupChoice, &QRadioButton::toggled, m_group, &QWidget::setEnabled);
    connect(m_preview, &QPushButton::clicked, this, &TFImprimeDecomptes::apercu);
    // The double-click handler checks the grid choice first, so apercu takes the row's holder.
    connect(m_estimate, &EstimateTree::holderActivated, this, [this] {
        // A double click previews the holder of the row, whatever the choice above.
        m_gridChoice->setChecked(true);
        apercu();
    });
    connect(m_printEstimate, &QPushButton::clicked, this, &TFImprimeDecomptes::imprimerEstimation);
    connect(m_exportEstimate, &QPushButton::clicked, this, &TFImprimeDecomptes::exporterEstimation);
    connect(m_exportAll, &QPushButton::clicked, this, &TFImprimeDecomptes::exporterTousLesDecomptes);
    return page;
}

QWidget* TFImprimeDecomptes::buildTextsPage()
{
    auto* page = new QWidget(this);
    m_date = new QDateEdit(page);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(u"dd/MM/yyyy"_s);
    m_title = new QLineEdit(page);
    m_subtitle = new QLineEdit(page);
    m_message = new QPlainTextEdit(page);
    auto* form = new QFormLayout(page);
    form->addRow(u"Date du décompte"_s, m_date);
    form->addRow(u"Titre"_s, m_title);
    form->addRow(u"Sous-titre"_s, m_subtitle);
    form->addRow(u"Message de fin de décompte"_s, m_message);
    return page;
}

void TFImprimeDecomptes::setOutput(std::unique_ptr<StatementWindowOutput> output)
{
    // The earlier output is destroyed when it is replaced.
    m_output = std::move(output);
}

CalculationRange TFImprimeDecomptes::range() const
{
    CalculationRange r;
    r.firstNumber = m_first->value();
    r.lastNumber = m_last->value();
    // An empty date editor yields an invalid QDate in the range.
    r.salesFrom = m_salesFrom->date().value_or(QDate());
    r.salesTo = m_salesTo->date().value_or(QDate());
    return r;
}

StatementOptions TFImprimeDecomptes::options() const
{
    StatementOptions o;
    o.sacemRights = m_sacem->isChecked();
    o.directRights = m_direct->isChecked();
    o.commercialMovements = m_commercial->isChecked();
    o.ignorePrivateCopy = m_privateCopy->isChecked();
    return o;
}

void TFImprimeDecomptes::choosePeriod(int index)
{
    // The index is -1 when nothing is chosen.
    if (index < 0)
        return;
    try {
        // The period is read again by id, since it may have been removed after the list was
        // filled.
        const std::optional<accountperiods::Period> p = accountperiods::find(m_db, m_period->itemData(index).toInt());
        if (!p) {
            m_prompter.error(u"Cette période n'existe plus."_s);
            return;
        }
        // The numbers, the sales dates and the subtitle come from the period, and an empty date in
        // the period clears its editor. The options are left as they are.
        m_first->setValue(p->repartmin);
        m_last->setValue(p->repartmax);
        m_salesFrom->setDate(dateOrNone(p->datemin));
        m_salesTo->setDate(dateOrNone(p->datemax));
        m_subtitle->setText(p->libelle);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
}

void TFImprimeDecomptes::commercialTicked(bool ticked)
{
    // Unticking the option clears both sales dates.
    if (!ticked) {
        m_salesFrom->setDate(std::nullopt);
        m_salesTo->setDate(std::nullopt);
        return;
    }
    // Numbers that name no quarter leave the date empty.
    m_salesFrom->setDate(dateOrNone(distribution::quarterFirstDay(m_first->value())));
    m_salesTo->setDate(dateOrNone(distribution::quarterLastDay(m_last->value())));
}

void TFImprimeDecomptes::restorePreferences()
{
    const QString section = statementwindowpreferences::section();
    // The range comes from statementwindowpreferences, and the other values come from Preferences
    // under its section.
    const CalculationRange r = statementwindowpreferences::range();
    m_first->setValue(r.firstNumber);
    m_last->setValue(r.lastNumber);
    m_salesFrom->setDate(dateOrNone(r.salesFrom));
    m_salesTo->setDate(dateOrNone(r.salesTo));
    m_message->setPlainText(Preferences::value(section, kMessage).toString());
    m_title->setText(Preferences::value(section, kTitle, defaultTitle()).toString());
    m_subtitle->setText(Preferences::value(section, kSubtitle).toString());
    // Unless saved otherwise, SACEM and direct rights are ticked, while the commercial and
    // private-copy options are not.
    m_sacem->setChecked(Preferences::value(section, kSacem, true).toBool());
    m_direct->setChecked(Preferences::value(section, kDirect, true).toBool());
    m_commercial->setChecked(Preferences::value(section, kCommercial, false).toBool());
    m_privateCopy->setChecked(Preferences::value(section, kPrivateCopy, false).toBool());
    // The date is kept with the rest, yet a statement is dated the day it is printed.
    m_date->setDate(QDate::currentDate());
}

void TFImprimeDecomptes::savePreferences() const
{
    const QString section = statementwindowpreferences::section();
    statementwindowpreferences::setRange(range());
    Preferences::setValue(section, kMessage, m_message->toPlainText());
    Preferences::setValue(section, kTitle, m_title->text());
    Preferences::setValue(section, kSubtitle, m_subtitle->text());
    Preferences::setValue(section, kDate, m_date->date().toString(Qt::ISODate));
    Preferences::setValue(section, kSacem, m_sacem->isChecked());
    Preferences::setValue(section, kDirect, m_direct->isChecked());
    Preferences::setValue(section, kCommercial, m_commercial->isChecked());
    Preferences::setValue(section, kPrivateCopy, m_privateCopy->isChecked());
}

void TFImprimeDecomptes::closeEvent(QCloseEvent* event)
{
    // While a calculation runs, closing only records the request and interrupts the calculation,
    // and the window stays open.
    if (m_busy) {
        m_closeRequested = true;
        m_progress.interrupt();
        event->ignore();
        return;
    }
    // The preferences and the exports page are saved only when the close goes through.
    savePreferences();
    m_exports->save();
    QWidget::closeEvent(event);
}
