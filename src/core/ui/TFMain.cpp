/*
 * Builds the application frame in a fixed order: MDI area, the five status panels, the command
 * registry and list-window manager, menus and tool bar from the MainCommands tables, then the
 * command bindings. Its own operations are always bound. The subsystems' window commands are bound
 * only when the database is connected. Closing goes through closeChildWindows, so any child can
 * keep the frame open. A status tip shows in the alias panel. A double-click on the version panel
 * emits aboutRequested, which triggers the about command when it is enabled.
 */
#include "core/ui/TFMain.h"

#include "core/DataModule.h"
#include "core/Prompter.h"
#include "core/Version.h"
#include "core/maintenance/AboutInfo.h"
#include "core/maintenance/DiscCleanup.h"
#include "core/maintenance/HrfHelpDocument.h"
#include "core/ui/CommandContext.h"
#include "core/ui/LongHints.h"
#include "core/ui/MainCommands.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowMenu.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/report/ReportPreview.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

void sinkPanel(QFrame* frame)
{
    // The sunken panel look shared by the free panel and every fixed panel.
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

// A fixed-width status panel: an optional icon before its text.
QLabel* makePanel(QStatusBar* bar, int width, std::optional<QStyle::StandardPixmap> icon,
                  QWidget** panel = nullptr)
{
    auto* box = new QFrame(bar);
    sinkPanel(box);
    box->setFixedWidth(width);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    if (icon) {
        // The icon is sized to the style's small-icon metric.
        const int side = bar->style()->pixelMetric(QStyle::PM_SmallIconSize);
        auto* picture = new QLabel(box);
        picture->setPixmap(bar->style()->standardIcon(*icon).pixmap(side, side));
        layout->addWidget(picture);
    }
    auto* text = new QLabel(box);
    // The text takes whatever width the icon leaves inside the fixed width.
    layout->addWidget(text, 1);
    // Permanent widgets sit at the right end, in the order they are added.
    bar->addPermanentWidget(box);
    // The out-parameter hands the frame back to the caller, as fillStatusBar does for the version
    // panel's event filter.
    if (panel)
        *panel = box;
    return text;
}

// Icons of the tool-bar commands: the desktop theme's when there is one,
// otherwise the style's.
struct CommandIcon {
    QString command;
    QString themeName;
    QStyle::StandardPixmap fallback;
};

const QList<CommandIcon>& commandIcons()
{
    // Built once on first use, then shared.
    static const QList<CommandIcon> icons{
        {u"aListeAD"_s, u"system-users"_s, QStyle::SP_FileDialogDetailedView},
        {u"aListeOeu"_s, u"audio-x-generic"_s, QStyle::SP_FileDialogListView},
        {u"aGroupesOeuvres"_s, u"folder"_s, QStyle::SP_DirIcon},
        {u"aListeDIS"_s, u"media-optical"_s, QStyle::SP_DriveCDIcon},
        {u"aListeFILM"_s, u"video-x-generic"_s, QStyle::SP_MediaPlay},
        {u"aImprimerDecomptes"_s, u"document-print"_s, QStyle::SP_FileDialogContentsView},
        {u"aConfiguration"_s, u"preferences-system"_s, QStyle::SP_ComputerIcon},
        {u"aQuitter"_s, u"application-exit"_s, QStyle::SP_DialogCloseButton},
        {u"aInformationFichiers"_s, u"dialog-information"_s, QStyle::SP_MessageBoxInformation},
    };
    return icons;
}

} // namespace

TFMain::TFMain(TDM& dm, Prompter& prompter, QList<CommandBinder> binders, QWidget* parent)
    : QMainWindow(parent)
    , m_dm(dm)
    , m_prompter(&prompter)
    , m_binders(std::move(binders))
    , m_mdi(new QMdiArea(this))
    , SB(new QStatusBar(this))
{
    build();
}

TFMain::~TFMain() = default;

void TFMain::build()
{
    setObjectName(u"TFMain"_s);
    // A child window pushed past the frame's edge must stay reachable.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // One window maximised to read a long list must not make every window
    // opened after it cover the whole area.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(m_mdi);

    SB->setObjectName(u"SB"_s);
    setStatusBar(SB);
    fillStatusBar();

    new LongHints(this);
    // The registry must exist before buildMenus and buildToolBar, since command reads it. The
    // bindings come after the actions are in place.
    m_commands = new CommandRegistry(this, *m_prompter);
    m_windows = new ListWindowManager(m_mdi, this);
    buildMenus();
    buildToolBar();
    bindOwnOperations();
    bindWindows();
    // Going through the action means an unknown or disabled about command does nothing.
    connect(this, &TFMain::aboutRequested, this, [this] {
        QAction* about = command(MainCommands::aPropos());
        if (about && about->isEnabled())
            about->trigger();
    });

    // The frame opens maximised unless a stored placement says otherwise.
    WindowPlacement::keep(this, u"MainWindow"_s, Qt::WindowMaximized);
}

QAction* TFMain::command(const QString& name) const
{
    return m_commands->action(name);
}

bool TFMain::bindCommand(const QString& name, std::function<void()> opener)
{
    return m_commands->setOpener(name, std::move(opener));
}

void TFMain::buildMenus()
{
    // The window menu goes just before the last title. Titles A, B and Aide give the menus A, B,
    // Fenêtre, Aide.
    for (const QString& title : MainCommands::menuTitles()) {
        // The windows' own menu stands before the help, as in every MDI program.
        if (title == MainCommands::menuTitles().constLast())
            menuBar()->addMenu(windowmenu::create(m_mdi, this));
        QMenu* menu = menuBar()->addMenu(title);
        QMenu* submenu = nullptr;
        // Each title scans the whole table, so entries keep their table order inside a menu.
        for (const CommandEntry& entry : MainCommands::all()) {
            if (entry.menu != title)
                continue;
            QAction* action = command(entry.name);
            if (entry.submenu.isEmpty()) {
                menu->addAction(action);
                continue;
            }
            // A new submenu starts whenever the submenu name differs from the previous entry's.
            // Entries share one submenu only when they are adjacent in the table.
            if (!submenu || submenu->title() != entry.submenu)
                submenu = menu->addMenu(entry.submenu);
            submenu->addAction(action);
        }
    }
}

void TFMain::buildToolBar()
{
    m_toolBar = addToolBar(u"Barre d'outils"_s);
    m_toolBar->setObjectName(u"ToolBar"_s);
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The icon is set on the shared action, so the menu entry shows it too. Names with no action
    // are skipped.
    for (const CommandIcon& icon : commandIcons()) {
        if (QAction* action = command(icon.command))
            action->setIcon(QIcon::fromTheme(icon.themeName, style()->standardIcon(icon.fallback)));
    }
    for (const QString& name : MainCommands::toolBar()) {
        // An empty name in the tool-bar table stands for a separator.
        if (name.isEmpty())
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(command(name));
    }
}

void TFMain::bindOwnOperations()
{
    bindCommand(MainCommands::quitter(), [this] { close(); });
    bindCommand(MainCommands::reinitRegistry(), [this] { resetPreferences(); });
    bindCommand(MainCommands::cleanupDisques(), [this] { cleanupDisques(); });
    bindCommand(MainCommands::hrf2Help(), [this] { showHrf2Help(); });
}

void TFMain::bindWindows()
{
    // Without a connection no window command is bound, including the ones the binders would add.
    if (!m_dm.isConnected())
        return;
    // The context refers to the data module, the database, the prompter, the registry and the
    // manager. It lives as long as the frame.
    m_context.reset(new CommandContext{m_dm, m_dm.Dblirado(), *m_prompter, *m_commands, *m_windows, this});
    // The core bindings run first, then each binder in list order.
    bindCoreCommands(*m_context);
    for (const CommandBinder& bind : m_binders)
        bind(*m_context);
}

void TFMain::resetPreferences()
{
    // Every window placement and grid layout of this user goes at once: worth
    // a question, and a word once done since nothing shows it until the next
    // window opens.
    if (m_prompter->ask(u"Réinitialiser les préférences personnelles (positions des fenêtres, colonnes des "
                        "grilles) ?\r\nChaque fenêtre reprendra sa présentation d'origine à sa prochaine "
                        "ouverture."_s,
                        Choices::YesNo, Answer::No)
        != Answer::Yes)
        return;
    // Reached only after an explicit Yes; No is the default.
    WindowPlacement::resetAll();
    m_prompter->inform(u"Les préférences personnelles ont été réinitialisées."_s);
}

void TFMain::cleanupDisques()
{
    if (!m_dm.isConnected())
        return;
    DiscCleanup cleanup(m_dm.Dblirado(), *m_prompter);
    // Nothing runs if the user declines the confirmation.
    if (!cleanup.confirm())
        return;
    try {
        // The wait cursor ends with the try block, so the error message shows with the normal
        // pointer.
        WaitCursor wait;
        cleanup.execute();
    } catch (const DatabaseError& failure) {
        m_prompter->error(failure.message());
    }
}

void TFMain::showHrf2Help()
{
    ReportPreview::preview(HrfHelpDocument::report(), *m_prompter, this, HrfHelpDocument::title());
}

QString TFMain::mainCaption() const
{
    return lirado::productTitle() % u" - Version "_s % lirado::version() % u" [ "_s % m_dm.alias()
        % u" ] "_s;
}

QStringList TFMain::statusPanelTexts() const
{
    // The same left-to-right order as fillStatusBar.
    return {m_freePanel->text(), m_versionText->text(), m_clientText->text(), m_serverText->text(),
            m_aliasText->text()};
}

void TFMain::fillStatusBar()
{
    m_freePanel = new QLabel(SB);
    sinkPanel(m_freePanel);
    // The free panel sits in the normal area with stretch 1, taking the width the fixed panels
    // leave.
    SB->addWidget(m_freePanel, 1);

    // Fixed widths of 70, 120, 150 and 120 pixels, from the version panel to the alias panel.
    m_versionText = makePanel(SB, 70, QStyle::SP_MessageBoxInformation, &m_versionPanel);
    m_versionText->setText(lirado::version());
    // The filter is installed on the panel's frame and handled in eventFilter.
    m_versionPanel->installEventFilter(this);

    m_clientText = makePanel(SB, 120, QStyle::SP_DriveHDIcon);
    m_clientText->setText(clientLibraryText());

    m_serverText = makePanel(SB, 150, std::nullopt);
    // An internal database shows "Interne" instead of a server name.
    m_serverText->setText(m_dm.isInternal() ? u"Interne"_s : m_dm.serverName());

    m_aliasText = makePanel(SB, 120, QStyle::SP_DirIcon);
    m_aliasText->setText(aliasPanelText());
}

QString TFMain::clientLibraryText() const
{
    // Empty while no database is connected.
    if (!m_dm.isConnected())
        return {};
    return about::databaseLibraryText(m_dm.Dblirado());
}

QString TFMain::aliasPanelText() const
{
    return m_dm.alias().toUpper();
}

void TFMain::showEvent(QShowEvent* event)
{
    // The caption is set once, at the first show; later shows leave it as it is.
    if (!m_captionSet) {
        m_captionSet = true;
        setWindowTitle(mainCaption());
    }
    QMainWindow::showEvent(event);
}

bool TFMain::closeChildWindows()
{
    // Each card asks about its unsaved record; a Cancel keeps it, and the
    // frame, open.
    m_mdi->closeAllSubWindows();
    // If the manager still holds windows, a child refused to close and the frame stays open.
    if (!m_windows->windows().isEmpty())
        return false;
    // Visible top-level children, such as free-standing cards, are closed next. The first refusal
    // stops the close.
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow() && child->isVisible() && !child->close())
            return false;
    }
    return true;
}

void TFMain::closeEvent(QCloseEvent* event)
{
    if (!closeChildWindows()) {
        // Ignoring the event keeps the frame and its remaining windows open.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TFMain::event(QEvent* event)
{
    // The hint of the control under the mouse takes the alias panel's place
    // while the mouse stays there, instead of hiding the free panel.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        // An empty tip brings back the alias. Returning true keeps the tip out of the status bar's
        // message area.
        m_aliasText->setText(tip.isEmpty() ? aliasPanelText() : tip);
        return true;
    }
    return QMainWindow::event(event);
}

bool TFMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_versionPanel && event->type() == QEvent::MouseButtonDblClick) {
        Q_EMIT aboutRequested();
        // The double-click is consumed after the signal.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
