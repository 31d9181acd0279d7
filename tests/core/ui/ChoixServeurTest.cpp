// The server choice of the start-up, driven as a user would: the window is
// run modally and operated with the mouse and the keyboard.

#include "core/ui/TFChoixServeur.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QKeyEvent>
#include <QMouseEvent>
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

// The events the system sends for a click, a double-click and a key, without
// going through the window system.
void sendMouse(QWidget* target, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void click(QWidget* target, QPoint pos)
{
    sendMouse(target, QEvent::MouseButtonPress, pos);
    sendMouse(target, QEvent::MouseButtonRelease, pos);
}

void doubleClick(QWidget* target, QPoint pos)
{
    click(target, pos);
    sendMouse(target, QEvent::MouseButtonDblClick, pos);
    sendMouse(target, QEvent::MouseButtonRelease, pos);
}

void pressKey(QWidget* target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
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
                  buttonNamed(&dialog, u"Ok"_s)->click();
              }),
              std::optional<int>(0));

    EXPECT_EQ(chooseWhile([](TFChoixServeur& dialog, QTreeWidget& list) {
                  const QRect second = list.visualItemRect(list.topLevelItem(1));
                  click(list.viewport(), second.center());
                  // A single click only selects; the choice waits for "Ok".
                  EXPECT_TRUE(dialog.isVisible());
                  buttonNamed(&dialog, u"Ok"_s)->click();
              }),
              std::optional<int>(1));
}

TEST(ChoixServeur, AnnulerTakesNoRow)
{
    EXPECT_EQ(chooseWhile([](TFChoixServeur& dialog, QTreeWidget& list) {
                  list.setCurrentItem(list.topLevelItem(1));
                  buttonNamed(&dialog, u"Annuler"_s)->click();
              }),
              std::nullopt);

    EXPECT_EQ(chooseWhile([](TFChoixServeur& dialog, QTreeWidget&) {
                  pressKey(&dialog, Qt::Key_Escape);
              }),
              std::nullopt);
}

TEST(ChoixServeur, DoubleClickAndEnterAnswerLikeOk)
{
    EXPECT_EQ(chooseWhile([](TFChoixServeur&, QTreeWidget& list) {
                  const QRect second = list.visualItemRect(list.topLevelItem(1));
                  doubleClick(list.viewport(), second.center());
              }),
              std::optional<int>(1));

    // Enter in the list reaches "Ok", the default button.
    EXPECT_EQ(chooseWhile([](TFChoixServeur&, QTreeWidget& list) {
                  list.setFocus();
                  list.setCurrentItem(list.topLevelItem(1));
                  pressKey(&list, Qt::Key_Return);
              }),
              std::optional<int>(1));
}
