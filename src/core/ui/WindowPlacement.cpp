#include "core/ui/WindowPlacement.h"

#include "core/Preferences.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QString kLeft = u"Left"_s;
const QString kTop = u"Top"_s;
const QString kWidth = u"Width"_s;
const QString kHeight = u"Height"_s;
const QString kState = u"State"_s;
const QString kNormal = u"Normal"_s;
const QString kMaximized = u"Maximized"_s;
const QString kMinimized = u"Minimized"_s;

int g_generation = 0;

// The widget whose geometry is the window's place on the screen or in the
// MDI area.
QWidget* frameOf(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

QString stateName(const QWidget* frame)
{
    if (frame->isMaximized() || frame->isFullScreen())
        return kMaximized;
    if (frame->isMinimized())
        return kMinimized;
    return kNormal;
}

// The rectangle moved (and shrunk when larger) so that it lies whole within
// the area: a card restored half outside would hide its buttons.
QRect clampedInto(QRect rect, const QRect& area)
{
    rect.setWidth(qMin(rect.width(), area.width()));
    rect.setHeight(qMin(rect.height(), area.height()));
    rect.moveLeft(qBound(area.left(), rect.left(), area.right() - rect.width() + 1));
    rect.moveTop(qBound(area.top(), rect.top(), area.bottom() - rect.height() + 1));
    return rect;
}

// Where a window may stand: the screen it was on (the primary one when that
// screen is no longer there), or the visible part of its MDI area; an empty
// rectangle while the area is not laid out yet.
QRect workspaceOf(const QWidget* frame, const QRect& rect)
{
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(frame)) {
        const QMdiArea* area = sub->mdiArea();
        return area ? QRect(QPoint(0, 0), area->viewport()->size()) : QRect();
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rect))
            return screen->availableGeometry();
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

QRect withinWorkspace(const QWidget* frame, const QRect& rect)
{
    const QRect workspace = workspaceOf(frame, rect);
    // An area smaller than a usable window is not laid out yet.
    if (workspace.width() < 200 || workspace.height() < 150)
        return rect;
    return clampedInto(rect, workspace);
}

// Restores on the first showing, stores on a hide the program asked for
// (closing included); a minimisation by the user is a hide of the system's.
class PlacementKeeper final : public QObject {
public:
    PlacementKeeper(QWidget* window, QString subKey, Qt::WindowStates fallback)
        : QObject(window)
        , m_window(window)
        , m_subKey(std::move(subKey))
        , m_fallback(fallback)
        , m_generation(WindowPlacement::generation())
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Show && !m_restored) {
            m_restored = true;
            if (!WindowPlacement::restore(m_window, m_subKey) && m_fallback != Qt::WindowNoState) {
                QWidget* frame = frameOf(m_window);
                frame->setWindowState(frame->windowState() | m_fallback);
            }
        } else if (event->type() == QEvent::Hide && !event->spontaneous() && m_restored) {
            const bool minimized = frameOf(m_window)->isMinimized();
            if (!minimized && m_generation == WindowPlacement::generation())
                WindowPlacement::save(m_window, m_subKey);
        }
        return false;
    }

private:
    QWidget* m_window;
    QString m_subKey;
    Qt::WindowStates m_fallback;
    int m_generation;
    bool m_restored = false;
};

} // namespace

void WindowPlacement::save(QWidget* window, const QString& subKey)
{
    const QWidget* frame = frameOf(window);
    const QString state = stateName(frame);
    // A maximised MDI frame covers the whole area: its normal place is the
    // one stored before, if any.
    const bool hasNormalRect = frame->isWindow() || state == kNormal;
    if (hasNormalRect) {
        const QRect rect = frame->isWindow() && state != kNormal ? frame->normalGeometry() : frame->geometry();
        Preferences::setValue(subKey, kLeft, rect.left());
        Preferences::setValue(subKey, kTop, rect.top());
        Preferences::setValue(subKey, kWidth, rect.width());
        Preferences::setValue(subKey, kHeight, rect.height());
    }
    Preferences::setValue(subKey, kState, state);
}

void WindowPlacement::keepWithinWorkspace(QWidget* window)
{
    QWidget* frame = frameOf(window);
    if (frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    const QRect rect = withinWorkspace(frame, frame->geometry());
    if (rect != frame->geometry())
        frame->setGeometry(rect);
}

bool WindowPlacement::isStored(const QString& subKey)
{
    return Preferences::value(subKey, kState).isValid() || Preferences::value(subKey, kWidth).isValid();
}

bool WindowPlacement::restore(QWidget* window, const QString& subKey)
{
    if (!isStored(subKey))
        return false;
    QWidget* frame = frameOf(window);
    // A window closed while minimised opens normally: an icon nobody asked
    // for would look like a window that failed to open.
    const bool maximized = Preferences::value(subKey, kState).toString() == kMaximized;
    const Qt::WindowStates normal = frame->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    // The stored rectangle is the normal one: the state is left first so the
    // rectangle is not taken for the maximised geometry, and maximising comes
    // last so that un-maximising later returns to it.
    frame->setWindowState(normal);
    bool ok = false;
    const int width = Preferences::value(subKey, kWidth).toInt(&ok);
    const int height = Preferences::value(subKey, kHeight).toInt();
    if (ok && width > 0 && height > 0) {
        QRect rect(Preferences::value(subKey, kLeft).toInt(), Preferences::value(subKey, kTop).toInt(), width,
                   height);
        frame->setGeometry(withinWorkspace(frame, rect));
    }
    if (maximized)
        frame->setWindowState(normal | Qt::WindowMaximized);
    return true;
}

void WindowPlacement::keep(QWidget* window, const QString& subKey, Qt::WindowStates fallbackState)
{
    new PlacementKeeper(window, subKey, fallbackState);
}

void WindowPlacement::resetAll()
{
    Preferences::removeAll();
    ++g_generation;
}

int WindowPlacement::generation()
{
    return g_generation;
}
