#include "distributions/ui/TFPrepareOeuFilms.h"

#include "catalogue/WorkRecord.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/DistributionRangeFields.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFPrepareOeuFilms::TFPrepareOeuFilms(Database& db, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_company(new QComboBox(this))
    , m_first(distributionrange::numberField(this))
    , m_last(distributionrange::numberField(this))
    , m_local(new QRadioButton(u"Oeuvres locales"_s, this))
    , m_foreign(new QRadioButton(u"Oeuvres étrangères"_s, this))
    , m_all(new QRadioButton(u"Toutes nationalités"_s, this))
    , m_films(new QCheckBox(u"Voir le détail par film"_s, this))
{
    setObjectName(u"TFPrepareOeuFilms"_s);
    setWindowTitle(u"Oeuvres présentes dans des films"_s);
    try {
        for (const LookupItem& company : WorkStore(db).companies())
            m_company->addItem(company.label, company.key);
        distributionrange::showLatestPeriod(db, m_first, m_last);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    m_all->setChecked(true);

    auto* range = new QGroupBox(u"Répartitions prises en compte"_s, this);
    auto* rangeRow = new QHBoxLayout(range);
    rangeRow->addWidget(new QLabel(u"De"_s, range));
    rangeRow->addWidget(m_first);
    rangeRow->addWidget(new QLabel(u"à"_s, range));
    rangeRow->addWidget(m_last);
    rangeRow->addStretch(1);
    auto* origin = new QGroupBox(u"Origine des oeuvres"_s, this);
    auto* originColumn = new QVBoxLayout(origin);
    originColumn->addWidget(m_local);
    originColumn->addWidget(m_foreign);
    originColumn->addWidget(m_all);
    auto* start = new QPushButton(u"Démarrer"_s, this);
    connect(start, &QPushButton::clicked, this, &TFPrepareOeuFilms::demarrer);

    auto* form = new QFormLayout;
    form->addRow(u"Société"_s, m_company);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(range);
    layout->addWidget(origin);
    layout->addWidget(m_films);
    layout->addWidget(start, 0, Qt::AlignRight);
}

WorksByRevenue::Request TFPrepareOeuFilms::request() const
{
    WorksByRevenue::Request r;
    r.company = m_company->currentData().toInt();
    r.firstOrigin = m_first->value();
    r.lastOrigin = m_last->value();
    r.origin = m_local->isChecked()     ? WorksByRevenue::Origin::Local
        : m_foreign->isChecked()        ? WorksByRevenue::Origin::Foreign
                                        : WorksByRevenue::Origin::All;
    r.withFilms = m_films->isChecked();
    return r;
}

void TFPrepareOeuFilms::demarrer()
{
    const WorksByRevenue::Request r = request();
    QList<WorksByRevenue::Row> rows;
    try {
        WaitCursor wait;
        rows = WorksByRevenue(m_db).rows(r);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    ReportPreview::preview(WorksByRevenue::report(rows, r), m_prompter, this);
}
