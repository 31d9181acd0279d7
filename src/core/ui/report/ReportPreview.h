#pragma once

#include "core/report/Report.h"
#include "core/report/TableReport.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class Prompter;
class QAction;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// The print preview of a report, from which it is printed (A4, the report's
// orientation) or exported to PDF; a listing can also go to a spreadsheet or
// a web page.
class ReportPreview : public QObject {
    Q_OBJECT

public:
    // Asks where to save: (caption, proposed path, filter) -> chosen path,
    // empty when the user gives up.
    using FileChooser = std::function<QString(const QString&, const QString&, const QString&)>;

    ReportPreview(Report report, Prompter& prompter, QWidget* parent = nullptr, const QString& windowTitle = {});
    ReportPreview(const TableReport& table, Prompter& prompter, QWidget* parent = nullptr,
                  const QString& windowTitle = {});
    ~ReportPreview() override;

    // Shows the preview until the user closes it.
    int exec();
    static void preview(const Report& report, Prompter& prompter, QWidget* parent = nullptr,
                        const QString& windowTitle = {});
    static void preview(const TableReport& table, Prompter& prompter, QWidget* parent = nullptr,
                        const QString& windowTitle = {});

    QPrintPreviewDialog* dialog() const { return m_dialog.get(); }
    QAction* exportPdfAction() const { return m_pdfAction; }
    QAction* exportXlsxAction() const { return m_xlsxAction; }  // nullptr unless tabular
    QAction* exportHtmlAction() const { return m_htmlAction; }  // nullptr unless tabular
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // The exports behind the actions, once the file is chosen; failures are
    // told through the prompter.
    bool exportPdf(const QString& path);
    bool exportXlsx(const QString& path);
    bool exportHtml(const QString& path);

private:
    void build(const QString& windowTitle);
    void exportTo(const QString& caption, const QString& extension, const QString& filter,
                  bool (ReportPreview::*write)(const QString&));
    void paint(QPrinter* printer);

    Report m_report;
    std::optional<TableReport> m_table;
    Prompter& m_prompter;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPrintPreviewDialog> m_dialog;
    QAction* m_pdfAction = nullptr;
    QAction* m_xlsxAction = nullptr;
    QAction* m_htmlAction = nullptr;
    FileChooser m_chooseFile;
};
