#pragma once

#include "core/report/TableReport.h"

#include <QWidget>
#include <functional>

class Database;
class Prompter;
class QCheckBox;
class QPushButton;
class QSpinBox;

// "Analyse de la copie privée": under its warning, the distributions of
// origin and "Voir tous les droits", then "OK" previews the analysis with
// the missing amounts in red.
class TFAnalyseCopiePrivee final : public QWidget {
    Q_OBJECT

public:
    // How the listing is shown (the print preview, "Manque" in red, unless set).
    using ReportViewer = std::function<void(const TableReport&)>;

    TFAnalyseCopiePrivee(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    QSpinBox* firstField() const { return m_first; }
    QSpinBox* lastField() const { return m_last; }
    QCheckBox* allOption() const { return m_all; }
    QPushButton* okButton() const { return m_ok; }
    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

    // "OK": runs and shows the analysis.
    void ok();

private:
    Database& m_db;
    Prompter& m_prompter;
    QSpinBox* m_first;
    QSpinBox* m_last;
    QCheckBox* m_all;
    QPushButton* m_ok;
    ReportViewer m_viewer;
};
