#pragma once

#include "core/Progress.h"

#include <QElapsedTimer>

class QLabel;
class QProgressBar;

// The progress of a sales tool shown in its own bar or counter label; the
// window stays painted while the rows go by.
class BarProgress final : public Progress {
public:
    BarProgress(QProgressBar* bar, QLabel* counter) : m_bar(bar), m_counter(counter) {}

    void setStep(const QString& text) override;
    void setProgress(qint64 value, qint64 maximum) override;
    void keepAlive() override;

private:
    QProgressBar* m_bar;
    QLabel* m_counter;
    QElapsedTimer m_sinceEvents;
};
