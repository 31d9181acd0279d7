#pragma once

#include <QString>

namespace lirado {

// The version shown in the caption and the status bar.
inline QString version() { return QStringLiteral("7.73"); }
// The product title.
inline QString productTitle() { return QStringLiteral("Le Lirado"); }

} // namespace lirado
