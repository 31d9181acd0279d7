#pragma once

#include "core/report/TableReport.h"

#include <QWidget>
#include <functional>

class AnalysisSelectionFields;
class Database;
class Prompter;
class QPushButton;
class QRadioButton;
class ReportOutputFields;

// "Hit parade": the works chosen ranked by what they collected, previewed
// or written to a spreadsheet.
class TFHitParade final : public QWidget {
    Q_OBJECT

public:
    // How the listing is shown (the print preview unless set).
    using ReportViewer = std::function<void(const TableReport&)>;

    TFHitParade(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    AnalysisSelectionFields* selectionFields() const { return m_selection; }
    QRadioButton* sortByAmount() const { return m_byAmount; }
    QRadioButton* sortByTitle() const { return m_byTitle; }
    QRadioButton* sortByCode() const { return m_byCode; }
    ReportOutputFields* outputFields() const { return m_output; }
    QPushButton* visualiserButton() const { return m_visualiser; }
    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }
    // Where a spreadsheet goes when no name is typed (the program's directory).
    void setDefaultDirectory(const QString& directory) { m_defaultDirectory = directory; }

    // "Visualiser".
    void visualiser();

private:
    Database& m_db;
    Prompter& m_prompter;
    AnalysisSelectionFields* m_selection = nullptr;
    QRadioButton* m_byAmount;
    QRadioButton* m_byTitle;
    QRadioButton* m_byCode;
    ReportOutputFields* m_output;
    QPushButton* m_visualiser;
    ReportViewer m_viewer;
    QString m_defaultDirectory;
};
