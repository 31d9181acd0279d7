#pragma once

#include "core/report/TableReport.h"

#include <QWidget>
#include <functional>
#include <optional>

class Database;
class Prompter;
class QComboBox;
class QPushButton;
namespace accountbalance {
struct Balance;
}

// "Balance": the balance of the accounts for a period, previewed or written
// to a spreadsheet. It reads the last statement calculation.
class TFImprimeBalance final : public QWidget {
    Q_OBJECT

public:
    using TableViewer = std::function<void(const TableReport&)>;
    // (caption, proposed path, filter) -> the chosen path, empty when given up.
    using FileChooser = std::function<QString(const QString&, const QString&, const QString&)>;

    TFImprimeBalance(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {520, 220}; }

    QComboBox* periodChoice() const { return m_periods; }
    QPushButton* previewButton() const { return m_preview; }
    QPushButton* exportButton() const { return m_export; }
    void setTableViewer(TableViewer viewer) { m_viewer = std::move(viewer); }
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // "Aperçu".
    void apercu();
    // "Export Excel".
    void exporterExcel();

private:
    std::optional<accountbalance::Balance> computeBalance();

    Database& m_db;
    Prompter& m_prompter;
    QComboBox* m_periods;
    QPushButton* m_preview;
    QPushButton* m_export;
    TableViewer m_viewer;
    FileChooser m_chooseFile;
};
