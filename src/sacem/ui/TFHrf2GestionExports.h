#pragma once

#include <QWidget>

#include <functional>

class Database;
class TableReport;
class DataGrid;
class Prompter;
class SqlGridModel;

// "Gestion des exports précédents": the HRF2 exports, the works each sent,
// and the invalidation that makes them exportable again.
class TFHrf2GestionExports final : public QWidget {
    Q_OBJECT

public:
    TFHrf2GestionExports(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {560, 380}; }

    // "Oeuvres de cet export": the printed list of the current export's works.
    void oeuvresDeCetExport();
    // "Invalider export": after Yes, the current export's works become
    // exportable again; true when done.
    bool invaliderExport();

    // The number of the export on the current row; 0 when none.
    int currentExport() const;
    bool selectExport(int numexport);
    DataGrid* grid() const { return m_grid; }

    // Where the printed report goes: the preview, unless a test looks at it.
    using ReportViewer = std::function<void(const TableReport&)>;
    void setReportViewer(ReportViewer viewer) { m_showReport = std::move(viewer); }

private:
    Database& m_db;
    Prompter& m_prompter;
    ReportViewer m_showReport;
    SqlGridModel* m_model;
    DataGrid* m_grid;
};
