#pragma once

#include "core/report/TableReport.h"

#include <QWidget>
#include <functional>

class Database;
class Prompter;
class QComboBox;
class QPushButton;
class QRadioButton;

// "Recettes par oeuvre et par période": the works of a company, of a group or
// every work, then "OK" previews what each collected per distribution.
class TFRecetteOeuPeriode final : public QWidget {
    Q_OBJECT

public:
    // How the listing is shown (the print preview of the printed report
    // unless set).
    using ReportViewer = std::function<void(const TableReport&)>;

    TFRecetteOeuPeriode(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    QRadioButton* companyChoice() const { return m_byCompany; }
    QRadioButton* groupChoice() const { return m_byGroup; }
    QRadioButton* allChoice() const { return m_all; }
    QComboBox* companyList() const { return m_companies; }
    QComboBox* groupList() const { return m_groups; }
    QPushButton* okButton() const { return m_ok; }
    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

    // "OK".
    void ok();

private:
    void followChoice();

    Database& m_db;
    Prompter& m_prompter;
    QRadioButton* m_byCompany;
    QRadioButton* m_byGroup;
    QRadioButton* m_all;
    QComboBox* m_companies;
    QComboBox* m_groups;
    QPushButton* m_ok;
    ReportViewer m_viewer;
};
