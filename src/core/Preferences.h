#pragma once

#include <QString>
#include <QVariant>

// Per-user preferences (window placements, grid layouts, last entries), kept
// apart from the shared settings of the database. One sub-key per window or
// grid, e.g. "FicheOeuvre/goad".
class Preferences {
public:
    static QString organisation() { return QStringLiteral("Tivane"); }
    static QString application() { return QStringLiteral("LeLirado"); }

    static QVariant value(const QString& subKey, const QString& name, const QVariant& fallback = {});
    static void setValue(const QString& subKey, const QString& name, const QVariant& value);
    // Removes a sub-key and everything under it.
    static void removeKey(const QString& subKey);
    // Removes every preference of the user.
    static void removeAll();
};
