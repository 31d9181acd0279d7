#include "core/ui/InterruptibleProgress.h"

#include <QApplication>

namespace {

// Often enough for a click and a repaint to feel immediate; processing the
// events after every one of hundreds of thousands of records would cost more
// than the records themselves.
constexpr qint64 kEventsEveryMs = 15;

} // namespace

void InterruptibleProgress::begin(std::function<void()> firstRecord)
{
    m_running = true;
    m_firstRecord = std::move(firstRecord);
    m_sinceEvents.invalidate();
}

void InterruptibleProgress::keepAlive()
{
    if (m_firstRecord) {
        // Moved out first: what it runs may process events and call back here.
        const std::function<void()> firstRecord = std::exchange(m_firstRecord, {});
        firstRecord();
    }
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventsEveryMs)
        return;
    QApplication::processEvents();
    m_sinceEvents.start();
}
