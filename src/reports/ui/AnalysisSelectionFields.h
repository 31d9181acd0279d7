#pragma once

#include "reports/AnalysisSelection.h"

#include <QWidget>
#include <optional>

class Database;
class Prompter;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The inputs the hit parade and the rights per account share: "Oeuvres
// concernées", "Types de droits" with its "Rubrique", "Provenance" and the
// "Répartitions" range. The account and the origin can be left out.
class AnalysisSelectionFields final : public QWidget {
    Q_OBJECT

public:
    struct Parts {
        bool account = true;
        bool origin = true;
    };
    // Fills the lists and the range (latest period to 999); a database
    // failure is told through the prompter.
    AnalysisSelectionFields(Database& db, Prompter& prompter, Parts parts, QWidget* parent = nullptr);

    analysis::Selection selection() const;
    // The selection when it can run; otherwise tells why, puts the focus
    // on the field to mend and gives nothing.
    std::optional<analysis::Selection> checkedSelection(Prompter& prompter);

    QRadioButton* companyChoice() const { return m_byCompany; }
    QRadioButton* groupChoice() const { return m_byGroup; }
    QRadioButton* allChoice() const { return m_all; }
    QRadioButton* accountChoice() const { return m_byAccount; }
    QComboBox* companyList() const { return m_companies; }
    QComboBox* groupList() const { return m_groups; }
    QLineEdit* accountField() const { return m_account; }
    QComboBox* typeList() const { return m_types; }
    QComboBox* headingList() const { return m_headings; }
    QComboBox* originList() const { return m_origins; }
    QSpinBox* firstField() const { return m_first; }
    QSpinBox* lastField() const { return m_last; }

private:
    void followChoices();

    QRadioButton* m_byCompany;
    QRadioButton* m_byGroup;
    QRadioButton* m_all;
    QRadioButton* m_byAccount;
    QComboBox* m_companies;
    QComboBox* m_groups;
    QLineEdit* m_account;
    QComboBox* m_types;
    QComboBox* m_headings;
    QComboBox* m_origins;
    QSpinBox* m_first;
    QSpinBox* m_last;
};
