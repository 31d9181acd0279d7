#include "catalogue/ui/TFrechercheOePerdues.h"

#include "catalogue/LostWorks.h"
#include "catalogue/RevenueCheckReports.h"
#include "catalogue/ui/CatalogueNavigator.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/ui/DistributionRangeFields.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The bar under the buttons, kept live while the works are created.
class BarProgress final : public Progress {
public:
    explicit BarProgress(QProgressBar* bar) : m_bar(bar) {}
    void setStep(const QString&) override {}
    void setProgress(qint64 value, qint64 maximum) override
    {
        m_bar->setMaximum(int(maximum));
        m_bar->setValue(int(value));
    }
    void keepAlive() override { QCoreApplication::processEvents(); }

private:
    QProgressBar* m_bar;
};

} // namespace

TFrechercheOePerdues::TFrechercheOePerdues(Database& db, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_first(distributionrange::numberField(this))
    , m_last(distributionrange::numberField(this))
    , m_bar(new QProgressBar(this))
{
    setObjectName(u"TFrechercheOePerdues"_s);
    setWindowTitle(u"Recherche des oeuvres perdues"_s);
    try {
        distributionrange::showLatestPeriod(m_db, m_first, m_last);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    auto* show = new QPushButton(u"Visualiser"_s, this);
    auto* create = new QPushButton(u"Créer les oeuvres perdues"_s, this);
    connect(show, &QPushButton::clicked, this, &TFrechercheOePerdues::visualiser);
    connect(create, &QPushButton::clicked, this, &TFrechercheOePerdues::creer);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(u"Répartitions"_s, this));
    range->addWidget(m_first);
    range->addWidget(new QLabel(u"à"_s, this));
    range->addWidget(m_last);
    range->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(show);
    buttons->addWidget(create);
    m_bar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(buttons);
    layout->addWidget(m_bar);
}

void TFrechercheOePerdues::visualiser()
{
    try {
        QList<LostWorks::Candidate> candidates;
        {
            WaitCursor wait;
            candidates = LostWorks(m_db).find(m_first->value(), m_last->value());
        }
        ReportPreview::preview(revenuecheckreports::lostWorks(candidates, m_first->value(), m_last->value()),
                               m_prompter, this);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}

int TFrechercheOePerdues::creer()
{
    int created = 0;
    try {
        WaitCursor wait;
        BarProgress progress(m_bar);
        created = LostWorks(m_db).create(m_first->value(), m_last->value(), progress);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return 0;
    }
    if (created > 0) {
        if (const auto& refresh = CatalogueNavigator::instance().refreshWorkLists)
            refresh();
    }
    m_prompter.inform(QString::number(created) + u" oeuvre(s) créée(s)."_s);
    return created;
}
