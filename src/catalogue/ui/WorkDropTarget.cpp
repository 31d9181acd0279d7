#include "catalogue/ui/WorkDropTarget.h"

#include "catalogue/ui/CatalogueNavigator.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace {

// Copy when the source allows it: the list of works keeps its rows.
void acceptDrag(QDropEvent* event)
{
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

} // namespace

WorkDropTarget::WorkDropTarget(QWidget* area, std::function<void(const QStringList&)> dropped)
    : QObject(area), m_area(area), m_dropped(std::move(dropped))
{
    area->setAcceptDrops(true);
    area->installEventFilter(this);
}

std::optional<QStringList> WorkDropTarget::draggedWorks(const QMimeData* data)
{
    const QString type = QString::fromLatin1(kWorkListMimeType);
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    QStringList cocvs;
    for (const QString& line : QString::fromUtf8(data->data(type)).split(u'\n')) {
        const QString cocv = line.trimmed();
        if (!cocv.isEmpty() && !cocvs.contains(cocv))
            cocvs << cocv;
    }
    return cocvs;
}

bool WorkDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_area)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (draggedWorks(drag->mimeData()))
            acceptDrag(drag);
        else
            drag->ignore();
        // The view's own handling would ask its model, which takes no drops.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<QStringList> cocvs = draggedWorks(drop->mimeData());
        if (!cocvs) {
            drop->ignore();
            return true;
        }
        acceptDrag(drop);
        m_dropped(*cocvs);
        return true;
    }
    default:
        return false;
    }
}
