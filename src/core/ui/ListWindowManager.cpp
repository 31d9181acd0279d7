#include "core/ui/ListWindowManager.h"

#include "core/ui/WindowPlacement.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>

namespace {

// A window that closes itself (a dialog's OK, a click on a picture) only
// hides inside its frame: the frame must close with it, or an empty frame
// would stay behind. A frame minimised or shaded hides its window too, and
// stays.
class FrameCloser final : public QObject {
public:
    FrameCloser(QWidget* window, QMdiSubWindow* frame)
        : QObject(window)
        , m_frame(frame)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && m_frame->isVisible()
            && !m_frame->isMinimized() && !m_frame->isShaded())
            m_frame->close();
        return false;
    }

private:
    QMdiSubWindow* m_frame;
};

// Normally one: the main window's. Tests make their own.
QList<ListWindowManager*>& liveManagers()
{
    static QList<ListWindowManager*> managers;
    return managers;
}

} // namespace

ListWindowManager::ListWindowManager(QMdiArea* area, QObject* parent)
    : QObject(parent)
    , m_area(area)
{
    liveManagers().append(this);
}

ListWindowManager::~ListWindowManager()
{
    liveManagers().removeOne(this);
}

QMdiSubWindow* ListWindowManager::addWindow(QWidget* window)
{
    // A window's first size: the one it gives itself when it is made, else
    // for a window showing a list, room enough to work in (its size hint
    // shows nine rows), else its size hint; never more than the area. A
    // placement stored by the user still wins when the window shows.
    const std::optional<QSize> chosen =
        window->testAttribute(Qt::WA_Resized) ? std::optional<QSize>(window->size()) : std::nullopt;
    QMdiSubWindow* frame = m_area->addSubWindow(window);
    const QSize room = m_area->viewport()->size();
    if (room.width() >= 200 && room.height() >= 150) {
        // The frame's title bar and borders, measured once it is laid out.
        frame->resize(room);
        if (QLayout* layout = frame->layout())
            layout->activate();
        const QSize decoration = frame->size() - window->size();
        const QSize workable(room.width() * 55 / 100, room.height() * 60 / 100);
        const bool showsList = window->findChild<QAbstractItemView*>() != nullptr;
        const QSize hint = frame->sizeHint();
        const QSize size = chosen ? *chosen + decoration : showsList ? hint.expandedTo(workable) : hint;
        frame->resize(size.boundedTo(room));
    }
    // The frame is deleted when it closes, and the window with it.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    new FrameCloser(window, frame);
    frame->show();
    // The area cascades new windows: a large one may land half outside.
    WindowPlacement::keepWithinWorkspace(window);
    m_area->setActiveSubWindow(frame);
    return frame;
}

void ListWindowManager::activate(QWidget* window)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame)
        return;
    if (frame->isMinimized())
        frame->showNormal();
    m_area->setActiveSubWindow(frame);
    frame->raise();
    window->setFocus();
}

QList<QWidget*> ListWindowManager::windows() const
{
    QList<QWidget*> result;
    for (QMdiSubWindow* frame : m_area->subWindowList(QMdiArea::CreationOrder)) {
        // A closed frame waits for its deletion a moment longer.
        if (frame->isHidden())
            continue;
        if (QWidget* window = frame->widget())
            result << window;
    }
    return result;
}

void ListWindowManager::refreshLists(const QString& kind)
{
    // A copy: a refresh may open or close windows.
    const QList<ListWindowManager*> managers = liveManagers();
    for (const ListWindowManager* manager : managers)
        manager->refreshOpenLists(kind);
}

void ListWindowManager::refreshOpenLists(const QString& kind) const
{
    for (QWidget* window : windows()) {
        auto* list = dynamic_cast<RefreshableList*>(window);
        if (list && list->listKind() == kind)
            list->refresh();
    }
}
