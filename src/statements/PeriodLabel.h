#pragma once

#include <QString>

// The period printed on a statement line. With the setting DecPeriodeReelle
// the distribution of origin is shown as its quarter ("01/2005", "Anté."
// below 150); otherwise the stored text as it stands.
QString periodLabel(const QString& stored, bool realPeriod);
