#include "core/schema/SchemaEditor.h"

#include "core/Database.h"
#include "core/Progress.h"

using namespace Qt::StringLiterals;

SchemaEditor::SchemaEditor(Database& db, Progress& progress) : m_db(db), m_progress(progress)
{
}

void SchemaEditor::select(const QString& table)
{
    m_progress.setStep(u"Mise à jour de "_s + table);
    m_progress.keepAlive();
    if (table.compare(m_table, Qt::CaseInsensitive) == 0)
        return;
    m_table = table;
    readDictionary();
}

void SchemaEditor::readDictionary()
{
    m_exists = m_db.dialect().tableExists(m_db, m_table);
    // A missing table has no columns: a change asked of it reaches the
    // database, which refuses it and so stops the upgrade.
    m_columns = m_exists ? m_db.dialect().columns(m_db, m_table) : QList<ColumnInfo>();
    m_indexes = m_exists ? m_db.dialect().indexNames(m_db, m_table) : QStringList();
}

void SchemaEditor::reread()
{
    readDictionary();
}

bool SchemaEditor::hasColumn(const QString& name) const
{
    return columnWidth(name) != -2;
}

int SchemaEditor::columnWidth(const QString& name) const
{
    for (const ColumnInfo& c : m_columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c.width;
    return -2;
}

bool SchemaEditor::hasIndex(const QString& name) const
{
    return m_indexes.contains(name, Qt::CaseInsensitive);
}

bool SchemaEditor::addColumn(const QString& name, const QString& type)
{
    if (hasColumn(name))
        return false;
    run(u"ALTER TABLE "_s + m_table + u" ADD COLUMN "_s + name + u' ' + type);
    return true;
}

void SchemaEditor::dropColumn(const QString& name)
{
    if (hasColumn(name))
        run(u"ALTER TABLE "_s + m_table + u" DROP COLUMN "_s + name);
}

void SchemaEditor::createIndex(const QString& name, const QString& fields, bool unique)
{
    if (hasIndex(name))
        return;
    run(u"CREATE "_s + (unique ? u"UNIQUE "_s : QString()) + u"INDEX "_s + name + u" ON "_s + m_table + u'('
        + fields + u')');
}

bool SchemaEditor::createTableIfMissing(const QString& statement)
{
    if (m_exists)
        return false;
    run(statement);
    return true;
}

void SchemaEditor::run(const QString& statement)
{
    m_db.execSchema(statement);
}

void SchemaEditor::run(const QString& statement, const QVariantList& params)
{
    m_db.exec(statement, params);
}
