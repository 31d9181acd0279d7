#pragma once

#include "core/report/TableReport.h"

#include <QWidget>
#include <functional>

class Database;
class Prompter;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Rentabilité des oeuvres": a range of distributions, a company or a group
// of works, then "OK" previews what each of its works collected.
class TFRentabiliteOeuvres final : public QWidget {
    Q_OBJECT

public:
    // How the listing is shown (the print preview unless set).
    using ReportViewer = std::function<void(const TableReport&)>;

    TFRentabiliteOeuvres(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    QSpinBox* firstField() const { return m_first; }
    QSpinBox* lastField() const { return m_last; }
    QRadioButton* companyChoice() const { return m_byCompany; }
    QRadioButton* groupChoice() const { return m_byGroup; }
    QComboBox* companyList() const { return m_companies; }
    QComboBox* groupList() const { return m_groups; }
    QPushButton* okButton() const { return m_ok; }
    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

    // "OK": computes and shows the listing.
    void ok();

private:
    void fillChoices();
    void followChoice();

    Database& m_db;
    Prompter& m_prompter;
    QSpinBox* m_first;
    QSpinBox* m_last;
    QRadioButton* m_byCompany;
    QRadioButton* m_byGroup;
    QComboBox* m_companies;
    QComboBox* m_groups;
    QPushButton* m_ok;
    ReportViewer m_viewer;
};
