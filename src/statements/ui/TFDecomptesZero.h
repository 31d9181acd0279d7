#pragma once

#include "core/report/Report.h"

#include <QWidget>
#include <functional>

class Database;
class Prompter;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Décomptes à zéro": the letters to the rights holders of a company who
// earned nothing over a range of distributions, previewed and printed.
class TFDecomptesZero final : public QWidget {
    Q_OBJECT

public:
    // How the letters are shown (the print preview unless set).
    using ReportViewer = std::function<void(const Report&)>;

    TFDecomptesZero(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {520, 360}; }

    QComboBox* companyField() const { return m_company; }
    QSpinBox* firstField() const { return m_first; }
    QSpinBox* lastField() const { return m_last; }
    QLineEdit* nameField() const { return m_name; }
    QRadioButton* allRightsChoice() const { return m_all; }
    QRadioButton* sacemChoice() const { return m_sacem; }
    QRadioButton* directChoice() const { return m_direct; }
    QCheckBox* titlesField() const { return m_titles; }
    QPushButton* previewButton() const { return m_preview; }
    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

    // "Aperçu".
    void apercu();

private:
    Database& m_db;
    Prompter& m_prompter;
    QComboBox* m_company;
    QSpinBox* m_first;
    QSpinBox* m_last;
    QLineEdit* m_name;
    QRadioButton* m_all;
    QRadioButton* m_sacem;
    QRadioButton* m_direct;
    QCheckBox* m_titles;
    QPushButton* m_preview;
    ReportViewer m_viewer;
};
