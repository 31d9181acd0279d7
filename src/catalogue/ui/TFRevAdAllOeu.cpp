/*
 * Builds the dialog that applies one rights holder's payout rates to works, and runs that
 * revision. The constructor lays out the holder's name and key, a grid of rate spin boxes each
 * paired with a check box, the scope radio buttons with the group combo, and a progress bar.
 * BLancerClick reads every rate and tick into a PayoutRevision::Request, runs the revision with a
 * BarProgress bound to the bar, and passes the report to m_viewReport only when the outcome is
 * Done. The group combo is filled once, at construction, after a blank first entry.
 */
#include "catalogue/ui/TFRevAdAllOeu.h"

#include "catalogue/WorkGroups.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The bar of the window, kept live while the works are revised.
class BarProgress final : public Progress {
public:
    explicit BarProgress(QProgressBar* bar) : m_bar(bar) {}
    // The step text is dropped: the bar shows only numbers.
    void setStep(const QString&) override {}
    void setProgress(qint64 value, qint64 maximum) override
    {
        // The 64-bit counts are cast to int for QProgressBar, and every call sets the maximum
        // again.
        m_bar->setMaximum(int(maximum));
        m_bar->setValue(int(value));
    }
    // Processing events without user input repaints the bar during the run while clicks and keys
    // wait.
    void keepAlive() override { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    QProgressBar* m_bar;
};

} // namespace

TFRevAdAllOeu::TFRevAdAllOeu(Database& db, Prompter& prompter, const QString& holderKey,
                             const QString& holderName, QWidget* parent)
    : QDialog(parent), m_db(db), m_prompter(prompter), m_holderKey(holderKey), m_holderName(holderName)
{
    setWindowTitle(u"Attribuer un reversement"_s);
    // Previewing is only the default; setReportViewer replaces it.
    m_viewReport = [this](const TableReport& report) {
        ReportPreview::preview(report, m_prompter, this, u"Attribuer un reversement"_s);
    };

    auto* holder = new QLabel(m_holderName + u" ("_s + m_holderKey + u")"_s, this);
    holder->setObjectName(u"LAyantDroit"_s);
    QFont bold = holder->font();
    bold.setBold(true);
    holder->setFont(bold);

    m_start = new QPushButton(u"Lancer"_s, this);
    m_start->setObjectName(u"BLancer"_s);
    // Neither button is auto-default, so Enter in a rate field presses neither Lancer nor Fermer.
    m_start->setAutoDefault(false);
    connect(m_start, &QPushButton::clicked, this, &TFRevAdAllOeu::BLancerClick);
    auto* close = new QPushButton(u"Fermer"_s, this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_bar = new QProgressBar(this);
    m_bar->setValue(0);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_bar, 1);
    buttons->addWidget(m_start);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(holder);
    layout->addWidget(buildRates());
    layout->addWidget(buildScope());
    layout->addLayout(buttons);
    loadGroups();
}

QWidget* TFRevAdAllOeu::buildRates()
{
    auto* box = new QGroupBox(u"Reversements"_s, this);
    auto* grid = new QGridLayout(box);
    const auto& fields = PayoutRevision::rateFields();
    for (int i = 0; i < PayoutRevision::kRateCount; ++i) {
        auto* tick = new QCheckBox(QString::fromUtf16(fields[size_t(i)].caption), box);
        // Each rate's object name is its column name, and its check box takes the same name after
        // "Cb".
        tick->setObjectName(u"Cb"_s + QString::fromUtf16(fields[size_t(i)].column));
        tick->setChecked(true);
        auto* rate = new QDoubleSpinBox(box);
        rate->setObjectName(QString::fromUtf16(fields[size_t(i)].column));
        rate->setRange(0, 100);
        rate->setDecimals(2);
        rate->setSuffix(u" %"_s);
        // The French locale makes the comma the decimal separator of the rate fields.
        rate->setLocale(QLocale(QLocale::French, QLocale::France));
        m_ticks[size_t(i)] = tick;
        m_rates[size_t(i)] = rate;
        // French rates on the left, foreign ones on the right.
        const int column = i < 8 ? 0 : 2;
        const int row = i < 8 ? i : i - 8;
        grid->addWidget(tick, row, column);
        grid->addWidget(rate, row, column + 1);
    }
    return box;
}

QWidget* TFRevAdAllOeu::buildScope()
{
    auto* box = new QGroupBox(u"Attribuer ces reversements..."_s, this);
    m_allWorks = new QRadioButton(u"à toutes les oeuvres du LIRADO"_s, box);
    m_groupWorks = new QRadioButton(u"seulement aux oeuvres du groupe"_s, box);
    m_allWorks->setChecked(true);
    m_group = new QComboBox(box);
    m_group->setObjectName(u"Groupe"_s);
    m_group->setEnabled(false);
    // The combo is enabled only while "seulement aux oeuvres du groupe" is checked.
    connect(m_groupWorks, &QRadioButton::toggled, m_group, &QWidget::setEnabled);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(m_groupWorks);
    groupRow->addWidget(m_group, 1);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_allWorks);
    layout->addLayout(groupRow);
    return box;
}

void TFRevAdAllOeu::loadGroups()
{
    // The blank entry has no data, so choosing it leaves the request without a group id.
    m_group->addItem(QString());
    try {
        const SqlSelect groups = workgroups::all();
        QSqlQuery q = m_db.select(groups.sql, groups.params);
        // Column 0 is the text shown and column 1 the item data later read as the group id.
        while (q.next())
            m_group->addItem(q.value(0).toString(), q.value(1));
    } catch (const DatabaseError& failure) {
        // After a failure the combo keeps the blank entry and any groups read before it.
        m_prompter.error(failure.message());
    }
}

void TFRevAdAllOeu::BLancerClick()
{
    PayoutRevision::Request request;
    request.holderKey = m_holderKey;
    request.holderName = m_holderName;
    for (int i = 0; i < PayoutRevision::kRateCount; ++i) {
        request.rates[size_t(i)] = m_rates[size_t(i)]->value();
        request.ticked[size_t(i)] = m_ticks[size_t(i)]->isChecked();
    }
    request.groupScope = m_groupWorks->isChecked();
    // With group scope on the blank entry, groupScope is true but groupId and groupName stay
    // unset; how that is handled is up to PayoutRevision.
    if (request.groupScope && m_group->currentData().isValid()) {
        request.groupId = m_group->currentData().toInt();
        request.groupName = m_group->currentText();
    }
    BarProgress progress(m_bar);
    PayoutRevision revision(m_db, m_prompter, progress);
    PayoutRevision::Outcome outcome;
    {
        WaitCursor wait;
        // Lancer is greyed out only while run is working.
        m_start->setEnabled(false);
        outcome = revision.run(request);
        m_start->setEnabled(true);
    }
    // Any outcome other than Done shows no report.
    if (outcome == PayoutRevision::Outcome::Done)
        m_viewReport(revision.report());
}
