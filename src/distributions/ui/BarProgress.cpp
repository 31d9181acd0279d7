#include "distributions/ui/BarProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

void BarProgress::setStep(const QString& text)
{
    if (m_counter)
        m_counter->setText(text);
}

void BarProgress::setProgress(qint64 value, qint64 maximum)
{
    if (m_bar) {
        m_bar->setMaximum(int(maximum));
        m_bar->setValue(int(value));
    }
    if (m_counter)
        m_counter->setText(QString::number(value));
}

void BarProgress::keepAlive()
{
    // Painting after every row would cost more than the row itself.
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < 50)
        return;
    m_sinceEvents.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
