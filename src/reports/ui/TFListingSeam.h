#pragma once

#include "core/report/TableReport.h"

#include <QWidget>
#include <functional>

class Database;
class Prompter;
class QComboBox;
class QPushButton;

// "Listing SEAM": a period, then "OK" previews each author's part of the
// period's SEAM amount.
class TFListingSeam final : public QWidget {
    Q_OBJECT

public:
    // How the listing is shown (the print preview unless set).
    using ReportViewer = std::function<void(const TableReport&)>;

    TFListingSeam(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    QComboBox* periodList() const { return m_periods; }
    QPushButton* okButton() const { return m_ok; }
    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

    // "OK": computes and shows the listing of the chosen period.
    void ok();

private:
    Database& m_db;
    Prompter& m_prompter;
    QComboBox* m_periods;
    QPushButton* m_ok;
    ReportViewer m_viewer;
};
