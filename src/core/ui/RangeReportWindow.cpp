#include "core/ui/RangeReportWindow.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/DistributionRangeFields.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

RangeReportWindow::RangeReportWindow(Database& db, Prompter& prompter, const QString& title,
                                     const QString& firstCaption, const QString& lastCaption, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_first(distributionrange::numberField(this))
    , m_last(distributionrange::numberField(this))
    , m_preview(new QPushButton(u"Aperçu"_s, this))
{
    setWindowTitle(title);
    auto* form = new QFormLayout;
    form->addRow(firstCaption, m_first);
    form->addRow(lastCaption, m_last);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_preview);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(m_preview, &QPushButton::clicked, this, &RangeReportWindow::apercu);

    try {
        distributionrange::showLatestPeriod(db, m_first, m_last);
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
    }
}

void RangeReportWindow::apercu()
{
    const int first = m_first->value();
    const int last = m_last->value();
    if (first > last) {
        m_prompter.error(u"La première répartition doit précéder la dernière."_s);
        m_first->setFocus();
        return;
    }
    std::optional<Report> report;
    try {
        WaitCursor wait;
        report = build(first, last);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    if (m_viewer)
        m_viewer(*report);
    else
        ReportPreview::preview(*report, m_prompter, this, windowTitle());
}
