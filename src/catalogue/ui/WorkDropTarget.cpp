#include "catalogue/ui/WorkDropTarget.h"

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

WorkDropTarget::WorkDropTarget(QWidget* area, const QString& mimeType,
                               std::function<void(const QStringList&)> dropped)
    : QObject(area), m_area(area), m_mimeType(mimeType), m_dropped(std::move(dropped))
{
    area->setAcceptDrops(true);
    area->installEventFilter(this);
}

std::optional<QStringList> WorkDropTarget::draggedCodes(const QMimeData* data, const QString& mimeType)
{
    if (!data || !data->hasFormat(mimeType))
        return std::nullopt;
    QStringList codes;
    for (const QString& line : QString::fromUtf8(data->data(mimeType)).split(u'\n')) {
        const QString code = line.trimmed();
        if (!code.isEmpty() && !codes.contains(code))
            codes << code;
    }
    return codes;
}

bool WorkDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_area)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (draggedCodes(drag->mimeData(), m_mimeType))
            acceptDrag(drag);
        else
            drag->ignore();
        // The view's own handling would ask its model, which takes no drops.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<QStringList> codes = draggedCodes(drop->mimeData(), m_mimeType);
        if (!codes) {
            drop->ignore();
            return true;
        }
        acceptDrag(drop);
        m_dropped(*codes);
        return true;
    }
    default:
        return false;
    }
}
