#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QMimeData;
class QWidget;

// Lets works dragged from the list of works be dropped on a widget (the
// viewport of a card's grid of works): the codes reach `dropped`, each once,
// in the order of the list. Anything else dragged there is refused.
class WorkDropTarget : public QObject {
public:
    WorkDropTarget(QWidget* area, std::function<void(const QStringList& cocvs)> dropped);

    // The codes a drag from the list of works carries; none for another drag.
    static std::optional<QStringList> draggedWorks(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_area;
    std::function<void(const QStringList&)> m_dropped;
};
