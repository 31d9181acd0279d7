#pragma once

#include "core/report/TableReport.h"

#include <QDialog>
#include <QDateTime>
#include <functional>

class Database;
class Prompter;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Intégration des retours SACEM (HRF2)": "Importer le fichier" asks for the
// return file, shows the progress of its reading, then the report and the
// number of works integrated. The integration itself is Hrf2ReturnImport's.
class TFHrf2VersLirado : public QDialog {
    Q_OBJECT

public:
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&)>;
    using ReportViewer = std::function<void(const TableReport&)>;

    TFHrf2VersLirado(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void setReportViewer(ReportViewer viewer) { m_viewReport = std::move(viewer); }
    // The date and time the import takes as now; the clock's when unset.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // "Importer le fichier": asks for the file, then integrates it.
    void importer();

    QLineEdit* fileName() const { return m_fileName; }
    QPushButton* BImporter() const { return m_import; }
    QProgressBar* progressBar() const { return m_bar; }
    QLabel* status() const { return m_status; }

private:
    Database& m_db;
    Prompter& m_prompter;
    FileChooser m_chooseFile;
    ReportViewer m_viewReport;
    std::function<QDateTime()> m_clock;

    QLineEdit* m_fileName;
    QPushButton* m_import;
    QProgressBar* m_bar;
    QLabel* m_status;
};
