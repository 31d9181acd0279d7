#include "core/SqlDialect.h"

#include "core/PostgresDialect.h"
#include "core/SqliteDialect.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QRegularExpression& createIndexPattern()
{
    static const QRegularExpression re(
        uR"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+(\w+)\s+ON\s+(\w+)\s*\((.*)\)\s*;?\s*$)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

const QRegularExpression& dropIndexPattern()
{
    static const QRegularExpression re(uR"(^\s*DROP\s+INDEX\s+(IF\s+EXISTS\s+)?(\w+)\.(\w+)\s*;?\s*$)"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& addColumnPattern()
{
    static const QRegularExpression re(uR"(^\s*ALTER\s+TABLE\s+(\w+)\s+ADD\s+COLUMN\s+(\w+)\s+(.*?)\s*;?\s*$)"_s,
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

const QRegularExpression& createTablePattern()
{
    static const QRegularExpression re(uR"(^\s*CREATE\s+TABLE\s)"_s, QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

std::unique_ptr<SqlDialect> makeSqlDialect(SqlEngine engine)
{
    if (engine == SqlEngine::Postgres)
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

QString SqlDialect::physicalIndexName(const QString& table, const QString& index)
{
    return table.toLower() + u"__"_s + index.toLower();
}

QString SqlDialect::logicalIndexName(const QString& table, const QString& physical)
{
    const QString prefix = table.toLower() + u"__"_s;
    if (physical.toLower().startsWith(prefix))
        return physical.mid(prefix.size());
    return physical;
}

QString SqlDialect::foldedLike(const QString& column) const
{
    return u"lirado_fold("_s + column + u") LIKE lirado_fold(?)"_s;
}

QString SqlDialect::typeWord(const QString& word, int width, bool inCreateTable) const
{
    if (word == u"SHORTSTRING"_s)
        return u"VARCHAR("_s + QString::number(width) + u')';
    // A blank-padded CHAR(1) would turn an empty code into a space.
    if (word == u"CHAR"_s || word == u"SINGLECHAR"_s)
        return u"VARCHAR(1)"_s;
    if (word == u"BYTE"_s)
        return u"SMALLINT"_s;
    if (word == u"INT"_s)
        return u"INTEGER"_s;
    if (word == u"AUTOINC"_s || word == u"REAL"_s || word == u"DATETIME"_s)
        return engineTypeWord(word, inCreateTable);
    return word;
}

QString SqlDialect::translateTypes(const QString& text, bool inCreateTable) const
{
    // A type word is the word after a column name; a column called "Date"
    // or "realcocv" is left as it is.
    static const QRegularExpression typeWords(
        uR"(("\w+"|\b\w+)(\s+)(SHORTSTRING\s*\(\s*(\d+)\s*\)|AUTOINC|SINGLECHAR|CHAR|BYTE|REAL|DATETIME|INTEGER|INT|SMALLINT|TEXT|DATE|BOOLEAN)(?=\s|,|\)|;|$))"_s,
        QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype last = 0;
    auto it = typeWords.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += text.mid(last, m.capturedStart() - last) + m.captured(1) + m.captured(2);
        QString word = m.captured(3).toUpper();
        int width = -1;
        if (word.startsWith(u"SHORTSTRING"_s)) {
            word = u"SHORTSTRING"_s;
            width = m.captured(4).toInt();
        }
        result += typeWord(word, width, inCreateTable);
        last = m.capturedEnd();
    }
    result += text.mid(last);
    return result;
}

QStringList SqlDialect::translateSchemaStatement(const QString& statement) const
{
    if (const auto m = createIndexPattern().match(statement); m.hasMatch()) {
        const QString table = m.captured(3);
        QStringList fields = m.captured(4).split(u',');
        for (QString& field : fields)
            field = field.trimmed();
        return {u"CREATE "_s + (m.captured(1).isEmpty() ? QString() : u"UNIQUE "_s) + u"INDEX "_s
                + physicalIndexName(table, m.captured(2)) + u" ON "_s + table + u" ("_s + fields.join(u", "_s)
                + u')'};
    }
    if (const auto m = dropIndexPattern().match(statement); m.hasMatch())
        return {u"DROP INDEX IF EXISTS "_s + physicalIndexName(m.captured(2), m.captured(3))};
    if (const auto m = addColumnPattern().match(statement); m.hasMatch()) {
        if (m.captured(3).trimmed().compare(u"AUTOINC"_s, Qt::CaseInsensitive) == 0)
            return addAutoIncrementColumn(m.captured(1), m.captured(2));
        return {u"ALTER TABLE "_s + m.captured(1) + u" ADD COLUMN "_s
                + translateTypes(m.captured(2) + u' ' + m.captured(3), false)};
    }
    if (createTablePattern().match(statement).hasMatch()) {
        QString text = statement.trimmed();
        if (text.endsWith(u';'))
            text.chop(1);
        return {translateTypes(text, true)};
    }
    return {statement};
}
