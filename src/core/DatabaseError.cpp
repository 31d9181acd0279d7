#include "core/DatabaseError.h"

DatabaseError::DatabaseError(const QString& engineText, const QString& sql)
    : std::runtime_error(engineText.toStdString()), m_engineText(engineText), m_sql(sql)
{
}

QString DatabaseError::message() const
{
    if (m_sql.isEmpty())
        return m_engineText;
    return m_engineText + QStringLiteral("\n\n") + m_sql;
}
