#pragma once

#include "core/Progress.h"

#include <QElapsedTimer>
#include <functional>

// What a window gives the long operation it runs (an import, a batch of
// works): between two records the window repaints and takes clicks, so that
// "Interrompre" can be pressed; the operation stops after the record in hand
// once it was.
class InterruptibleProgress final : public Progress {
public:
    // firstRecord runs when the operation takes its first record, that is
    // once its checks and questions are over.
    void begin(std::function<void()> firstRecord);
    // "Interrompre": clears the running flag.
    void interrupt() { m_running = false; }
    // The operation returned.
    void finish()
    {
        m_running = false;
        m_firstRecord = {};
    }
    bool running() const { return m_running; }

    void setStep(const QString& text) override { (void)text; }
    void keepAlive() override;
    bool cancelRequested() const override { return !m_running; }

private:
    bool m_running = false;
    std::function<void()> m_firstRecord;
    QElapsedTimer m_sinceEvents;
};
