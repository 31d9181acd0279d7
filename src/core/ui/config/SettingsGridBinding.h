#pragma once

class QTableView;
class SettingsDelegate;
class SettingsTableModel;

// Shows a settings table in a grid: editors after the kinds of its columns,
// the row the cursor leaves is posted (and the cursor goes back to it when
// the database refuses it), and the cursor starts on the first row.
SettingsDelegate* bindSettingsGrid(QTableView* grid, SettingsTableModel* model);

// Puts the cursor on a row (the nearest one that exists) of a bound grid.
void placeCursor(QTableView* grid, int row, int column = 0);
