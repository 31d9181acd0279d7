/*
 * Runs SQL straight through the SQLite C interface on the handle of an open Qt connection, giving
 * the values the Qt driver would give. statementFor() prepares each text once and caches it,
 * looking it up first by the text's data address. Every public run takes a statement, arms a
 * ResetGuard, binds variants or SqlValues as UTF-8 written into the shared m_textBuffer, then
 * steps. Errors become DatabaseError exceptions through fail(). Texts are bound without a copy, so
 * m_textBuffer must stay unchanged until the guard clears the bindings.
 */
#include "core/SqliteStatements.h"

#include "core/Database.h"
#include "core/SqlRow.h"
#include "core/SqlValues.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTime>
#include <QVarLengthArray>

#include <algorithm>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// When this many texts are cached, the next new one empties the whole cache through clear() before
// it is prepared.
constexpr qsizetype kMaxStatements = 256;

// What the generic driver binds as NULL besides a null variant.
bool isNullValue(const QVariant& value)
{
    // Null variants, null texts and byte arrays, and invalid dates, times and date-times all bind
    // as NULL.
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

// Writes text in UTF-8 at out, which has room for three bytes per
// character, and gives the end. A lone half of a surrogate pair becomes
// '?', as the generic driver writes it.
char* appendUtf8(char* out, QStringView text)
{
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    while (at < end) {
        const char16_t unit = *at++;
        if (unit < 0x80) {
            *out++ = char(unit);
            continue;
        }
        char32_t code = unit;
        if (QChar::isSurrogate(unit)) {
            // A low half first, or a high half at the end or not followed by a low one, gives one
            // '?'; the next unit is then read on its own.
            if (!QChar::isHighSurrogate(unit) || at == end || !QChar::isLowSurrogate(*at)) {
                *out++ = '?';
                continue;
            }
            code = QChar::surrogateToUcs4(unit, *at++);
        }
        // The last byte is written after the branch for every length. Example: U+00E9 gives two
        // bytes, 0xC3 0xA9; U+20AC gives three; a valid surrogate pair gives four.
        if (code < 0x800) {
            *out++ = char(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            *out++ = char(0xE0 | (code >> 12));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
        } else {
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
        }
        *out++ = char(0x80 | (code & 0x3F));
    }
    return out;
}

// The text a value is bound as, for values other than numbers, blobs and NULL.
QString textOf(const QVariant& value)
{
    // Date-times and times keep their milliseconds ("12:30:05.250"); every other value uses
    // QVariant::toString().
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QTime:
        return value.toTime().toString(u"hh:mm:ss.zzz"_s);
    default:
        return value.toString();
    }
}

bool isBoundAsText(const QVariant& value)
{
    // Numbers, booleans, character types and byte arrays bind natively through bindNonText();
    // every other type goes through textOf().
    switch (value.typeId()) {
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return false;
    default:
        return true;
    }
}

// A value that is not a text; texts are bound apart (see bind()).
int bindNonText(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // The engine copies blobs itself (SQLITE_TRANSIENT). Types that can exceed int bind as 64-bit;
    // the rest (Int, Bool, Short, Char...) bind as int, with true becoming 1.
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(value.constData());
        return sqlite3_bind_blob(statement, index, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    default:
        return sqlite3_bind_int(statement, index, value.toInt());
    }
}

QVariant columnValue(sqlite3_stmt* statement, int column)
{
    // Integers come back as qlonglong whatever the declared column type; text is decoded from
    // UTF-8 using its byte length.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    case SQLITE_NULL:
        // NULL is a null variant of QString type: isNull() is true and toString() gives a null
        // QString.
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    }
}

// The row a statement stands on. Texts and numbers are read straight from
// the engine; anything else goes through the value the driver would give.
class StatementRow final : public SqlRow {
public:
    // Holds only the statement, so it shows the row the last sqlite3_step() reached. It means
    // something only while that statement stands on a row.
    explicit StatementRow(sqlite3_stmt* statement) : m_statement(statement) {}
    QVariant value(int column) const override { return columnValue(m_statement, column); }
    QString text(int column) const override
    {
        // Other storage goes through value(), so an integer 5 reads as "5", as the driver's
        // variant gives.
        if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
            return value(column).toString();
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                                 sqlite3_column_bytes(m_statement, column));
    }
    double real(int column) const override
    {
        // Reals and integers are read directly. Text, NULL and blobs go through value(): the text
        // "2.5" gives 2.5, and NULL gives 0.
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, column);
        case SQLITE_INTEGER:
            return double(sqlite3_column_int64(m_statement, column));
        default:
            return value(column).toDouble();
        }
    }

private:
    sqlite3_stmt* m_statement;
};

// Leaves the statement ready for its next run, whatever happened in this one.
class ResetGuard {
public:
    // Each run declares one right after statementFor() and before binding. A throw from bind(), a
    // step or a row callback then still resets the statement.
    explicit ResetGuard(sqlite3_stmt* statement) : m_statement(statement) {}
    ~ResetGuard()
    {
        // Reset first so the statement stops running. Clearing the bindings then leaves no pointer
        // into m_textBuffer once the run ends.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    ResetGuard(const ResetGuard&) = delete;
    ResetGuard& operator=(const ResetGuard&) = delete;

private:
    sqlite3_stmt* m_statement;
};

} // namespace

void SqliteStatements::configureEngine()
{
    // The engine counts the memory it uses under a lock shared by every
    // connection, taken at each allocation: several per statement run. No
    // one reads those counts. The setting is refused once the engine has
    // started, which only leaves the counts on.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(configured);
}

SqliteStatements::SqliteStatements(QSqlDatabase& connection)
{
    // The Qt SQLite driver puts its sqlite3* in the handle variant; the type-name check keeps
    // another driver's handle from being read as one.
    const QVariant handle = connection.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_db = *static_cast<sqlite3* const*>(handle.constData());
    // Without an open handle nothing here can run, so construction throws.
    if (!m_db)
        throw DatabaseError(u"La base de données embarquée n'est pas ouverte."_s, QString());
}

SqliteStatements::~SqliteStatements()
{
    // Finalizes every statement this object cached.
    clear();
}

bool SqliteStatements::isRowidAlias(const QString& table, const QString& column)
{
    // Answers are cached per table and column, false ones included, until clear().
    const std::pair<QString, QString> key(table, column);
    const auto known = m_rowidAliases.constFind(key);
    if (known != m_rowidAliases.constEnd())
        return *known;
    const QByteArray tableName = table.toUtf8();
    const QByteArray columnName = column.toUtf8();
    const char* declaredType = nullptr;
    int primaryKey = 0;
    bool alias = false;
    // Only a primary-key column declared exactly INTEGER (any case) can alias the rowid, so an INT
    // or BIGINT key gives false. A table or column the engine cannot find also gives false.
    if (sqlite3_table_column_metadata(m_db, nullptr, tableName.constData(), columnName.constData(), &declaredType,
                                      nullptr, nullptr, &primaryKey, nullptr)
            == SQLITE_OK
        && primaryKey && declaredType && qstricmp(declaredType, "INTEGER") == 0) {
        // Only a primary key of one column is the rowid.
        int keyColumns = 0;
        sqlite3_stmt* info = nullptr;
        const QByteArray pragma = "PRAGMA table_info(\"" + tableName + "\")";
        if (sqlite3_prepare_v2(m_db, pragma.constData(), -1, &info, nullptr) == SQLITE_OK) {
            // Column 5 of table_info is the column's position in the primary key, 0 outside it.
            // With PRIMARY KEY (a, b) this counts 2, so a alone is not the rowid.
            while (sqlite3_step(info) == SQLITE_ROW)
                keyColumns += sqlite3_column_int(info, 5) > 0 ? 1 : 0;
        }
        // Finalized even when preparing failed; keyColumns then stays 0 and the answer is false.
        sqlite3_finalize(info);
        alias = keyColumns == 1;
    }
    m_rowidAliases.insert(key, alias);
    return alias;
}

void SqliteStatements::clear()
{
    // The rowid answers are emptied together with the statements, including when the statement
    // cache fills up.
    m_rowidAliases.clear();
    // Address entries name the statements finalized below, so they go too.
    m_byAddress.clear();
    for (sqlite3_stmt* statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
}

void SqliteStatements::fail(const QString& sql)
{
    // Takes the connection's last message in UTF-16 and its extended code. It always throws, so
    // callers go on only after a bind or step succeeded.
    const auto* text = static_cast<const char16_t*>(sqlite3_errmsg16(m_db));
    throw DatabaseError::fromEngine(QString::fromUtf16(text), sql, QString::number(sqlite3_extended_errcode(m_db)));
}

sqlite3_stmt* SqliteStatements::statementFor(const QString& sql)
{
    // Fast path: a text whose data lies at a cached entry's address, with the same length, is
    // taken as that text without comparing characters. The entry keeps its own copy, sharing that
    // data.
    const auto byAddress = m_byAddress.constFind(sql.constData());
    if (byAddress != m_byAddress.constEnd() && byAddress->sql.size() == sql.size())
        return byAddress->statement;
    // The same text at another address is found by content, then recorded under this address too,
    // so later runs of this string take the fast path.
    if (sqlite3_stmt* known = m_statements.value(sql)) {
        m_byAddress.insert(sql.constData(), {sql, known});
        return known;
    }
    // The limit counts cache entries, and reaching it finalizes every cached statement, not only
    // the oldest.
    if (m_statements.size() >= kMaxStatements)
        clear();
    sqlite3_stmt* statement = nullptr;
    const void* tail = nullptr;
    // The length is given in bytes, two per UTF-16 unit, so the text need not end in a null.
    if (sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &statement, &tail)
        != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail(sql);
    }
    const auto* rest = static_cast<const QChar*>(tail);
    // tail points just past the first statement, and used counts the UTF-16 units it took. "DELETE
    // FROM T; DELETE FROM U" leaves " DELETE FROM U", so it is refused. A blank text or one
    // holding only a comment gives a null statement and is refused the same way.
    const qsizetype used = rest ? rest - reinterpret_cast<const QChar*>(sql.utf16()) : sql.size();
    if (!statement || !QStringView(sql).mid(used).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        throw DatabaseError(u"Une seule instruction à la fois peut être exécutée."_s, sql);
    }
    m_statements.insert(sql, statement);
    m_byAddress.insert(sql.constData(), {sql, statement});
    return statement;
}

void SqliteStatements::bind(sqlite3_stmt* statement, const QString& sql, const QVariantList& params)
{
    // SQLite would leave an unbound parameter NULL; a count that differs throws instead.
    if (sqlite3_bind_parameter_count(statement) != params.size())
        throw DatabaseError(u"Nombre de valeurs incorrect pour l'instruction."_s, sql);
    // Texts go to the engine in UTF-8, its own encoding, without a copy of
    // their own: all of them are first written one after the other into one
    // buffer (which may move while it grows), then bound where they ended up.
    // What each value is bound as: NULL, a text (where it lies in the
    // buffer) or another kind of value.
    struct Slot {
        // Other means a number or a blob, bound later by bindNonText().
        enum { Null, Text, Other } kind = Other;
        // An offset and not a pointer, because later growth may move the buffer.
        qsizetype offset = 0;
        qsizetype length = 0;
    };
    QVarLengthArray<Slot, 64> slots(params.size());
    qsizetype used = 0;
    const auto append = [&](Slot& slot, QStringView text) {
        // A surrogate pair (two units) takes four bytes: three per unit is enough.
        const qsizetype needed = used + 3 * text.size();
        // Grows at least twofold, so many texts cost few reallocations. The buffer is kept between
        // runs and is only grown here.
        if (m_textBuffer.size() < needed)
            m_textBuffer.resize(std::max(needed, 2 * m_textBuffer.size()));
        char* end = appendUtf8(m_textBuffer.data() + used, text);
        // The length is the bytes actually written, often less than the room reserved: "été"
        // reserves 9 bytes and uses 5.
        slot = {Slot::Text, used, end - m_textBuffer.constData() - used};
        used = end - m_textBuffer.constData();
    };
    // A date as the driver writes it (ISO 8601, "2024-03-01"), digit by
    // digit: old records carry a dozen dates each, and formatting them as
    // text cost more than storing them.
    const auto appendDate = [&](Slot& slot, const QDate& date) {
        int year = 0, month = 0, day = 0;
        date.getDate(&year, &month, &day);
        // Years outside 0..9999 do not fit four digits and take the general formatting.
        if (year < 0 || year > 9999) {
            append(slot, date.toString(Qt::ISODate));
            return;
        }
        if (m_textBuffer.size() < used + 10)
            m_textBuffer.resize(std::max(used + 10, 2 * m_textBuffer.size()));
        char* out = m_textBuffer.data() + used;
        // -1 stands for a dash: 2024-03-01 gives 2,0,2,4,-,0,3,-,0,1.
        const int digits[] = {year / 1000, year / 100 % 10, year / 10 % 10, year % 10, -1,
                              month / 10, month % 10, -1, day / 10, day % 10};
        for (const int digit : digits)
            *out++ = digit < 0 ? '-' : char('0' + digit);
        slot = {Slot::Text, used, 10};
        used += 10;
    };
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& value = params.at(i);
        // Texts first: most values are, and a null text is all a null variant
        // of that type can hold.
        if (value.typeId() == QMetaType::QString) {
            const auto* text = static_cast<const QString*>(value.constData());
            if (text->isNull())
                slots[i].kind = Slot::Null;
            else
                append(slots[i], *text);
        } else if (isNullValue(value)) {
            slots[i].kind = Slot::Null;
        } else if (value.typeId() == QMetaType::QDate) {
            appendDate(slots[i], *static_cast<const QDate*>(value.constData()));
        } else if (isBoundAsText(value)) {
            append(slots[i], textOf(value));
        }
    }
    // Second pass: every text is written by now, so the buffer no longer moves and the offsets
    // give lasting addresses.
    for (int i = 0; i < params.size(); ++i) {
        int result;
        switch (slots[i].kind) {
        case Slot::Null:
            result = sqlite3_bind_null(statement, i + 1);
            break;
        case Slot::Text:
            // SQLITE_STATIC: the engine reads the buffer in place until ResetGuard clears the
            // bindings.
            result = sqlite3_bind_text(statement, i + 1, m_textBuffer.constData() + slots[i].offset,
                                       int(slots[i].length), SQLITE_STATIC);
            break;
        default:
            result = bindNonText(statement, i + 1, params.at(i));
        }
        if (result != SQLITE_OK)
            fail(sql);
    }
}

void SqliteStatements::bind(sqlite3_stmt* statement, const QString& sql, const SqlValues& values)
{
    if (sqlite3_bind_parameter_count(statement) != values.size())
        throw DatabaseError(u"Nombre de valeurs incorrect pour l'instruction."_s, sql);
    // As for variants: every text first, one after the other in one buffer,
    // then each bound where it ended up.
    qsizetype needed = 0;
    // All room is reserved up front, so the buffer cannot move while texts are written, and raw
    // pointers into it stay valid.
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values.at(i).text)
            needed += 3 * values.at(i).text->size();
    }
    if (m_textBuffer.size() < needed)
        m_textBuffer.resize(std::max(needed, 2 * m_textBuffer.size()));
    QVarLengthArray<std::pair<qsizetype, qsizetype>, 64> texts(values.size()); // offset, length
    char* const start = m_textBuffer.data();
    char* end = start;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const SqlValues::Value& value = values.at(i);
        // Null values and a null Text take no room. A null TextOrEmpty writes zero bytes, so it
        // binds as an empty text.
        if (!value.text || (value.kind == SqlValues::Kind::Text && value.text->isNull()))
            continue;
        char* const at = end;
        end = appendUtf8(end, *value.text);
        texts[i] = {at - start, end - at};
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        const SqlValues::Value& value = values.at(i);
        const int index = int(i + 1);
        int result = SQLITE_OK;
        switch (value.kind) {
        case SqlValues::Kind::Null:
            result = sqlite3_bind_null(statement, index);
            break;
        case SqlValues::Kind::Text:
        case SqlValues::Kind::TextOrEmpty:
            result = value.kind == SqlValues::Kind::Text && value.text->isNull()
                ? sqlite3_bind_null(statement, index)
                : sqlite3_bind_text(statement, index, start + texts[i].first, int(texts[i].second), SQLITE_STATIC);
            break;
        case SqlValues::Kind::Bool:
        case SqlValues::Kind::Int:
            // Bool holds 0 or 1 and Int came from an int, so narrowing to int loses nothing.
            result = sqlite3_bind_int(statement, index, int(value.integer));
            break;
        case SqlValues::Kind::LongLong:
            result = sqlite3_bind_int64(statement, index, value.integer);
            break;
        case SqlValues::Kind::Double:
            result = sqlite3_bind_double(statement, index, value.real);
            break;
        }
        if (result != SQLITE_OK)
            fail(sql);
    }
}

int SqliteStatements::execWith(const QString& sql, const SqlValues& values)
{
    // The guard is armed before binding, so a failed bind or step still leaves the cached
    // statement ready for its next run.
    sqlite3_stmt* statement = statementFor(sql);
    const ResetGuard reset(statement);
    bind(statement, sql, values);
    return run(statement, sql);
}

std::optional<QVariantList> SqliteStatements::firstRowWith(const QString& sql, const SqlValues& values)
{
    sqlite3_stmt* statement = statementFor(sql);
    const ResetGuard reset(statement);
    bind(statement, sql, values);
    return firstRowOf(statement, sql);
}

int SqliteStatements::exec(const QString& sql, const QVariantList& params)
{
    // Same order as execWith(): statement, guard, bind, run.
    sqlite3_stmt* statement = statementFor(sql);
    const ResetGuard reset(statement);
    bind(statement, sql, params);
    return run(statement, sql);
}

int SqliteStatements::run(sqlite3_stmt* statement, const QString& sql)
{
    // Any rows the statement yields are stepped over and dropped until it finishes.
    int result = sqlite3_step(statement);
    while (result == SQLITE_ROW)
        result = sqlite3_step(statement);
    // Any result but SQLITE_DONE throws. sqlite3_changes() reports the connection's last write, so
    // a SELECT run after an UPDATE of 5 rows would give 5 without the read-only check.
    if (result != SQLITE_DONE)
        fail(sql);
    // A query changes nothing, whatever the last change of the connection was.
    return sqlite3_stmt_readonly(statement) ? 0 : sqlite3_changes(m_db);
}

std::optional<QVariantList> SqliteStatements::firstRow(const QString& sql, const QVariantList& params)
{
    // Same order as firstRowWith(), with variants.
    sqlite3_stmt* statement = statementFor(sql);
    const ResetGuard reset(statement);
    bind(statement, sql, params);
    return firstRowOf(statement, sql);
}

std::optional<QVariantList> SqliteStatements::firstRowOf(sqlite3_stmt* statement, const QString& sql)
{
    // One step only: no row gives nullopt, and any further rows are never read, because the guard
    // resets the statement.
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE)
        return std::nullopt;
    if (result != SQLITE_ROW)
        fail(sql);
    QVariantList row;
    const int columns = sqlite3_column_count(statement);
    row.reserve(columns);
    // Each column goes through columnValue(), so these values match those of the driver and of
    // forEachRow() rows.
    for (int i = 0; i < columns; ++i)
        row << columnValue(statement, i);
    return row;
}

void SqliteStatements::forEachRow(const QString& sql, const QVariantList& params,
                                  const std::function<void(const SqlRow&)>& onRow)
{
    sqlite3_stmt* statement = statementFor(sql);
    const ResetGuard reset(statement);
    bind(statement, sql, params);
    // One row object serves every row and shows wherever the statement stands, so the row callback
    // must not keep it past its call.
    const StatementRow row(statement);
    int result = sqlite3_step(statement);
    while (result == SQLITE_ROW) {
        onRow(row);
        result = sqlite3_step(statement);
    }
    // Reached after the last row or at a failing step. An exception from the row callback skips
    // this check, but the guard still resets.
    if (result != SQLITE_DONE)
        fail(sql);
}

qint64 SqliteStatements::lastInsertRowid() const
{
    // The rowid of the latest successful insert on this connection, whichever statement or table
    // made it.
    return sqlite3_last_insert_rowid(m_db);
}
