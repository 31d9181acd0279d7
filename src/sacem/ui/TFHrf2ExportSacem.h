#pragma once

#include <QDialog>

#include <functional>

class Database;
class TableReport;
class Prompter;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QSpinBox;

// "Export HRF2 vers Sacem": the declaration file of a company's waiting works.
class TFHrf2ExportSacem final : public QDialog {
    Q_OBJECT

public:
    TFHrf2ExportSacem(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    // "Exporter": true once the export is committed (the report was shown and
    // the window closes).
    bool exporter();

    QLineEdit* fileField() const { return m_file; }
    QDateEdit* dateField() const { return m_date; }
    QSpinBox* maximumField() const { return m_maximum; }
    QComboBox* companyField() const { return m_company; }
    QComboBox* importField() const { return m_import; }

    // The folder of the last export, else the user's documents (else home):
    // the program's own folder may be read-only.
    static QString defaultFolder();

    // Where the printed report goes: the preview, unless a test looks at it.
    using ReportViewer = std::function<void(const TableReport&)>;
    void setReportViewer(ReportViewer viewer) { m_showReport = std::move(viewer); }

private:
    void chooseFile();

    Database& m_db;
    Prompter& m_prompter;
    ReportViewer m_showReport;
    QLineEdit* m_file;
    QDateEdit* m_date;
    QSpinBox* m_maximum;
    QComboBox* m_company;
    QComboBox* m_import;
    QProgressBar* m_bar;
};
