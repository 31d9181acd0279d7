#include "core/maintenance/TableInformation.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

TableInformation::TableInformation(Database& db) : m_db(db)
{
}

QList<TableRowCount> TableInformation::read()
{
    QList<TableRowCount> result;
    for (const QString& table : m_db.dialect().tableNames(m_db)) {
        // The name comes from the database's own catalogue; quoted, because
        // tables made by hand may have names that need it.
        const QString quoted = u'"' + QString(table).replace(u'"', u"\"\""_s) + u'"';
        result.append({table, m_db.scalar(u"SELECT COUNT(*) FROM "_s + quoted).toLongLong()});
    }
    return result;
}
