/*
 * Builds the "Fenêtre" menu of an MDI area. fill rebuilds the menu each time it is about to show,
 * and once at creation, so it is never empty before its first opening.
 */
#include "core/ui/WindowMenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace windowmenu {

namespace {

// The fixed commands, then one checkable entry per open window, rebuilt each
// time the menu opens so that it always lists what is open now.
void fill(QMenu* menu, QMdiArea* area)
{
    menu->clear();
    // A snapshot of the sub-windows taken when the menu opens.
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    QAction* cascade = menu->addAction(u"&Cascade"_s, area, &QMdiArea::cascadeSubWindows);
    QAction* tile = menu->addAction(u"&Mosaïque"_s, area, &QMdiArea::tileSubWindows);
    QAction* closeAll = menu->addAction(u"&Fermer toutes les fenêtres"_s, area, &QMdiArea::closeAllSubWindows);
    // With no windows, the three commands are disabled and no list follows.
    for (QAction* action : {cascade, tile, closeAll})
        action->setEnabled(!windows.isEmpty());
    if (windows.isEmpty())
        return;
    menu->addSeparator();
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        ++number;
        // A frame without a title falls back to its widget's title.
        const QString caption = window->windowTitle().isEmpty() && window->widget()
                                    ? window->widget()->windowTitle()
                                    : window->windowTitle();
        // Only entries 1 to 9 get a keyboard mnemonic; the tenth reads "10 " without one.
        const QString prefix = number < 10 ? u"&%1 "_s.arg(number) : u"%1 "_s.arg(number);
        QAction* entry = menu->addAction(prefix + caption);
        entry->setCheckable(true);
        // The check mark shows the active window.
        entry->setChecked(window == area->activeSubWindow());
        QObject::connect(entry, &QAction::triggered, area, [area, window] {
            // A minimised window is restored before it is activated.
            if (window->isMinimized())
                window->showNormal();
            area->setActiveSubWindow(window);
        });
    }
}

} // namespace

QMenu* create(QMdiArea* area, QWidget* parent)
{
    auto* menu = new QMenu(u"&Fenêtre"_s, parent);
    menu->setObjectName(u"MenuFenetre"_s);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, area] { fill(menu, area); });
    fill(menu, area);
    return menu;
}

} // namespace windowmenu
