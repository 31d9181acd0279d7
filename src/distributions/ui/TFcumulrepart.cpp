/*
 * Builds a small window that sums distributions over a range of numbers and shows the totals as a
 * report. The two spin fields give the first and last numbers. The first field opens empty, which
 * reads as 0. "Visualiser" or Return/Enter runs visualiser(), which calls distributiontotals::sum
 * and then distributiontotals::report. The result goes to the viewer set by setReportViewer, or
 * else to the print preview. A DatabaseError stops the run and is shown through the prompter.
 */
#include "distributions/ui/TFcumulrepart.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/report/ReportPreview.h"
#include "distributions/DistributionTotals.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Upper bound of both fields; the "to" field starts here, so by default the range is 0 to 999.
constexpr int kHighestNumber = 999;

// A spin field that opens empty: its lowest value shows as nothing and
// nothing reads as its lowest value, so that an empty first number takes
// every distribution from the start.
class BlankableSpinBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override
    {
        // With the range 0..999, the value 0 is drawn as an empty field.
        return value == minimum() ? QString() : QSpinBox::textFromValue(value);
    }
    int valueFromText(const QString& text) const override
    {
        return text.trimmed().isEmpty() ? minimum() : QSpinBox::valueFromText(text);
    }
    QValidator::State validate(QString& input, int& pos) const override
    {
        // Blank input must be Acceptable, or the user could not clear the field back to "from the
        // start".
        return input.trimmed().isEmpty() ? QValidator::Acceptable : QSpinBox::validate(input, pos);
    }
};

} // namespace

TFcumulrepart::TFcumulrepart(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_from(new BlankableSpinBox(this))
    , m_to(new QSpinBox(this))
    , BVisualiser(new QPushButton(u"Visualiser"_s, this))
{
    setObjectName(u"TFcumulrepart"_s);
    setWindowTitle(u"Cumuls des repartitions"_s);

    m_from->setObjectName(u"SpinDe"_s);
    m_from->setRange(0, kHighestNumber);
    m_from->setValue(0);
    m_to->setObjectName(u"SpinA"_s);
    m_to->setRange(0, kHighestNumber);
    m_to->setValue(kHighestNumber);
    BVisualiser->setObjectName(u"BVisualiser"_s);
    BVisualiser->setDefault(true);
    connect(BVisualiser, &QPushButton::clicked, this, &TFcumulrepart::visualiser);

    auto* form = new QFormLayout;
    form->addRow(u"De la repartition:"_s, m_from);
    form->addRow(u"A la repartition:"_s, m_to);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BVisualiser);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Focusing the window, by code or by the window manager, lands in the first number.
    setFocusProxy(m_from);
    m_from->setFocus();
    WindowPlacement::keep(this, u"cumulrepart"_s);
}

void TFcumulrepart::keyPressEvent(QKeyEvent* event)
{
    // "Visualiser" is the default button, also outside a dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        visualiser();
        return;
    }
    // Every other key keeps the base handling, arrows and digits included.
    QWidget::keyPressEvent(event);
}

void TFcumulrepart::visualiser()
{
    // A blank first field gives 0 here through BlankableSpinBox::valueFromText.
    const int first = m_from->value();
    const int last = m_to->value();
    Report report;
    try {
        // The wait cursor lives only for the query and the report build, so it is restored before
        // an error message or the preview appears.
        const WaitCursor wait;
        report = distributiontotals::report(first, last, distributiontotals::sum(m_db, first, last));
    } catch (const DatabaseError& e) {
        // On a database error nothing is previewed and any earlier report stays as it was.
        m_prompter.error(e.message());
        return;
    }
    // A viewer set through setReportViewer replaces the preview entirely; without one, the preview
    // opens over this window with its title.
    if (m_viewer)
        m_viewer(report);
    else
        ReportPreview::preview(report, m_prompter, window(), windowTitle());
}
