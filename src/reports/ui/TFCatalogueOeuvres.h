#pragma once

#include "core/report/TableReport.h"

#include <QWidget>
#include <functional>

class Database;
class Prompter;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

// "Catalogue des oeuvres": a company, an order and what to show of the
// shares, then "OK" previews the catalogue.
class TFCatalogueOeuvres final : public QWidget {
    Q_OBJECT

public:
    // How the catalogue is shown (the print preview unless set).
    using ReportViewer = std::function<void(const TableReport&)>;

    TFCatalogueOeuvres(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    QComboBox* companyList() const { return m_companies; }
    QRadioButton* byCocv() const { return m_byCocv; }
    QRadioButton* byCotage() const { return m_byCotage; }
    QRadioButton* byTitle() const { return m_byTitle; }
    QCheckBox* holdersOption() const { return m_holders; }
    QCheckBox* sacemSharesOption() const { return m_sacemShares; }
    QCheckBox* commercialSharesOption() const { return m_commercialShares; }
    QPushButton* okButton() const { return m_ok; }
    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

    // "OK": reads and shows the catalogue.
    void ok();

private:
    void followHolders();

    Database& m_db;
    Prompter& m_prompter;
    QComboBox* m_companies;
    QRadioButton* m_byCocv;
    QRadioButton* m_byCotage;
    QRadioButton* m_byTitle;
    QCheckBox* m_holders;
    QCheckBox* m_sacemShares;
    QCheckBox* m_commercialShares;
    QPushButton* m_ok;
    ReportViewer m_viewer;
};
