/*
 * Builds the "Rentabilité des oeuvres" window: a distribution range in two number fields and a
 * company or work group, then ok() shows what its works collected. The constructor sets up the
 * layout, then fillChoices() puts in the latest period and fills both lists, and followChoice()
 * enables only the list of the checked choice. ok() checks that a list item is chosen and that the
 * range is in order before computing rows and building the report under a wait cursor. The listing
 * goes to the viewer when one is set, else to the print preview.
 */
#include "reports/ui/TFRentabiliteOeuvres.h"

#include "catalogue/WorkGroups.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/settings/SettingsLookups.h"
#include "core/ui/DistributionRangeFields.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "reports/WorkProfitability.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFRentabiliteOeuvres::TFRentabiliteOeuvres(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_first(distributionrange::numberField(this))
    , m_last(distributionrange::numberField(this))
    , m_byCompany(new QRadioButton(u"Société"_s, this))
    , m_byGroup(new QRadioButton(u"Groupe"_s, this))
    , m_companies(new QComboBox(this))
    , m_groups(new QComboBox(this))
    , m_ok(new QPushButton(u"OK"_s, this))
{
    setWindowTitle(u"Rentabilité des oeuvres"_s);

    auto* range = new QHBoxLayout;
    range->addWidget(m_first);
    range->addWidget(new QLabel(u"à"_s, this));
    range->addWidget(m_last);
    range->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(u"Répartitions"_s, range);

    auto* scope = new QGroupBox(u"Pour ..."_s, this);
    auto* choices = new QGridLayout(scope);
    choices->addWidget(m_byCompany, 0, 0);
    choices->addWidget(m_companies, 0, 1);
    choices->addWidget(m_byGroup, 1, 0);
    choices->addWidget(m_groups, 1, 1);
    choices->setColumnStretch(1, 1);
    m_companies->setMinimumContentsLength(30);
    m_groups->setMinimumContentsLength(30);

    auto* cancel = new QPushButton(u"Annuler"_s, this);
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(scope);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Only two choices exist here, so a company or a group is always required; there is no "all
    // works" option.
    connect(m_byCompany, &QRadioButton::toggled, this, &TFRentabiliteOeuvres::followChoice);
    connect(m_byGroup, &QRadioButton::toggled, this, &TFRentabiliteOeuvres::followChoice);
    connect(m_ok, &QPushButton::clicked, this, &TFRentabiliteOeuvres::ok);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // Set before fillChoices so the last field still shows 999 when showLatestPeriod throws and
    // skips the second setValue.
    m_last->setValue(999);
    fillChoices();
    m_byCompany->setChecked(true);
    followChoice();
    resize(520, 260);
}

void TFRentabiliteOeuvres::fillChoices()
{
    try {
        // Whatever this puts in the last field is replaced by 999 on the next line, so the range
        // runs from the shown first distribution up to 999.
        distributionrange::showLatestPeriod(m_db, m_first, m_last);
        m_last->setValue(999);
        for (const LookupItem& company : settingslookups::companies(m_db))
            m_companies->addItem(company.label, company.key);
        const SqlSelect groups = workgroups::all();
        // Column 0 of the work-group query is the shown name and column 1 the item data.
        QSqlQuery q = m_db.select(groups.sql, groups.params);
        while (q.next())
            m_groups->addItem(q.value(0).toString(), q.value(1));
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
}

void TFRentabiliteOeuvres::followChoice()
{
    m_companies->setEnabled(m_byCompany->isChecked());
    m_groups->setEnabled(m_byGroup->isChecked());
}

void TFRentabiliteOeuvres::ok()
{
    using workprofitability::Selection;
    const bool byCompany = m_byCompany->isChecked();
    QComboBox* list = byCompany ? m_companies : m_groups;
    // An empty list for the checked choice stops the action with a message and moves the focus to
    // that list.
    if (list->currentIndex() < 0) {
        m_prompter.error(byCompany ? u"Choisissez une société."_s : u"Choisissez un groupe d'oeuvres."_s);
        list->setFocus();
        return;
    }
    const int first = m_first->value();
    const int last = m_last->value();
    // Equal ends are accepted: 5 to 5 asks for a single distribution, while 7 to 5 is refused and
    // the focus moves to the first field.
    if (first > last) {
        m_prompter.error(u"La première répartition doit précéder la dernière."_s);
        m_first->setFocus();
        return;
    }
    // Built only after both checks pass; the id is the current item's data as an int.
    const Selection selection{byCompany ? Selection::Kind::Company : Selection::Kind::Group,
                              list->currentData().toInt()};
    TableReport listing;
    try {
        WaitCursor wait;
        const QList<workprofitability::Row> rows = workprofitability::compute(m_db, selection, first, last);
        // The report heading comes from workprofitability::title and the same range is passed
        // along for display.
        listing = workprofitability::report(rows, workprofitability::title(m_db, selection), first, last);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    // No spreadsheet output here: the viewer if set, else the print preview.
    if (m_viewer)
        m_viewer(listing);
    else
        ReportPreview::preview(listing, m_prompter, this, windowTitle());
}
