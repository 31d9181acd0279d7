// The server choice of the start-up, driven as a user would: the window is
// run modally and operated with the mouse and the keyboard.

#include "core/ui/TFChoixServeur.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

QList<ServerCandidate> twoServers()
{
    return {{u"serveur-compta"_s, ServerCandidate::tcpProtocol()},
            {u"/var/run/postgresql"_s, ServerCandidate::localSocketProtocol()}};
}

QPushButton* buttonNamed(QWidget* window, const QString& text)
{
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Runs the modal choice and acts on the window once it is up.
std::optional<int> chooseWhile(const std::function<void(TFChoixServeur&, QTreeWidget&)>& act)
{
    bool acted = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFChoixServeur*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        acted = true;
        auto* list = dialog->findChild<QTreeWidget*>();
        act(*dialog, *list);
        // Whatever the action, the test must not hang on an open window.
        if (dialog->isVisible())
            dialog->done(-1);
    });
    const std::optional<int> chosen = TFChoixServeur::choose(twoServers());
    EXPECT_TRUE(acted) << "the choice window was not shown modally";
    return chosen;
}

} // namespace

TEST(ChoixServeur, ListsEachServerWithItsProtocolAndSelectsTheFirst)
{
    TFChoixServeur dialog;
    dialog.setServers(twoServers());

    EXPECT_EQ(dialog.windowTitle(), u"Choix du serveur"_s);
    auto* list = dialog.findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), u"Serveur"_s);
    EXPECT_EQ(list->headerItem()->text(1), u"Protocole"_s);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), u"serveur-compta"_s);
    EXPECT_EQ(list->topLevelItem(0)->text(1), u"TCP/IP"_s);
    EXPECT_EQ(list->topLevelItem(1)->text(0), u"/var/run/postgresql"_s);
    EXPECT_EQ(list->topLevelItem(1)->text(1), u"NamedPipe"_s);
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);

    // A second search must not add to the rows of the first.
    dialog.setServers({twoServers().constLast()});
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), u"/var/run/postgresql"_s);
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());
}

TEST(ChoixServeur, OkTakesTheSelectedRow)
{
    EXPECT_EQ(chooseWhile([](TFChoixServeur& dialog, QTreeWidget&) {
                  QTest::mouseClick(buttonNamed(&dialog, u"Ok"_s), Qt::LeftButton);
              }),
              std::optional<int>(0));

    EXPECT_EQ(chooseWhile([](TFChoixServeur& dialog, QTreeWidget& list) {
                  const QRect second = list.visualItemRect(list.topLevelItem(1));
                  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
                  // A single click only selects; the choice waits for "Ok".
                  EXPECT_TRUE(dialog.isVisible());
                  QTest::mouseClick(buttonNamed(&dialog, u"Ok"_s), Qt::LeftButton);
              }),
              std::optional<int>(1));
}

TEST(ChoixServeur, AnnulerTakesNoRow)
{
    EXPECT_EQ(chooseWhile([](TFChoixServeur& dialog, QTreeWidget& list) {
                  list.setCurrentItem(list.topLevelItem(1));
                  QTest::mouseClick(buttonNamed(&dialog, u"Annuler"_s), Qt::LeftButton);
              }),
              std::nullopt);

    EXPECT_EQ(chooseWhile([](TFChoixServeur& dialog, QTreeWidget&) {
                  QTest::keyClick(&dialog, Qt::Key_Escape);
              }),
              std::nullopt);
}

TEST(ChoixServeur, DoubleClickAndEnterAnswerLikeOk)
{
    EXPECT_EQ(chooseWhile([](TFChoixServeur&, QTreeWidget& list) {
                  // What the system sends for a double-click: press, release,
                  // double-click, release.
                  const QPoint second = list.visualItemRect(list.topLevelItem(1)).center();
                  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
                  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second);
                  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, second);
              }),
              std::optional<int>(1));

    // Enter in the list reaches "Ok", the default button.
    EXPECT_EQ(chooseWhile([](TFChoixServeur&, QTreeWidget& list) {
                  list.setFocus();
                  list.setCurrentItem(list.topLevelItem(1));
                  QTest::keyClick(&list, Qt::Key_Return);
              }),
              std::optional<int>(1));
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
