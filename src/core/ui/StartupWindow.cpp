#include "core/ui/StartupWindow.h"

#include "core/ui/TFChoixServeur.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

StartupWindow::StartupWindow()
    : m_window(std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint))
    , m_label(new QLabel(m_window.get()))
{
    // A title bar without close, minimise or maximise: the start-up cannot be
    // cut short from here.
    m_window->setWindowTitle(u"Initialisations..."_s);
    m_window->setFixedSize(300, 60);

    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_window->setPalette(palette);
    m_window->setAutoFillBackground(true);
    // Tahoma when the machine has it; Qt substitutes the nearest font otherwise.
    m_window->setFont(QFont(u"Tahoma"_s));

    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
}

StartupWindow::~StartupWindow()
{
    setBusy(false);
}

void StartupWindow::setStep(const QString& text)
{
    m_label->setText(text);
    if (!m_window->isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(0, 0), m_window->size());
            frame.moveCenter(screen->geometry().center());
            m_window->move(frame.topLeft());
        }
        m_window->show();
    }
    // The start-up runs on the interface thread without an event loop: without
    // this the window would stay blank until the main window opens.
    m_label->repaint();
    keepAlive();
}

void StartupWindow::keepAlive()
{
    QCoreApplication::processEvents();
}

std::optional<int> StartupWindow::chooseServer(const QList<ServerCandidate>& servers)
{
    // The search holds the hourglass; the user needs the arrow to pick a row.
    if (m_busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const std::optional<int> chosen =
        TFChoixServeur::choose(servers, m_window->isVisible() ? m_window.get() : nullptr);
    if (m_busy)
        QApplication::restoreOverrideCursor();
    return chosen;
}

void StartupWindow::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    keepAlive();
}

void StartupWindow::finish()
{
    m_window->close();
    keepAlive();
}

QString StartupWindow::text() const
{
    return m_label->text();
}
