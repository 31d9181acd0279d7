/*
 * Builds the private copy analysis window: a warning, the range of distributions of origin, the
 * "Voir tous les droits" option and OK/Annuler. ok() checks the range and runs
 * privatecopy::analyse under a wait cursor. It hands the rows either as a table to the viewer set
 * by setReportViewer or as a report to the print preview. Database failures go to the prompter,
 * and the window stays open.
 */
#include "reports/ui/TFAnalyseCopiePrivee.h"

#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/DistributionRangeFields.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "reports/PrivateCopy.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFAnalyseCopiePrivee::TFAnalyseCopiePrivee(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_first(distributionrange::numberField(this))
    , m_last(distributionrange::numberField(this))
    , m_all(new QCheckBox(u"Voir tous les droits"_s, this))
    , m_ok(new QPushButton(u"OK"_s, this))
{
    setWindowTitle(u"Analyse de la copie privée"_s);
    auto* warning = new QLabel(QString::fromUtf16(privatecopy::kWarning), this);
    warning->setWordWrap(true);
    warning->setStyleSheet(u"color: #b00000; font-weight: bold;"_s);

    auto* range = new QHBoxLayout;
    range->addWidget(m_first);
    range->addWidget(new QLabel(u"à"_s, this));
    range->addWidget(m_last);
    range->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(u"Répartitions d'origine"_s, range);

    auto* cancel = new QPushButton(u"Annuler"_s, this);
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addLayout(form);
    layout->addWidget(m_all);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &TFAnalyseCopiePrivee::ok);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // A failure here leaves the range as the fields were made, and the window still opens.
    try {
        distributionrange::showLatestPeriod(m_db, m_first, m_last);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    // Set after the try, so the last field shows 999 whether showLatestPeriod succeeded or not.
    m_last->setValue(999);
    resize(460, 220);
}

void TFAnalyseCopiePrivee::ok()
{
    const int first = m_first->value();
    const int last = m_last->value();
    // Equal numbers are accepted as a range of one distribution.
    if (first > last) {
        m_prompter.error(u"La première répartition doit précéder la dernière."_s);
        m_first->setFocus();
        return;
    }
    QList<privatecopy::WorkDistribution> rows;
    try {
        WaitCursor wait;
        // The option is read when OK is pressed, not when it is ticked.
        rows = privatecopy::analyse(m_db, first, last, m_all->isChecked());
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    // A viewer set receives privatecopy::table; otherwise privatecopy::report goes to the preview
    // under the window's title.
    if (m_viewer)
        m_viewer(privatecopy::table(rows, first, last));
    else
        ReportPreview::preview(privatecopy::report(rows, first, last), m_prompter, this, windowTitle());
}
