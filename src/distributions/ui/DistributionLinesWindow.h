#pragma once

#include "catalogue/SqlSelect.h"
#include "core/grid/GridColumn.h"

#include <QWidget>
#include <functional>

class DataGrid;
class Database;
class Prompter;
class QPushButton;
class SqlGridModel;
class TableReport;

// What the two views of imported distribution lines share: a read-only lazy
// grid of a whole table with its filter row and footers, and "Imprimer",
// which prints the rows as the grid shows them (filter, order, columns).
class DistributionLinesWindow : public QWidget {
    Q_OBJECT

public:
    ~DistributionLinesWindow() override;

    DataGrid* grid() const { return m_grid; }
    QPushButton* printButton() const { return BImprimer; }
    // Shows the printed grid (the print preview unless set).
    void setReportViewer(std::function<void(const TableReport&)> viewer) { m_viewer = std::move(viewer); }

    void imprimer();

    QSize sizeHint() const override { return {980, 560}; }

protected:
    // name: the object name and the preferences sub-key of the window.
    DistributionLinesWindow(Database& db, Prompter& prompter, const QString& name, const QString& caption,
                            QWidget* parent);
    // Opens the lines; a failure is told and leaves the grid empty.
    void open(const SqlSelect& select, const QList<GridColumn>& columns, const QStringList& keyFields);

private:
    Database& m_db;
    Prompter& m_prompter;
    DataGrid* m_grid;
    SqlGridModel* m_model = nullptr;
    QPushButton* BImprimer;
    std::function<void(const TableReport&)> m_viewer;
};

// Helpers for the columns of the two views.
namespace distributiongrid {
GridColumn text(const QString& field, const QString& caption, int width, bool visible = true);
GridColumn number(const QString& field, const QString& caption, int width, const QString& format,
                  GridSummary::Kind summary = GridSummary::Kind::None);
} // namespace distributiongrid
