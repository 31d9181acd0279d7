/*
 * Declares the rights-by-account window with accessors to each control, a replaceable report
 * viewer and a default spreadsheet directory. visualiser() is the only action and is also wired to
 * the "Visualiser" button.
 */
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

// "Droits collectés par compte": what each society account collected for
// the works, kind of rights and distributions chosen, corrections counted or
// not, previewed or written to a spreadsheet.
class TFDroitsCollectesParCompte final : public QWidget {
    Q_OBJECT

public:
    using ReportViewer = std::function<void(const TableReport&)>;

    TFDroitsCollectesParCompte(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    // These accessors hand out the child widgets so outside code can read or set the form before
    // calling visualiser().
    AnalysisSelectionFields* selectionFields() const { return m_selection; }
    QRadioButton* realPeriodChoice() const { return m_realPeriod; }
    QRadioButton* accountingPeriodChoice() const { return m_accountingPeriod; }
    QRadioButton* countAllChoice() const { return m_countAll; }
    QRadioButton* onlyCorrectionsChoice() const { return m_onlyCorrections; }
    QRadioButton* noCorrectionsChoice() const { return m_noCorrections; }
    ReportOutputFields* outputFields() const { return m_output; }
    QPushButton* visualiserButton() const { return m_visualiser; }
    // When set, a printed listing is passed to this function instead of the print preview;
    // spreadsheets are written whatever is set here.
    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }
    // Directory used for a spreadsheet when no file name is typed; it starts as the application's
    // directory.
    void setDefaultDirectory(const QString& directory) { m_defaultDirectory = directory; }

    // "Visualiser".
    void visualiser();

private:
    Database& m_db;
    Prompter& m_prompter;
    AnalysisSelectionFields* m_selection;
    QRadioButton* m_realPeriod;
    QRadioButton* m_accountingPeriod;
    QRadioButton* m_countAll;
    QRadioButton* m_onlyCorrections;
    QRadioButton* m_noCorrections;
    ReportOutputFields* m_output;
    QPushButton* m_visualiser;
    // Empty unless setReportViewer() was called.
    ReportViewer m_viewer;
    QString m_defaultDirectory;
};
