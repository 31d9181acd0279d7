#pragma once

#include "core/Progress.h"

#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QProgressBar;

// The progress of "Calculer !" and of "Exporter tous les décomptes" in the
// statement window: the step's name, the bar, and the window kept live so
// that "Interrompre" can be clicked.
class StatementWindowProgress final : public Progress {
public:
    StatementWindowProgress(QProgressBar* bar, QLabel* step);

    void start();
    void interrupt() { m_interrupted = true; }

    void setStep(const QString& text) override;
    void setProgress(qint64 value, qint64 maximum) override;
    void keepAlive() override;
    bool cancelRequested() const override { return m_interrupted; }

private:
    QPointer<QProgressBar> m_bar;
    QPointer<QLabel> m_step;
    QElapsedTimer m_sinceEvents;
    bool m_interrupted = false;
};
