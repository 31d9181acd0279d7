#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QMimeData;
class QWidget;

// Lets rows dragged from a list be dropped on a widget (the viewport of a
// card's grid): works from the list of works (kWorkListMimeType), or any
// other list that drags one code per line under a type of its own. The codes
// reach `dropped`, each once, in the order of the list. A drag of another
// type is refused.
class WorkDropTarget : public QObject {
public:
    WorkDropTarget(QWidget* area, const QString& mimeType, std::function<void(const QStringList& codes)> dropped);

    // The codes a drag carries under mimeType; none for another drag.
    static std::optional<QStringList> draggedCodes(const QMimeData* data, const QString& mimeType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_area;
    QString m_mimeType;
    std::function<void(const QStringList&)> m_dropped;
};
