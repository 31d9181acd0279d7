#pragma once

#include "catalogue/ShareRecord.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class Database;
class DataGrid;
class Prompter;
class QAction;
class QLineEdit;
class QToolBar;
class SqlGridModel;
class WorkDetailRecord;
class WorkDetailStore;
class WorkFormRowsModel;
struct GridColumn;
struct WorkDetailTable;

// The colours of the share grid.
namespace sharecolours {
QColor footerWrong();  // a total below 99 or from 101 up
QColor footerClose();  // from 99 to 101, not within 0.01 of 100
QColor cellWrong();    // light red
QColor cellClose();    // light yellow
QColor managing();     // light green: the row of a managing share
} // namespace sharecolours

// A tab of the work form that reads its rows when it is shown, once per work.
class WorkFormTab : public QWidget {
    Q_OBJECT

public:
    WorkFormTab(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    // The work the form shows; its rows are read the next time the tab shows.
    void setWork(const QString& cocv, const QString& title);
    // The title changed (printed in the headings); the rows stay.
    void setTitle(const QString& title) { m_title = title; }
    // Reads the rows when the work changed since the last time.
    void showTab();
    bool isLoaded() const { return !m_stale; }
    const QString& cocv() const { return m_cocv; }
    const QString& title() const { return m_title; }

    // Reads the rows again now.
    virtual void reload() = 0;

protected:
    // Database failures go to the user; the tab stays as it was.
    void reportFailure(const std::function<void()>& work);

    Database& m_db;
    Prompter& m_prompter;

private:
    QString m_cocv;
    QString m_title;
    bool m_stale = true;
};

// The shares of the work (tab "Généralités"), with their totals.
class WorkSharesPanel : public WorkFormTab {
    Q_OBJECT

public:
    WorkSharesPanel(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    void reload() override;
    DataGrid* grid() const { return m_grid; }
    WorkFormRowsModel* model() const { return m_model; }
    const QList<ShareLine>& lines() const { return m_lines; }
    QAction* addAction() const { return m_add; }
    QAction* modifyAction() const { return m_modify; }
    QAction* removeAction() const { return m_remove; }

    // "Ajouter", "Modifier", "Supprimer" (the current line).
    void addShare();
    void modifyShare(int row);
    void removeShare(int row);

private:
    std::optional<QColor> cellColour(int row, int column) const;

    DataGrid* m_grid;
    WorkFormRowsModel* m_model;
    QList<ShareLine> m_lines;
    QList<int> m_percentColumns;
    QAction* m_add;
    QAction* m_modify;
    QAction* m_remove;
};

// A table of records of the work: sub-publishing contracts and
// authorisations are edited in their dialog, releases and formats in the
// grid itself (each cell is stored as soon as it is typed).
class WorkDetailsTab : public WorkFormTab {
    Q_OBJECT

public:
    // Opens the dialog of a record; true when it was stored.
    using RecordDialog = std::function<bool(WorkDetailRecord& record, QWidget* parent)>;
    struct Commands {
        QString create;
        QString modify; // empty: no such command (edited in the grid)
        QString remove;
    };

    WorkDetailsTab(Database& db, Prompter& prompter, const WorkDetailTable& table, const QList<GridColumn>& columns,
                   const Commands& commands, RecordDialog dialog, QWidget* parent = nullptr);
    ~WorkDetailsTab() override;

    void reload() override;
    DataGrid* grid() const { return m_grid; }
    WorkFormRowsModel* model() const { return m_model; }
    const QList<WorkDetailRecord>& records() const { return *m_records; }

    void createRecord();
    void modifyRecord(int row);
    void removeRecord(int row);

private:
    std::optional<QVariant> storeCell(int row, const QString& field, const QVariant& value);
    void showRecords();

    const WorkDetailTable& m_table;
    std::unique_ptr<WorkDetailStore> m_store;
    std::unique_ptr<QList<WorkDetailRecord>> m_records;
    RecordDialog m_dialog;
    DataGrid* m_grid;
    WorkFormRowsModel* m_model;
};

// "Phono": the phono distribution lines of the work, read-only.
class WorkPhonoTab : public WorkFormTab {
    Q_OBJECT

public:
    WorkPhonoTab(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    void reload() override;
    DataGrid* grid() const { return m_grid; }
    WorkFormRowsModel* model() const { return m_model; }

    void printGrid();
    void printReferences();

private:
    DataGrid* m_grid;
    WorkFormRowsModel* m_model;
};

// "DEP/DRM": the general-rights distribution lines of the work, read-only.
class WorkGeneralRightsTab : public WorkFormTab {
    Q_OBJECT

public:
    WorkGeneralRightsTab(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    void reload() override;
    DataGrid* grid() const { return m_grid; }
    QLineEdit* distributionField() const { return m_distribution; }
    QAction* checkAction() const { return m_check; }

    void printGrid();

private:
    DataGrid* m_grid;
    SqlGridModel* m_model;
    QLineEdit* m_distribution;
    QAction* m_check;
};

// "Groupes" and "Supports": what the work belongs to, read-only.
class WorkLinksTab : public WorkFormTab {
    Q_OBJECT

public:
    enum class Kind { Groups, Supports };
    WorkLinksTab(Database& db, Prompter& prompter, Kind kind, QWidget* parent = nullptr);
    void reload() override;
    DataGrid* grid() const { return m_grid; }
    SqlGridModel* model() const { return m_model; }

private:
    Kind m_kind;
    DataGrid* m_grid;
    SqlGridModel* m_model;
};
