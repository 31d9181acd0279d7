#pragma once

#include "core/ui/ListWindowManager.h"

#include <QWidget>

class Database;
class DataGrid;
class Prompter;
class QPushButton;
class SqlGridModel;

// "Liste des Imports": the partner catalogues loaded into the holding tables.
class TFExtListeImports final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    TFExtListeImports(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {720, 420}; }

    // "EXTIMPORTS": re-read when an import is loaded or deleted.
    QString listKind() const override;
    void refresh() override;

    int currentImport() const; // 0 when none
    bool selectImport(int numImport);
    // "Supprimer": the import with its works, shares and parties after Yes.
    void supprimer();

    DataGrid* grid() const { return m_grid; }
    QPushButton* deleteButton() const { return m_delete; }

private:
    Database& m_db;
    Prompter& m_prompter;
    SqlGridModel* m_model;
    DataGrid* m_grid;
    QPushButton* m_delete;
};
