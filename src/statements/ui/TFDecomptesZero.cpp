/*
 * Gathers the criteria for the letters about zero-amount statements: the company, the distribution
 * range, the start of the holders' names and which rights count. It then previews the resulting
 * report. apercu checks the company and the range, builds zerostatements::Criteria and selects the
 * holders. A report is built only when at least one holder is found, and it goes to the viewer
 * when one is set, otherwise to ReportPreview.
 */
#include "statements/ui/TFDecomptesZero.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/settings/SettingsLookups.h"
#include "core/ui/DistributionRangeFields.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "statements/StatementInputs.h"
#include "statements/ZeroStatements.h"
#include "statements/ZeroStatementsReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFDecomptesZero::TFDecomptesZero(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_company(new QComboBox(this))
    , m_first(distributionrange::numberField(this))
    , m_last(distributionrange::numberField(this))
    , m_name(new QLineEdit(this))
    , m_all(new QRadioButton(u"Sur tous les droits"_s, this))
    , m_sacem(new QRadioButton(u"Uniquement sur les droits SACEM"_s, this))
    , m_direct(new QRadioButton(u"Uniquement sur les droits directs"_s, this))
    , m_titles(new QCheckBox(u"Imprimer les titres"_s, this))
    , m_preview(new QPushButton(u"Aperçu"_s, this))
{
    setWindowTitle(u"Décomptes à zéro"_s);
    // The three choices end up in the same group box, so checking one unchecks the others; all
    // rights is the starting choice.
    m_all->setChecked(true);

    auto* range = new QHBoxLayout;
    range->addWidget(m_first);
    range->addWidget(new QLabel(u"à"_s, this));
    range->addWidget(m_last);
    range->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(u"Société"_s, m_company);
    form->addRow(u"Répartitions : de"_s, range);
    form->addRow(u"Début du nom des ayants droit"_s, m_name);

    auto* amounts = new QGroupBox(u"Montants à zéro"_s, this);
    auto* choices = new QVBoxLayout(amounts);
    for (QRadioButton* choice : {m_all, m_sacem, m_direct})
        choices->addWidget(choice);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_preview);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(amounts);
    layout->addWidget(m_titles);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(m_preview, &QPushButton::clicked, this, &TFDecomptesZero::apercu);

    // Both loads share one try, so a failure while listing the companies also leaves the range at
    // its defaults.
    try {
        // The company key is stored as item data and read back with toInt in apercu.
        for (const LookupItem& company : settingslookups::companies(db))
            m_company->addItem(company.label, company.key);
        // The range of the latest period, as the statements are usually printed.
        distributionrange::showLatestPeriod(db, m_first, m_last);
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
    }
}

void TFDecomptesZero::apercu()
{
    // The index is -1 when the list is empty, for instance after the company lookup failed.
    if (m_company->currentIndex() < 0) {
        m_prompter.error(u"Choisissez une société."_s);
        return;
    }
    // Equal numbers pass, which selects a single distribution.
    if (m_first->value() > m_last->value()) {
        m_prompter.error(u"La première répartition doit précéder la dernière."_s);
        m_first->setFocus();
        return;
    }
    zerostatements::Criteria criteria;
    criteria.company = m_company->currentData().toInt();
    criteria.firstNumber = m_first->value();
    criteria.lastNumber = m_last->value();
    // Spaces typed around the start of the name are dropped.
    criteria.nameStart = m_name->text().trimmed();
    // SACEM checked gives SacemOnly, direct checked gives DirectOnly, and anything else gives
    // AllRights.
    criteria.amounts = m_sacem->isChecked()    ? zerostatements::ZeroAmounts::SacemOnly
                       : m_direct->isChecked() ? zerostatements::ZeroAmounts::DirectOnly
                                               : zerostatements::ZeroAmounts::AllRights;
    // The report stays empty when no holder matches. That leads to the notice below instead of an
    // empty preview.
    std::optional<Report> report;
    try {
        // The wait cursor lives inside the try, so it is gone before any error message appears.
        WaitCursor wait;
        const QList<zerostatements::ZeroHolder> holders = zerostatements::select(m_db, criteria);
        if (!holders.isEmpty()) {
            // If the company record is not found, the report still gets a record that carries only
            // the id.
            CompanyRecord company;
            company.id = criteria.company;
            if (const auto found = statementinputs::company(m_db, criteria.company))
                company = *found;
            report = zerostatements::report(holders, company, m_titles->isChecked());
        }
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        // Returning here avoids following the error with the "no holder" notice.
        return;
    }
    if (!report) {
        m_prompter.inform(u"Aucun ayant droit n'a de décompte à zéro pour ces critères."_s);
        return;
    }
    if (m_viewer)
        m_viewer(*report);
    else
        ReportPreview::preview(*report, m_prompter, this, windowTitle());
}
