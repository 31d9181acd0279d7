#include "core/maintenance/QuickSqlRunner.h"

#include "core/Database.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// The first word of the statement, past blanks, comments and opening
// parentheses, in capitals.
QString leadingKeyword(const QString& statement)
{
    static const QRegularExpression prefix(uR"(^(?:\s+|--[^\n]*(?:\n|$)|/\*.*?\*/|\()*)"_s,
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression word(uR"(^[A-Za-z]+)"_s);
    const QString rest = statement.mid(prefix.match(statement).capturedLength());
    return word.match(rest).captured(0).toUpper();
}

// The count of rows changed is believed only for a data change: SQLite keeps
// the count of the last data change through any other statement, and
// PostgreSQL answers 0 for statements that have no count. A WITH clause
// without a result set can only end in a data change.
bool changesRows(const QString& keyword, bool returnsRows)
{
    static const QStringList dataChanges{u"INSERT"_s, u"UPDATE"_s, u"DELETE"_s, u"REPLACE"_s, u"MERGE"_s};
    return dataChanges.contains(keyword) || (keyword == u"WITH"_s && !returnsRows);
}

} // namespace

QuickSqlRunner::QuickSqlRunner(Database& db) : m_db(db)
{
}

QString QuickSqlRunner::neutralLine()
{
    return u"Instruction exécutée (la base ne donne aucun nombre de lignes)."_s;
}

QString QuickSqlRunner::noStatementLine()
{
    return u"Aucune instruction à exécuter."_s;
}

QStringList QuickSqlRunner::run(const QString& statement)
{
    QStringList log;
    // The engines answer an empty text with an empty or cryptic error.
    if (statement.trimmed().isEmpty())
        return {noStatementLine()};
    try {
        QSqlQuery query = m_db.select(statement);
        const bool returnsRows = query.isSelect();
        qint64 rowsRead = 0;
        if (returnsRows) {
            while (query.next())
                ++rowsRead;
        }
        if (changesRows(leadingKeyword(statement), returnsRows))
            log << u"Lignes traitées : "_s + QString::number(query.numRowsAffected());
        if (returnsRows)
            log << u"Lignes lues : "_s + QString::number(rowsRead);
        if (log.isEmpty())
            log << neutralLine();
    } catch (const DatabaseError& e) {
        // The statement is in the window already: the sentence and the engine's words.
        log << (e.fromEngine() && !e.engineText().isEmpty() ? e.summary() + u'\n' + e.engineText() : e.summary());
    }
    return log;
}
