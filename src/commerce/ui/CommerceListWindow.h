#pragma once

#include "catalogue/SqlSelect.h"
#include "core/grid/GridColumn.h"
#include "core/ui/ListWindowManager.h"

#include <QWidget>

class Database;
class DataGrid;
class Prompter;
class QHBoxLayout;
class QPushButton;
class SqlGridModel;

// A list of the commercial management whose rows open in a card: "&Créer",
// "&Modifier" (also on double-click) and "Supprimer" above the grid. The
// rows are read as the grid shows them, not all at once.
class CommerceListWindow : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    struct Setup {
        QString kind;      // re-read when a card of that kind closes
        QString layoutKey; // preferences of the window and its grid
        SqlSelect rows;
        QList<GridColumn> columns;
        QString sortField;
        QString deletionQuestion;
    };

    CommerceListWindow(Database& db, Prompter& prompter, ListWindowManager& windows, Setup setup,
                       QWidget* parent = nullptr);

    QString listKind() const override { return m_setup.kind; }
    void refresh() override;

    void ajouter();
    void modifier();
    // Deletes the current row after Yes; nothing cascades.
    void supprimer();

    // The id of the current row; 0 when none.
    int currentId() const;
    bool selectId(int id);

    DataGrid* grid() const { return m_grid; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }

protected:
    // Opens the card of a row, or of a new row for 0.
    virtual void openCard(int id) = 0;
    virtual void deleteRow(int id) = 0;
    // Adds a button after the three of every list.
    void addCommand(QPushButton* button);

    Database& m_db;
    Prompter& m_prompter;
    ListWindowManager& m_windows;

private:
    Setup m_setup;
    SqlGridModel* m_model;
    DataGrid* m_grid;
    QHBoxLayout* m_buttons;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
};
