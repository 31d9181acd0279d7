#include "catalogue/ui/TFListeOeQpInvalides.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/report/ReportRenderer.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QSpinBox* distributionField(int value, QWidget* parent)
{
    auto* field = new QSpinBox(parent);
    field->setRange(0, 9999);
    field->setValue(value);
    return field;
}

} // namespace

TFListeOeQpInvalides::TFListeOeQpInvalides(Database& db, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_filter(new QCheckBox(u"Filtrer les oeuvres par répartition"_s, this))
    , m_from(distributionField(0, this))
    , m_to(distributionField(99, this))
{
    setWindowTitle(u"Liste des oeuvres avec quote-parts invalides"_s);
    setModal(true);

    auto* rangeLabel = new QLabel(u"Répartitions"_s, this);
    auto* toLabel = new QLabel(u"à"_s, this);
    for (QWidget* w : std::initializer_list<QWidget*>{rangeLabel, m_from, toLabel, m_to}) {
        w->setEnabled(false);
        connect(m_filter, &QCheckBox::toggled, w, &QWidget::setEnabled);
    }
    auto* range = new QHBoxLayout;
    range->addSpacing(20);
    range->addWidget(rangeLabel);
    range->addWidget(m_from);
    range->addWidget(toLabel);
    range->addWidget(m_to);
    range->addStretch(1);

    auto* BApercu = new QPushButton(u"Aperçu"_s, this);
    auto* BImprimer = new QPushButton(u"Imprimer"_s, this);
    auto* BFermer = new QPushButton(u"Fermer"_s, this);
    BApercu->setDefault(true);
    BImprimer->setAutoDefault(false);
    BFermer->setAutoDefault(false);
    connect(BApercu, &QPushButton::clicked, this, &TFListeOeQpInvalides::apercu);
    connect(BImprimer, &QPushButton::clicked, this, &TFListeOeQpInvalides::imprimer);
    connect(BFermer, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BApercu);
    buttons->addWidget(BImprimer);
    buttons->addWidget(BFermer);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_filter);
    layout->addLayout(range);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(380);
}

workreports::DistributionRange TFListeOeQpInvalides::distributionRange() const
{
    if (!m_filter->isChecked())
        return std::nullopt;
    return std::pair{m_from->value(), m_to->value()};
}

Report TFListeOeQpInvalides::report() const
{
    const workreports::DistributionRange range = distributionRange();
    return workreports::invalidSharesReport(workreports::invalidShareWorks(m_db, range), range);
}

std::optional<Report> TFListeOeQpInvalides::readReport()
{
    try {
        WaitCursor wait;
        return report();
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return std::nullopt;
    }
}

void TFListeOeQpInvalides::apercu()
{
    if (const std::optional<Report> r = readReport())
        ReportPreview::preview(*r, m_prompter, this);
}

void TFListeOeQpInvalides::imprimer()
{
    const std::optional<Report> r = readReport();
    if (!r)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(r->title);
    QPrintDialog choice(&printer, this);
    if (choice.exec() != QDialog::Accepted)
        return;
    QString error;
    bool printed = false;
    {
        WaitCursor wait;
        printed = ReportRenderer::render(*r, printer, &error);
    }
    if (!printed)
        m_prompter.error(error);
}
