#include "core/settings/ConfigSession.h"

#include "core/Database.h"
#include "core/Prompter.h"

using namespace Qt::StringLiterals;

namespace configfields {

QList<ConfigField> all()
{
    return {ConfigField::DecAgessa,       ConfigField::DecCSGI,         ConfigField::DecCSGNI,
            ConfigField::DecRDS,          ConfigField::DecAssCsgI,      ConfigField::DecAssCsgNI,
            ConfigField::DecAssRds,       ConfigField::DecSeuil,        ConfigField::DecPeriodeReelle,
            ConfigField::DRMmini,         ConfigField::CoeffDEPDRM,     ConfigField::ErreurDEPDRM,
            ConfigField::TypeVenteEuropa, ConfigField::DepotFromEuropa, ConfigField::DepotToEuropa};
}

QString name(ConfigField field)
{
    switch (field) {
    case ConfigField::DecAgessa: return u"DecAgessa"_s;
    case ConfigField::DecCSGI: return u"DecCSGI"_s;
    case ConfigField::DecCSGNI: return u"DecCSGNI"_s;
    case ConfigField::DecRDS: return u"DecRDS"_s;
    case ConfigField::DecAssCsgI: return u"DecAssCsgI"_s;
    case ConfigField::DecAssCsgNI: return u"DecAssCsgNI"_s;
    case ConfigField::DecAssRds: return u"DecAssRds"_s;
    case ConfigField::DecSeuil: return u"DecSeuil"_s;
    case ConfigField::DecPeriodeReelle: return u"DecPeriodeReelle"_s;
    case ConfigField::DRMmini: return u"DRMmini"_s;
    case ConfigField::CoeffDEPDRM: return u"CoeffDEPDRM"_s;
    case ConfigField::ErreurDEPDRM: return u"ErreurDEPDRM"_s;
    case ConfigField::TypeVenteEuropa: return u"TypeVenteEuropa"_s;
    case ConfigField::DepotFromEuropa: return u"DepotFromEuropa"_s;
    case ConfigField::DepotToEuropa: return u"DepotToEuropa"_s;
    }
    return {};
}

FieldKind kind(ConfigField field)
{
    switch (field) {
    case ConfigField::DecPeriodeReelle:
        return FieldKind::Boolean;
    case ConfigField::TypeVenteEuropa:
    case ConfigField::DepotFromEuropa:
    case ConfigField::DepotToEuropa:
        return FieldKind::Integer;
    default:
        return FieldKind::Real;
    }
}

bool isAssiette(ConfigField field)
{
    return field == ConfigField::DecAssCsgI || field == ConfigField::DecAssCsgNI || field == ConfigField::DecAssRds;
}

bool assietteAccepted(double percent)
{
    return percent >= 1.0 && percent <= 100.0;
}

bool accepted(ConfigField field, const QVariant& value)
{
    if (value.isNull() || !isAssiette(field))
        return true;
    return assietteAccepted(value.toDouble());
}

} // namespace configfields

ConfigSession::ConfigSession(Database& db, Prompter& prompter) : m_db(db), m_prompter(prompter)
{
    const QList<ConfigField> fields = configfields::all();
    QStringList names;
    for (ConfigField f : fields)
        names << configfields::name(f);
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_stored << QVariant();
    try {
        QSqlQuery query = m_db.select(u"SELECT "_s + names.join(u", "_s) + u" FROM Config"_s);
        if (query.next()) {
            for (int i = 0; i < fields.size(); ++i)
                m_stored[i] = fieldtext::normalize(configfields::kind(fields.at(i)), query.value(i));
        }
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    m_values = m_stored;
}

QVariant ConfigSession::value(ConfigField field) const
{
    return m_values.at(configfields::all().indexOf(field));
}

bool ConfigSession::setValue(ConfigField field, const QVariant& value)
{
    const QVariant normalized = fieldtext::normalize(configfields::kind(field), value);
    if (!configfields::accepted(field, normalized))
        return false;
    m_values[configfields::all().indexOf(field)] = normalized;
    return true;
}

bool ConfigSession::isModified() const
{
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        if (!fieldtext::sameValue(m_values.at(i), m_stored.at(i)))
            return true;
    }
    return false;
}

bool ConfigSession::post()
{
    const QList<ConfigField> fields = configfields::all();
    QStringList assignments;
    QVariantList params;
    for (int i = 0; i < fields.size(); ++i) {
        if (fieldtext::sameValue(m_values.at(i), m_stored.at(i)))
            continue;
        assignments << configfields::name(fields.at(i)) + u" = ?"_s;
        params << m_values.at(i);
    }
    if (assignments.isEmpty())
        return true;
    try {
        // Config holds exactly one row: the statement needs no condition.
        m_db.exec(u"UPDATE Config SET "_s + assignments.join(u", "_s), params);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    m_stored = m_values;
    return true;
}

void ConfigSession::cancel()
{
    m_values = m_stored;
}
