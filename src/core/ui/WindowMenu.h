#pragma once

class QMdiArea;
class QMenu;
class QWidget;

// The "Fenêtre" menu of the main window: cascade or tile the open windows,
// and bring one forward from the list of their captions.
namespace windowmenu {

QMenu* create(QMdiArea* area, QWidget* parent);

} // namespace windowmenu
