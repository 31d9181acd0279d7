#include "core/Preferences.h"

#include <QSettings>

namespace {

QString keyOf(const QString& subKey, const QString& name)
{
    return subKey.isEmpty() ? name : subKey + QLatin1Char('/') + name;
}

} // namespace

QVariant Preferences::value(const QString& subKey, const QString& name, const QVariant& fallback)
{
    const QSettings s(organisation(), application());
    return s.value(keyOf(subKey, name), fallback);
}

void Preferences::setValue(const QString& subKey, const QString& name, const QVariant& value)
{
    QSettings s(organisation(), application());
    s.setValue(keyOf(subKey, name), value);
}

void Preferences::removeKey(const QString& subKey)
{
    QSettings s(organisation(), application());
    s.remove(subKey);
}

void Preferences::removeAll()
{
    QSettings s(organisation(), application());
    s.clear();
}
