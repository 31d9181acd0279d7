/*
 * Shows progress on a bar and a step label, either of which may already be destroyed, since the
 * QPointer members turn null. It keeps the window responsive by processing events at most every 15
 * ms. That is when an "Interrompre" click can set the flag that cancelRequested reports.
 */
#include "statements/ui/StatementWindowProgress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

// Often enough for a click to feel immediate, seldom enough to cost nothing.
constexpr qint64 kEventsEveryMs = 15;

} // namespace

StatementWindowProgress::StatementWindowProgress(QProgressBar* bar, QLabel* step) : m_bar(bar), m_step(step) {}

void StatementWindowProgress::start()
{
    m_interrupted = false;
    // An invalid timer makes the first keepAlive process events at once.
    m_sinceEvents.invalidate();
    if (m_bar)
        m_bar->setValue(0);
}

void StatementWindowProgress::setStep(const QString& text)
{
    if (m_step)
        m_step->setText(text);
}

void StatementWindowProgress::setProgress(qint64 value, qint64 maximum)
{
    if (!m_bar)
        return;
    // A negative maximum is clamped to 0, and both values are narrowed to int for the bar.
    m_bar->setMaximum(static_cast<int>(std::max<qint64>(maximum, 0)));
    m_bar->setValue(static_cast<int>(value));
}

void StatementWindowProgress::keepAlive()
{
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventsEveryMs)
        return;
    // The timer restarts only after events are processed, so calls within the next 15 ms do
    // nothing.
    QApplication::processEvents();
    m_sinceEvents.start();
}
