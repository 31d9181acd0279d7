/*
 * Builds the selection form that the hit parade and the rights per account share: which works
 * (company, group, all or account), the rights type with its heading, the origin and the range of
 * distributions. The constructor lays out the widgets, fills the lists from the database and
 * connects the four radio buttons and the type list to followChoices, which enables only the
 * inputs the current choice uses. selection() reads the widgets as they stand into an
 * analysis::Selection. checkedSelection() adds the checks that stop a run and puts the focus on
 * the field at fault.
 */
#include "reports/ui/AnalysisSelectionFields.h"

#include "catalogue/WorkGroups.h"
#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/settings/SettingsLookups.h"
#include "core/ui/DistributionRangeFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace analysis;

AnalysisSelectionFields::AnalysisSelectionFields(Database& db, Prompter& prompter, Parts parts, QWidget* parent)
    : QWidget(parent)
    , m_byCompany(new QRadioButton(u"Société"_s, this))
    , m_byGroup(new QRadioButton(u"Groupe"_s, this))
    , m_all(new QRadioButton(u"Toutes"_s, this))
    , m_byAccount(new QRadioButton(u"Compte"_s, this))
    , m_companies(new QComboBox(this))
    , m_groups(new QComboBox(this))
    , m_account(new QLineEdit(this))
    , m_types(new QComboBox(this))
    , m_headings(new QComboBox(this))
    , m_origins(new QComboBox(this))
    , m_first(distributionrange::numberField(this))
    , m_last(distributionrange::numberField(this))
{
    auto* works = new QGroupBox(u"Oeuvres concernées"_s, this);
    auto* choices = new QGridLayout(works);
    choices->addWidget(m_byCompany, 0, 0);
    choices->addWidget(m_companies, 0, 1);
    choices->addWidget(m_byGroup, 1, 0);
    choices->addWidget(m_groups, 1, 1);
    choices->addWidget(m_all, 2, 0);
    choices->addWidget(m_byAccount, 3, 0);
    choices->addWidget(m_account, 3, 1);
    choices->setColumnStretch(1, 1);
    // The account choice and its field are hidden, not removed, so selection() can still read
    // them; the choice stays unchecked because only m_all is checked at the end.
    m_byAccount->setVisible(parts.account);
    m_account->setVisible(parts.account);
    // Six characters at most; selection() trims the text when it reads it.
    m_account->setMaxLength(6);
    m_account->setToolTip(u"Les six caractères du compte Sacem"_s);
    m_companies->setMinimumContentsLength(30);
    m_groups->setMinimumContentsLength(30);

    // Each item keeps the type's number as its data, which selection() casts back to RightsType;
    // the items follow the enum from 0 to kRightsTypeCount - 1.
    for (int type = 0; type < kRightsTypeCount; ++type)
        m_types->addItem(typeLabel(RightsType(type)), type);
    for (Origin origin : {Origin::All, Origin::France, Origin::Abroad})
        m_origins->addItem(originLabel(origin), int(origin));

    auto* range = new QHBoxLayout;
    range->addWidget(m_first);
    range->addWidget(new QLabel(u"à"_s, this));
    range->addWidget(m_last);
    range->addStretch(1);

    auto* form = new QFormLayout;
    form->addRow(u"Types de droits"_s, m_types);
    form->addRow(u"Rubrique"_s, m_headings);
    // Without the origin part the list is hidden but keeps its items and stays on its first one,
    // Origin::All, so selection() then gives All.
    if (parts.origin)
        form->addRow(u"Provenance"_s, m_origins);
    else
        m_origins->hide();
    form->addRow(u"Répartitions"_s, range);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(works);
    layout->addLayout(form);

    for (QRadioButton* choice : {m_byCompany, m_byGroup, m_all, m_byAccount})
        connect(choice, &QRadioButton::toggled, this, &AnalysisSelectionFields::followChoices);
    connect(m_types, &QComboBox::currentIndexChanged, this, &AnalysisSelectionFields::followChoices);

    // Set before the try so the last field reads 999 even if showLatestPeriod throws, and set
    // again after it because that call is handed the last field too.
    m_last->setValue(999);
    try {
        distributionrange::showLatestPeriod(db, m_first, m_last);
        m_last->setValue(999);
        for (const LookupItem& company : settingslookups::companies(db))
            m_companies->addItem(company.label, company.key);
        // Each group row gives the name shown in column 0 and the key in column 1; the key becomes
        // the item data that selection() reads as the id.
        const SqlSelect groups = workgroups::all();
        QSqlQuery q = db.select(groups.sql, groups.params);
        while (q.next())
            m_groups->addItem(q.value(0).toString(), q.value(1));
        q.finish();
        for (const Heading& heading : headings(db))
            m_headings->addItem(heading.scode + u' ' + heading.nom, heading.scode);
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
    }
    // With no heading chosen, selection() gives an empty heading code until one is picked.
    m_headings->setCurrentIndex(-1);
    // Checking "Toutes" before followChoices leaves the company, group and account inputs disabled
    // at the start.
    m_all->setChecked(true);
    followChoices();
}

void AnalysisSelectionFields::followChoices()
{
    m_companies->setEnabled(m_byCompany->isChecked());
    m_groups->setEnabled(m_byGroup->isChecked());
    m_account->setEnabled(m_byAccount->isChecked());
    // The heading list is usable only for the heading type, which is read from the type item's
    // data.
    m_headings->setEnabled(m_types->currentData().toInt() == int(RightsType::Heading));
}

std::optional<Selection> AnalysisSelectionFields::checkedSelection(Prompter& prompter)
{
    const Selection s = selection();
    // refuse returns std::nullopt, so each failed check can return it straight from
    // checkedSelection.
    const auto refuse = [&prompter](const QString& message, QWidget* field) {
        prompter.error(message);
        field->setFocus();
        return std::nullopt;
    };
    // An empty company list (current index -1) leaves nothing to run on; the group check below
    // works the same way.
    if (s.scope == WorkScope::Company && m_companies->currentIndex() < 0)
        return refuse(u"Choisissez une société."_s, m_companies);
    if (s.scope == WorkScope::Group && m_groups->currentIndex() < 0)
        return refuse(u"Choisissez un groupe d'oeuvres."_s, m_groups);
    // refusal() gives the reason the type and heading cannot run, empty when there is none; the
    // focus then goes to the heading list.
    const QString refused = refusal(s);
    if (!refused.isEmpty())
        return refuse(refused, m_headings);
    // Equal numbers pass: first 5 and last 5 make a range of one distribution.
    if (s.first > s.last)
        return refuse(u"La première répartition doit précéder la dernière."_s, m_first);
    return s;
}

Selection AnalysisSelectionFields::selection() const
{
    // For "Toutes" none of the three branches below runs, so scope, id and account keep the
    // defaults of Selection.
    Selection s;
    if (m_byCompany->isChecked()) {
        s.scope = WorkScope::Company;
        s.id = m_companies->currentData().toInt();
    } else if (m_byGroup->isChecked()) {
        s.scope = WorkScope::Group;
        s.id = m_groups->currentData().toInt();
    } else if (m_byAccount->isChecked()) {
        s.scope = WorkScope::Account;
        s.account = m_account->text().trimmed();
    }
    s.type = RightsType(m_types->currentData().toInt());
    // The heading is read only for the heading type; for any other type it keeps its default even
    // when the list shows one.
    if (s.type == RightsType::Heading)
        s.heading = m_headings->currentData().toString();
    // The origin is read even when its list is hidden, where it stays on its first item, All.
    s.origin = Origin(m_origins->currentData().toInt());
    s.first = m_first->value();
    s.last = m_last->value();
    return s;
}
