#pragma once

#include "core/ui/CommandBinder.h"

#include <QList>
#include <QMainWindow>
#include <functional>
#include <memory>

class CommandRegistry;
class ListWindowManager;
class Prompter;
class QAction;
class QLabel;
class QMdiArea;
class QStatusBar;
class QToolBar;
class TDM;
struct CommandContext;

// The frame of the application: child windows live in its MDI area; the
// menu bar and the tool bar give every command; the caption and the status
// bar tell which version runs on which database.
class TFMain : public QMainWindow {
    Q_OBJECT

public:
    // binders: what each subsystem contributes to the window, the commands
    // that open its windows (the program passes every subsystem's, see
    // src/app); the commands of core's own windows are always bound.
    TFMain(TDM& dm, Prompter& prompter, QList<CommandBinder> binders, QWidget* parent = nullptr);
    ~TFMain() override;

    QMdiArea* mdiArea() const { return m_mdi; }
    QToolBar* toolBar() const { return m_toolBar; }
    CommandRegistry& commands() { return *m_commands; }
    ListWindowManager& windows() { return *m_windows; }
    // The action of a command of the map ("aListeAD"), or nullptr.
    QAction* command(const QString& name) const;
    // Gives a command what it does and enables it; false for an unknown name.
    bool bindCommand(const QString& name, std::function<void()> opener);

    // "Le Lirado - Version 7.73 [ alias ] "
    QString mainCaption() const;
    // The texts of the five status panels, left to right.
    QStringList statusPanelTexts() const;

Q_SIGNALS:
    // Double-click on the version panel ("A propos...").
    void aboutRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildMenus();
    void buildToolBar();
    void bindOwnOperations();
    void bindWindows();
    void resetPreferences();
    void cleanupDisques();
    void showHrf2Help();
    bool closeChildWindows();

    void fillStatusBar();
    QString clientLibraryText() const;
    QString aliasPanelText() const;

    TDM& m_dm;
    Prompter* m_prompter;
    QList<CommandBinder> m_binders;
    QMdiArea* m_mdi;
    QStatusBar* SB;
    QToolBar* m_toolBar = nullptr;
    CommandRegistry* m_commands = nullptr;
    ListWindowManager* m_windows = nullptr;
    std::unique_ptr<CommandContext> m_context;
    QLabel* m_freePanel = nullptr;
    QWidget* m_versionPanel = nullptr;
    QLabel* m_versionText = nullptr;
    QLabel* m_clientText = nullptr;
    QLabel* m_serverText = nullptr;
    QLabel* m_aliasText = nullptr;
    bool m_captionSet = false;
};
