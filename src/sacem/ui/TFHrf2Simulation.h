#pragma once

#include <QDialog>

#include <functional>

class Database;
class TableReport;
class Prompter;
class QCheckBox;
class QComboBox;

// "Simulation d'export Hrf2": checks the works an export would send and
// prints those whose shares are not correct.
class TFHrf2Simulation final : public QDialog {
    Q_OBJECT

public:
    TFHrf2Simulation(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    // "Simuler Export": true when the works were checked (the report shown).
    bool simuler();

    QComboBox* importField() const { return m_import; }
    QCheckBox* includeExportedBox() const { return m_includeExported; }

    // Where the printed report goes: the preview, unless a test looks at it.
    using ReportViewer = std::function<void(const TableReport&)>;
    void setReportViewer(ReportViewer viewer) { m_showReport = std::move(viewer); }

private:
    Database& m_db;
    Prompter& m_prompter;
    ReportViewer m_showReport;
    QComboBox* m_import;
    QCheckBox* m_includeExported;
};
