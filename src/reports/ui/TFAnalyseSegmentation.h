#pragma once

#include "core/report/TableReport.h"

#include <QWidget>
#include <functional>

class Database;
class Prompter;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

// "Analyse des oeuvres par période et par provenance": a range of
// distributions and, when ticked, a group of works; "OK" previews what each
// work collected in France and abroad per pair of distributions.
class TFAnalyseSegmentation final : public QWidget {
    Q_OBJECT

public:
    using ReportViewer = std::function<void(const TableReport&)>;

    TFAnalyseSegmentation(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    QSpinBox* firstField() const { return m_first; }
    QSpinBox* lastField() const { return m_last; }
    QCheckBox* groupChoice() const { return m_byGroup; }
    QComboBox* groupList() const { return m_groups; }
    QPushButton* okButton() const { return m_ok; }
    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

    // "OK".
    void ok();

private:
    Database& m_db;
    Prompter& m_prompter;
    QSpinBox* m_first;
    QSpinBox* m_last;
    QCheckBox* m_byGroup;
    QComboBox* m_groups;
    QPushButton* m_ok;
    ReportViewer m_viewer;
};
