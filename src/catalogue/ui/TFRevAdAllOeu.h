#pragma once

#include "catalogue/PayoutRevision.h"

#include <QDialog>
#include <array>
#include <functional>

class Database;
class Prompter;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Attribuer un reversement": the 15 rates of one rights holder, each with
// its check box, and the works they go to (all, or one group's). The
// revision is PayoutRevision's; its log is previewed at the end.
class TFRevAdAllOeu : public QDialog {
    Q_OBJECT

public:
    using ReportViewer = std::function<void(const TableReport&)>;

    TFRevAdAllOeu(Database& db, Prompter& prompter, const QString& holderKey, const QString& holderName,
                  QWidget* parent = nullptr);

    // The print preview by default; tests look at the report instead.
    void setReportViewer(ReportViewer viewer) { m_viewReport = std::move(viewer); }

    // "Lancer"
    void BLancerClick();

    QDoubleSpinBox* rate(int index) const { return m_rates.at(size_t(index)); }
    QCheckBox* tick(int index) const { return m_ticks.at(size_t(index)); }
    QRadioButton* allWorks() const { return m_allWorks; }
    QRadioButton* groupWorks() const { return m_groupWorks; }
    QComboBox* group() const { return m_group; }
    QPushButton* BLancer() const { return m_start; }

private:
    QWidget* buildRates();
    QWidget* buildScope();
    void loadGroups();

    Database& m_db;
    Prompter& m_prompter;
    QString m_holderKey;
    QString m_holderName;
    ReportViewer m_viewReport;
    std::array<QDoubleSpinBox*, PayoutRevision::kRateCount> m_rates{};
    std::array<QCheckBox*, PayoutRevision::kRateCount> m_ticks{};
    QRadioButton* m_allWorks = nullptr;
    QRadioButton* m_groupWorks = nullptr;
    QComboBox* m_group = nullptr;
    QPushButton* m_start = nullptr;
    QProgressBar* m_bar = nullptr;
};
