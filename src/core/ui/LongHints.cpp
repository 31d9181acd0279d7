#include "core/ui/LongHints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

LongHints::LongHints(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool LongHints::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A widget without a tip of its own (an item view's viewport, a menu)
    // answers the event itself.
    if (widget->toolTip().isEmpty())
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), displayMilliseconds);
    return true;
}
