#pragma once

#include "core/ui/ListWindowManager.h"
#include "sacem/WaitingWorks.h"

#include <QWidget>

class CommandRegistry;
class Database;
class DataGrid;
class Prompter;
class QCheckBox;
class QPushButton;
class SqlGridModel;

// "Liste des oeuvres en attente": the works waiting for their declaration,
// with their state in the column "Export"; their cards open on double-click.
class TFHrf2Extoe final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    // commands: the main window's, for "Simuler export" (nullptr: none).
    TFHrf2Extoe(Database& db, Prompter& prompter, ListWindowManager& windows, CommandRegistry* commands,
                QWidget* parent = nullptr);
    TFHrf2Extoe(Database& db, Prompter& prompter, ListWindowManager& windows, CommandRegistry& commands,
                QWidget* parent = nullptr)
        : TFHrf2Extoe(db, prompter, windows, &commands, parent)
    {
    }

    QSize sizeHint() const override { return {980, 520}; }

    // "EXTOE": re-read when a card or another list changed the works.
    QString listKind() const override;
    void refresh() override;

    WaitingFilter filter() const;
    int currentWork() const; // 0 when none
    bool selectWork(int id);

    void mettreDeCote();
    void rendreExportable();
    // The selected works and their shares after Yes.
    void supprimer();
    void imprimerDoublons();
    void nouvelleOeuvre();
    void dupliquer();
    void simulerExport();
    void aideFiltre();
    void editer();

    DataGrid* grid() const { return m_grid; }
    QCheckBox* exportableBox() const { return m_exportable; }
    QCheckBox* withCodeBox() const { return m_withCode; }

private:
    void reload();
    void changeState(WaitingState state);

    Database& m_db;
    Prompter& m_prompter;
    ListWindowManager& m_windows;
    CommandRegistry* m_commands;
    SqlGridModel* m_model;
    DataGrid* m_grid;
    QCheckBox* m_exportable;
    QCheckBox* m_withCode;
};
