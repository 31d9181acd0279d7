/*
 * Builds the "Recettes par oeuvre et par période" window and shows what the chosen works
 * collected. The constructor fills a company list and a group list from the database, and three
 * radio buttons pick a company, a group or every work. followChoice() keeps only the list of the
 * checked choice enabled. ok() turns the choice into a revenue::Selection, computes rows and the
 * scope text under a wait cursor, then builds a report for the viewer or a printed report for the
 * preview.
 */
#include "reports/ui/TFRecetteOeuPeriode.h"

#include "catalogue/WorkGroups.h"
#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/settings/SettingsLookups.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "reports/RevenueByWork.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFRecetteOeuPeriode::TFRecetteOeuPeriode(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_byCompany(new QRadioButton(u"Société"_s, this))
    , m_byGroup(new QRadioButton(u"Groupe"_s, this))
    , m_all(new QRadioButton(u"Toutes"_s, this))
    , m_companies(new QComboBox(this))
    , m_groups(new QComboBox(this))
    , m_ok(new QPushButton(u"OK"_s, this))
{
    setWindowTitle(u"Recettes par oeuvre et par période"_s);

    auto* works = new QGroupBox(u"Oeuvres"_s, this);
    auto* choices = new QGridLayout(works);
    choices->addWidget(m_byCompany, 0, 0);
    choices->addWidget(m_companies, 0, 1);
    choices->addWidget(m_byGroup, 1, 0);
    choices->addWidget(m_groups, 1, 1);
    choices->addWidget(m_all, 2, 0);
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
    layout->addWidget(works);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // toggled fires for the button being unchecked and the one being checked, so followChoice runs
    // twice per switch; it reads the current states, so the result is the same.
    for (QRadioButton* choice : {m_byCompany, m_byGroup, m_all})
        connect(choice, &QRadioButton::toggled, this, &TFRecetteOeuPeriode::followChoice);
    connect(m_ok, &QPushButton::clicked, this, &TFRecetteOeuPeriode::ok);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    try {
        // Each item shows the label and keeps the company key as item data, which ok() converts to
        // an int.
        for (const LookupItem& company : settingslookups::companies(m_db))
            m_companies->addItem(company.label, company.key);
        const SqlSelect groups = workgroups::all();
        // Column 0 of the work-group query is the shown name and column 1 the value stored as item
        // data.
        QSqlQuery q = m_db.select(groups.sql, groups.params);
        while (q.next())
            m_groups->addItem(q.value(0).toString(), q.value(1));
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    m_byCompany->setChecked(true);
    // Called directly so the lists' enabled state is set from the checked button as the window
    // opens.
    followChoice();
    resize(480, 220);
}

void TFRecetteOeuPeriode::followChoice()
{
    // With "Toutes" checked both lists are disabled.
    m_companies->setEnabled(m_byCompany->isChecked());
    m_groups->setEnabled(m_byGroup->isChecked());
}

void TFRecetteOeuPeriode::ok()
{
    using revenue::Selection;
    // When "Toutes" is checked it stays default-constructed, and that is the selection compute and
    // scopeText receive for every work.
    Selection selection;
    if (!m_all->isChecked()) {
        const bool byCompany = m_byCompany->isChecked();
        QComboBox* list = byCompany ? m_companies : m_groups;
        // An empty list for the checked choice stops the action with a message and puts the focus
        // on that list.
        if (list->currentIndex() < 0) {
            m_prompter.error(byCompany ? u"Choisissez une société."_s : u"Choisissez un groupe d'oeuvres."_s);
            list->setFocus();
            return;
        }
        // The kind follows the checked button and the id is the current item's data; for example,
        // company key 12 gives Kind::Company with 12.
        selection = {byCompany ? Selection::Kind::Company : Selection::Kind::Group, list->currentData().toInt()};
    }
    QList<revenue::Row> rows;
    QString scope;
    try {
        WaitCursor wait;
        rows = revenue::compute(m_db, selection);
        // The scope text reads the database too, so it is built inside the try with the rows.
        scope = revenue::scopeText(m_db, selection);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    // A set viewer receives revenue::report, while the print preview gets the separate
    // revenue::printed layout of the same rows and scope.
    if (m_viewer)
        m_viewer(revenue::report(rows, scope));
    else
        ReportPreview::preview(revenue::printed(rows, scope), m_prompter, this, windowTitle());
}
