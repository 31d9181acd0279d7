#include "core/ui/TFMain.h"

#include "core/DataModule.h"
#include "core/Version.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

void sinkPanel(QFrame* frame)
{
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
        const int side = bar->style()->pixelMetric(QStyle::PM_SmallIconSize);
        auto* picture = new QLabel(box);
        picture->setPixmap(bar->style()->standardIcon(*icon).pixmap(side, side));
        layout->addWidget(picture);
    }
    auto* text = new QLabel(box);
    layout->addWidget(text, 1);
    bar->addPermanentWidget(box);
    if (panel)
        *panel = box;
    return text;
}

} // namespace

TFMain::TFMain(TDM& dm, QWidget* parent)
    : QMainWindow(parent)
    , m_dm(dm)
    , m_mdi(new QMdiArea(this))
    , SB(new QStatusBar(this))
{
    setObjectName(u"TFMain"_s);
    // A child window pushed past the frame's edge must stay reachable.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    SB->setObjectName(u"SB"_s);
    setStatusBar(SB);
    fillStatusBar();
}

QString TFMain::mainCaption() const
{
    return lirado::productTitle() % u" - Version "_s % lirado::version() % u" [ "_s % m_dm.alias()
        % u" ] "_s;
}

QStringList TFMain::statusPanelTexts() const
{
    return {m_freePanel->text(), m_versionText->text(), m_clientText->text(), m_serverText->text(),
            m_aliasText->text()};
}

void TFMain::fillStatusBar()
{
    m_freePanel = new QLabel(SB);
    sinkPanel(m_freePanel);
    SB->addWidget(m_freePanel, 1);

    m_versionText = makePanel(SB, 70, QStyle::SP_MessageBoxInformation, &m_versionPanel);
    m_versionText->setText(lirado::version());
    m_versionPanel->installEventFilter(this);

    m_clientText = makePanel(SB, 120, QStyle::SP_DriveHDIcon);
    m_clientText->setText(clientLibraryText());

    m_serverText = makePanel(SB, 150, std::nullopt);
    m_serverText->setText(m_dm.isInternal() ? u"Interne"_s : m_dm.serverName());

    m_aliasText = makePanel(SB, 120, QStyle::SP_DirIcon);
    m_aliasText->setText(aliasPanelText());
}

QString TFMain::clientLibraryText() const
{
    if (!m_dm.isConnected())
        return {};
    Database& db = m_dm.Dblirado();
    const bool sqlite = db.engine() == SqlEngine::Sqlite;
    const QString engineName = sqlite ? u"SQLite"_s : u"PostgreSQL"_s;
    try {
        const QString query = sqlite ? u"SELECT sqlite_version()"_s
                                     : u"SELECT current_setting('server_version')"_s;
        // The server adds its build details after the number ("16.2 (Debian ...)").
        const QString version = db.scalar(query).toString().section(u' ', 0, 0);
        return version.isEmpty() ? engineName : engineName % u' ' % version;
    } catch (const DatabaseError&) {
        return engineName;
    }
}

QString TFMain::aliasPanelText() const
{
    return m_dm.alias().toUpper();
}

void TFMain::showEvent(QShowEvent* event)
{
    if (!m_captionSet) {
        m_captionSet = true;
        setWindowTitle(mainCaption());
    }
    QMainWindow::showEvent(event);
}

bool TFMain::event(QEvent* event)
{
    // The hint of the control under the mouse takes the alias panel's place
    // while the mouse stays there, instead of hiding the free panel.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        m_aliasText->setText(tip.isEmpty() ? aliasPanelText() : tip);
        return true;
    }
    return QMainWindow::event(event);
}

bool TFMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_versionPanel && event->type() == QEvent::MouseButtonDblClick) {
        Q_EMIT aboutRequested();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
