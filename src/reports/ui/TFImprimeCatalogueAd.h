#pragma once

#include "core/report/TableReport.h"

#include <QWidget>
#include <functional>

class Database;
class Prompter;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Catalogues d'ayants droit": the start of the holders' names, the order of
// their works and the shares to detail, then "OK" previews the catalogues.
class TFImprimeCatalogueAd final : public QWidget {
    Q_OBJECT

public:
    // How the catalogues are shown (the print preview unless set).
    using ReportViewer = std::function<void(const TableReport&)>;

    TFImprimeCatalogueAd(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_name; }
    QRadioButton* byCocv() const { return m_byCocv; }
    QRadioButton* byTitle() const { return m_byTitle; }
    QCheckBox* copublishersOption() const { return m_copublishers; }
    QCheckBox* subpublishersOption() const { return m_subpublishers; }
    QCheckBox* commercialOption() const { return m_commercial; }
    QPushButton* okButton() const { return m_ok; }
    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

    // "OK": reads and shows the catalogues.
    void ok();

private:
    Database& m_db;
    Prompter& m_prompter;
    QLineEdit* m_name;
    QRadioButton* m_byCocv;
    QRadioButton* m_byTitle;
    QCheckBox* m_copublishers;
    QCheckBox* m_subpublishers;
    QCheckBox* m_commercial;
    QPushButton* m_ok;
    ReportViewer m_viewer;
};
