#pragma once

#include "core/report/TableReport.h"
#include "statements/PhotocopyShare.h"
#include "statements/StatementCalculator.h"
#include "statements/ui/StatementWindowOutput.h"
#include "statements/ui/StatementWindowProgress.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class Database;
class EstimateTree;
class GridDateEditor;
class Prompter;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class StatementExportsPage;

// "Impression des décomptes": the royalty statements of a period. The range
// and options are chosen at the top; "Calculer !" fills the shared work
// tables and shows the estimate per company and rights holder; from there
// one statement is previewed (with the exports ticked on the page
// "Exports"), the estimate printed or written to a spreadsheet, or every
// statement written to PDF.
class TFImprimeDecomptes final : public QWidget {
    Q_OBJECT

public:
    using TableViewer = std::function<void(const TableReport&)>;
    // (caption, proposed path, filter) -> the chosen file, empty when given up.
    using FileChooser = std::function<QString(const QString&, const QString&, const QString&)>;
    // (caption, proposed folder) -> the chosen folder, empty when given up.
    using FolderChooser = std::function<QString(const QString&, const QString&)>;

    TFImprimeDecomptes(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    ~TFImprimeDecomptes() override;
    QSize sizeHint() const override { return {1000, 680}; }

    // ---- The fields, for the tests and the main window
    QComboBox* periodField() const { return m_period; }
    QSpinBox* firstField() const { return m_first; }
    QSpinBox* lastField() const { return m_last; }
    GridDateEditor* salesFromField() const { return m_salesFrom; }
    GridDateEditor* salesToField() const { return m_salesTo; }
    QCheckBox* sacemOption() const { return m_sacem; }
    QCheckBox* directOption() const { return m_direct; }
    QCheckBox* commercialOption() const { return m_commercial; }
    QCheckBox* privateCopyOption() const { return m_privateCopy; }
    QPushButton* calculateButton() const { return m_calculate; }
    QPushButton* interruptButton() const { return m_interrupt; }
    QLabel* stepLabel() const { return m_step; }
    QLabel* elapsedLabel() const { return m_elapsed; }
    QTabWidget* pages() const { return m_pages; }
    QWidget* estimatePage() const { return m_estimatePage; }
    EstimateTree* estimate() const { return m_estimate; }
    QRadioButton* gridChoice() const { return m_gridChoice; }
    QRadioButton* groupChoice() const { return m_groupChoice; }
    QComboBox* groupField() const { return m_group; }
    QPushButton* previewButton() const { return m_preview; }
    QPushButton* printEstimateButton() const { return m_printEstimate; }
    QPushButton* exportEstimateButton() const { return m_exportEstimate; }
    QComboBox* exportAllCompanyField() const { return m_exportAllCompany; }
    QPushButton* exportAllButton() const { return m_exportAll; }
    QDateEdit* dateField() const { return m_date; }
    QLineEdit* titleField() const { return m_title; }
    QLineEdit* subtitleField() const { return m_subtitle; }
    QPlainTextEdit* messageField() const { return m_message; }
    StatementExportsPage* exportsPage() const { return m_exports; }

    void setOutput(std::unique_ptr<StatementWindowOutput> output);
    void setTableViewer(TableViewer viewer) { m_viewer = std::move(viewer); }
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

    // What the fields say now.
    CalculationRange range() const;
    StatementOptions options() const;
    StatementPrintSettings printSettings() const; // the page "Décomptes"

    // ---- The commands
    void choosePeriod(int index);
    void calculer();
    void apercu();
    void imprimerEstimation();
    void exporterEstimation();
    void exporterTousLesDecomptes();

    // A calculation or an export is running.
    bool isBusy() const { return m_busy; }

protected:
    // Closing while an operation runs stops the export and closes once the
    // operation has returned: the operation runs on this window's fields.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildRangeBox();
    QWidget* buildEstimatePage();
    QWidget* buildTextsPage();
    void commercialTicked(bool ticked);
    void setBusy(bool busy, bool interruptible = false);
    void finishOperation();
    std::optional<StatementRequest> requestOfChoice();
    // Shared out when commercial movements are ticked (the period of the range).
    const PhotocopyShare* photocopyShare();
    void restorePreferences();
    void savePreferences() const;

    Database& m_db;
    Prompter& m_prompter;

    QComboBox* m_period = nullptr;
    QSpinBox* m_first = nullptr;
    QSpinBox* m_last = nullptr;
    GridDateEditor* m_salesFrom = nullptr;
    GridDateEditor* m_salesTo = nullptr;
    QCheckBox* m_sacem = nullptr;
    QCheckBox* m_direct = nullptr;
    QCheckBox* m_commercial = nullptr;
    QCheckBox* m_privateCopy = nullptr;
    QPushButton* m_calculate = nullptr;
    QPushButton* m_interrupt = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_step = nullptr;
    QLabel* m_elapsed = nullptr;
    QTabWidget* m_pages = nullptr;

    QWidget* m_estimatePage = nullptr;
    EstimateTree* m_estimate = nullptr;
    QRadioButton* m_gridChoice = nullptr;
    QRadioButton* m_groupChoice = nullptr;
    QComboBox* m_group = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_printEstimate = nullptr;
    QPushButton* m_exportEstimate = nullptr;
    QComboBox* m_exportAllCompany = nullptr;
    QPushButton* m_exportAll = nullptr;

    QDateEdit* m_date = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_subtitle = nullptr;
    QPlainTextEdit* m_message = nullptr;
    StatementExportsPage* m_exports = nullptr;

    StatementWindowProgress m_progress;
    StatementCalculator m_calculator;
    std::unique_ptr<StatementWindowOutput> m_output;
    std::optional<PhotocopyShare> m_photocopy; // of the statement previewed last
    CalculationRange m_estimateRange; // the range the estimate was calculated on
    TableViewer m_viewer;
    FileChooser m_chooseFile;
    FolderChooser m_chooseFolder;
    bool m_busy = false;
    bool m_closeRequested = false;
};
