#pragma once

class QTableView;
class QWidget;

// Every grid of the settings window is made here, so that the grid widget
// they use can change in one place.
QTableView* makeSettingsGrid(QWidget* parent);
