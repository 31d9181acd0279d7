#pragma once

#include "core/Progress.h"

#include <QElapsedTimer>
#include <functional>

// What an import window gives its import: between two records the window
// repaints and takes clicks, so that "Interrompre" can be pressed; the import
// stops after the record in hand once it was.
class StatementImportProgress final : public Progress {
public:
    // firstRecord runs when the import takes its first record, that is once
    // its checks and questions are over.
    void begin(std::function<void()> firstRecord);
    // "Interrompre": clears the running flag.
    void interrupt() { m_running = false; }
    // The import returned.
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
