/*
 * Builds the analysis by period and by origin: a range of distributions, an optional group of
 * works and OK/Annuler. Ticking "Groupe" enables the group list. ok() turns the tick into an
 * optional group id, checks the range, then computes the rows and the scope text under a wait
 * cursor. A viewer set with setReportViewer gets originanalysis::report; otherwise
 * originanalysis::printed goes to the preview. A database failure is told through the prompter and
 * nothing is shown.
 */
#include "reports/ui/TFAnalyseSegmentation.h"

#include "catalogue/WorkGroups.h"
#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/DistributionRangeFields.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "reports/OriginAnalysis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFAnalyseSegmentation::TFAnalyseSegmentation(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_first(distributionrange::numberField(this))
    , m_last(distributionrange::numberField(this))
    , m_byGroup(new QCheckBox(u"Groupe"_s, this))
    , m_groups(new QComboBox(this))
    , m_ok(new QPushButton(u"OK"_s, this))
{
    setWindowTitle(u"Analyse des oeuvres par période et par provenance"_s);

    auto* range = new QHBoxLayout;
    range->addWidget(m_first);
    range->addWidget(new QLabel(u"à"_s, this));
    range->addWidget(m_last);
    range->addStretch(1);
    auto* group = new QHBoxLayout;
    group->addWidget(m_byGroup);
    group->addWidget(m_groups, 1);
    m_groups->setMinimumContentsLength(30);
    auto* form = new QFormLayout;
    form->addRow(u"Répartitions"_s, range);
    form->addRow(u"Oeuvres"_s, group);

    auto* cancel = new QPushButton(u"Annuler"_s, this);
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The box's toggled signal sets the list's enabled state directly; the list is disabled
    // further down to match the unticked box.
    connect(m_byGroup, &QCheckBox::toggled, m_groups, &QWidget::setEnabled);
    connect(m_ok, &QPushButton::clicked, this, &TFAnalyseSegmentation::ok);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // 999 is set before the try so it stands if showLatestPeriod throws, and again after it since
    // that call is handed the last field.
    m_last->setValue(999);
    try {
        distributionrange::showLatestPeriod(m_db, m_first, m_last);
        m_last->setValue(999);
        const SqlSelect groups = workgroups::all();
        QSqlQuery q = m_db.select(groups.sql, groups.params);
        // Column 0 is the name shown and column 1 the key kept as item data, which ok() reads back
        // as the group id.
        while (q.next())
            m_groups->addItem(q.value(0).toString(), q.value(1));
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    m_groups->setEnabled(false);
    resize(480, 200);
}

void TFAnalyseSegmentation::ok()
{
    // Left empty when the box is unticked, whatever the list shows; compute and scopeText then get
    // no group.
    std::optional<int> group;
    if (m_byGroup->isChecked()) {
        // A ticked box with an empty group list is refused, as there is no group to run on.
        if (m_groups->currentIndex() < 0) {
            m_prompter.error(u"Choisissez un groupe d'oeuvres."_s);
            m_groups->setFocus();
            return;
        }
        group = m_groups->currentData().toInt();
    }
    const int first = m_first->value();
    const int last = m_last->value();
    // Equal numbers pass as a range of one distribution.
    if (first > last) {
        m_prompter.error(u"La première répartition doit précéder la dernière."_s);
        m_first->setFocus();
        return;
    }
    QList<originanalysis::Row> rows;
    QString scope;
    try {
        WaitCursor wait;
        // Both reads are in one try, so a failure in scopeText also discards the rows already
        // computed.
        rows = originanalysis::compute(m_db, first, last, group);
        scope = originanalysis::scopeText(m_db, first, last, group);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    if (m_viewer)
        m_viewer(originanalysis::report(rows, scope));
    else
        ReportPreview::preview(originanalysis::printed(rows, scope), m_prompter, this, windowTitle());
}
