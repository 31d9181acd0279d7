#include "core/SqliteStatements.h"

#include "core/Database.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTime>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMaxStatements = 256;

// What the generic driver binds as NULL besides a null variant.
bool isNullValue(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDate:
        return !static_cast<const QDate*>(value.constData())->isValid();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(value.constData())->isValid();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(value.constData())->isValid();
    default:
        return false;
    }
}

// Texts are handed over in UTF-8, the database's own encoding, and kept in
// `texts` until the statement has run: the engine neither copies nor converts them.
int bindText(sqlite3_stmt* statement, int index, const QString& text, QList<QByteArray>& texts)
{
    texts.append(text.toUtf8());
    const QByteArray& utf8 = texts.constLast();
    return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
}

int bindValue(sqlite3_stmt* statement, int index, const QVariant& value, QList<QByteArray>& texts)
{
    if (isNullValue(value))
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(value.constData());
        return sqlite3_bind_blob(statement, index, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int(statement, index, value.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QDateTime:
        return bindText(statement, index, value.toDateTime().toString(Qt::ISODateWithMs), texts);
    case QMetaType::QTime:
        return bindText(statement, index, value.toTime().toString(u"hh:mm:ss.zzz"_s), texts);
    case QMetaType::QString:
        return bindText(statement, index, *static_cast<const QString*>(value.constData()), texts);
    default:
        return bindText(statement, index, value.toString(), texts);
    }
}

QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    }
}

// Leaves the statement ready for its next run, whatever happened in this one.
class ResetGuard {
public:
    explicit ResetGuard(sqlite3_stmt* statement) : m_statement(statement) {}
    ~ResetGuard()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    ResetGuard(const ResetGuard&) = delete;
    ResetGuard& operator=(const ResetGuard&) = delete;

private:
    sqlite3_stmt* m_statement;
};

} // namespace

SqliteStatements::SqliteStatements(QSqlDatabase& connection)
{
    const QVariant handle = connection.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_db = *static_cast<sqlite3* const*>(handle.constData());
    if (!m_db)
        throw DatabaseError(u"La base de données embarquée n'est pas ouverte."_s, QString());
}

SqliteStatements::~SqliteStatements()
{
    clear();
}

bool SqliteStatements::isRowidAlias(const QString& table, const QString& column)
{
    const QString key = table.toLower() + u'.' + column.toLower();
    const auto known = m_rowidAliases.constFind(key);
    if (known != m_rowidAliases.constEnd())
        return *known;
    const QByteArray tableName = table.toUtf8();
    const QByteArray columnName = column.toUtf8();
    const char* declaredType = nullptr;
    int primaryKey = 0;
    bool alias = false;
    if (sqlite3_table_column_metadata(m_db, nullptr, tableName.constData(), columnName.constData(), &declaredType,
                                      nullptr, nullptr, &primaryKey, nullptr)
            == SQLITE_OK
        && primaryKey && declaredType && qstricmp(declaredType, "INTEGER") == 0) {
        // Only a primary key of one column is the rowid.
        int keyColumns = 0;
        sqlite3_stmt* info = nullptr;
        const QByteArray pragma = "PRAGMA table_info(\"" + tableName + "\")";
        if (sqlite3_prepare_v2(m_db, pragma.constData(), -1, &info, nullptr) == SQLITE_OK) {
            while (sqlite3_step(info) == SQLITE_ROW)
                keyColumns += sqlite3_column_int(info, 5) > 0 ? 1 : 0;
        }
        sqlite3_finalize(info);
        alias = keyColumns == 1;
    }
    m_rowidAliases.insert(key, alias);
    return alias;
}

void SqliteStatements::clear()
{
    m_rowidAliases.clear();
    for (sqlite3_stmt* statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
}

void SqliteStatements::fail(const QString& sql)
{
    const auto* text = static_cast<const char16_t*>(sqlite3_errmsg16(m_db));
    throw DatabaseError(QString::fromUtf16(text), sql);
}

sqlite3_stmt* SqliteStatements::statementFor(const QString& sql)
{
    if (sqlite3_stmt* known = m_statements.value(sql))
        return known;
    if (m_statements.size() >= kMaxStatements)
        clear();
    sqlite3_stmt* statement = nullptr;
    const void* tail = nullptr;
    if (sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &statement, &tail)
        != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail(sql);
    }
    const auto* rest = static_cast<const QChar*>(tail);
    const qsizetype used = rest ? rest - reinterpret_cast<const QChar*>(sql.utf16()) : sql.size();
    if (!statement || !QStringView(sql).mid(used).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        throw DatabaseError(u"Une seule instruction à la fois peut être exécutée."_s, sql);
    }
    m_statements.insert(sql, statement);
    return statement;
}

void SqliteStatements::bind(sqlite3_stmt* statement, const QString& sql, const QVariantList& params)
{
    if (sqlite3_bind_parameter_count(statement) != params.size())
        throw DatabaseError(u"Nombre de valeurs incorrect pour l'instruction."_s, sql);
    m_texts.clear();
    for (int i = 0; i < params.size(); ++i) {
        if (bindValue(statement, i + 1, params.at(i), m_texts) != SQLITE_OK)
            fail(sql);
    }
}

int SqliteStatements::exec(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* statement = statementFor(sql);
    const ResetGuard reset(statement);
    bind(statement, sql, params);
    int result = sqlite3_step(statement);
    while (result == SQLITE_ROW)
        result = sqlite3_step(statement);
    if (result != SQLITE_DONE)
        fail(sql);
    // A query changes nothing, whatever the last change of the connection was.
    return sqlite3_stmt_readonly(statement) ? 0 : sqlite3_changes(m_db);
}

std::optional<QVariantList> SqliteStatements::firstRow(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* statement = statementFor(sql);
    const ResetGuard reset(statement);
    bind(statement, sql, params);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE)
        return std::nullopt;
    if (result != SQLITE_ROW)
        fail(sql);
    QVariantList row;
    const int columns = sqlite3_column_count(statement);
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row << columnValue(statement, i);
    return row;
}

qint64 SqliteStatements::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(m_db);
}
