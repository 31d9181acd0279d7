#pragma once

#include "core/ui/ListWindowManager.h"

#include <QWidget>

class Database;
class DataGrid;
class Prompter;
class SqlGridModel;

// "Liste des groupes de disques": the releases made of several supports.
class TFListeGroupesDisques final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    TFListeGroupesDisques(Database& db, Prompter& prompter, ListWindowManager& windows, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {760, 420}; }
    QString listKind() const override;
    void refresh() override;

    void ajouter();
    void modifier();
    // The group, its links and its follow-up notes after Yes.
    void supprimer();

    int currentId() const;
    DataGrid* grid() const { return m_grid; }

private:
    Database& m_db;
    Prompter& m_prompter;
    ListWindowManager& m_windows;
    SqlGridModel* m_model;
    DataGrid* m_grid;
};
