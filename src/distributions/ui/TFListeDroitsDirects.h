#pragma once

#include "core/ui/ListWindowManager.h"

#include <QWidget>
#include <functional>

class Database;
class DataGrid;
class Prompter;
class QAction;
class SqlGridModel;
class TableReport;

// "Liste des droits directs": every receipt entered outside SACEM, with the
// sum of their amounts, and the entry forms opened from it.
class TFListeDroitsDirects final : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    // windows: the main window's area, where the entry forms open.
    TFListeDroitsDirects(Database& db, Prompter& prompter, ListWindowManager& windows, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {880, 520}; }

    // "DROITSDIRECTS": re-read when an entry form closes.
    QString listKind() const override;
    void refresh() override;

    // "Nouveaux droits", "Modifier cette fiche" (and double-click),
    // "Supprimer ces droits", "&Dupliquer", "Colonnes", "Actualiser", "Imprimer".
    void nouveau();
    void modifier();
    void supprimer();
    void dupliquer();
    void imprimer();

    // The id of the row under the cursor; 0 when none.
    qint64 currentId() const;
    // Puts the cursor on the row; false when it is not listed.
    bool selectRow(qint64 id);

    DataGrid* grid() const { return m_grid; }
    // A command by its name ("aNouveau", "aModifier", "aSupprimer",
    // "aDupliquer", "aShowHideColumns", "aRefresh", "aPrintList").
    QAction* action(const QString& name) const;

    // Shows the listing (the print preview unless set).
    void setReportViewer(std::function<void(const TableReport&)> viewer) { m_reportViewer = std::move(viewer); }

private:
    QAction* addCommand(const QString& name, const QString& caption, void (TFListeDroitsDirects::*slot)());

    Database& m_db;
    Prompter& m_prompter;
    ListWindowManager& m_windows;
    SqlGridModel* m_model = nullptr;
    DataGrid* m_grid = nullptr;
    QList<QAction*> m_actions;
    std::function<void(const TableReport&)> m_reportViewer;
};
