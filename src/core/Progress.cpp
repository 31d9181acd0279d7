#include "core/Progress.h"

#include <QTextStream>

void ConsoleProgress::setStep(const QString& text)
{
    if (!m_verbose)
        return;
    QTextStream err(stderr);
    err << text << '\n';
}
