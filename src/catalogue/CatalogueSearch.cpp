/*
 * Builds the SQL text and parameters of the searches on rights holders and on works. Each
 * criterion given adds an AND with the dialect's case- and accent-folded LIKE, escaped by '!', and
 * pushes its pattern in the same order as its placeholder. Patterns are built from the typed text
 * with '!' doubled; names and titles match from the start with '*' as a wildcard, codes from the
 * start, holder keys anywhere.
 */
#include "catalogue/CatalogueSearch.h"

#include "core/SqlDialect.h"

using namespace Qt::StringLiterals;

namespace cataloguesearch {

QString foldedLike(const SqlDialect& dialect, const QString& column)
{
    return dialect.foldedLike(column) + u" ESCAPE '!'"_s;
}

QString escaped(const QString& typed)
{
    // Only '!' is doubled, so the escape character typed by the user matches itself.
    return QString(typed).replace(u"!"_s, u"!!"_s);
}

// "ab*" becomes "ab*%", then "ab%%", then "ab%"; "ab*c" becomes "ab%c%". The last step keeps a
// trailing '*' from leaving a doubled '%'.
QString startsWithPattern(const QString& typed)
{
    QString pattern = escaped(typed) + u'%';
    pattern.replace(u'*', u'%');
    pattern.replace(u"%%"_s, u"%"_s);
    return pattern;
}

// Unlike startsWithPattern(), '*' is kept as typed; only a typed trailing '%' is merged with the
// added one: "12%" gives "12%".
QString codePattern(const QString& typed)
{
    QString pattern = escaped(typed) + u'%';
    pattern.replace(u"%%"_s, u"%"_s);
    return pattern;
}

SqlSelect rightsHolders(const SqlDialect& dialect, const RightsHolderCriteria& criteria)
{
    // WHERE TRUE lets every criterion start with AND, whether or not another came before it.
    SqlSelect select{u"SELECT id, codecle, nom, codecae FROM ad WHERE TRUE "_s, {}};
    if (!criteria.name.isEmpty()) {
        select.sql += u"AND "_s + foldedLike(dialect, u"nom"_s) + u' ';
        select.params << startsWithPattern(criteria.name);
    }
    if (!criteria.key.isEmpty()) {
        select.sql += u"AND "_s + foldedLike(dialect, u"codecle"_s) + u' ';
        // The key is matched anywhere: "12" gives "%12%".
        select.params << QString(u'%' + escaped(criteria.key) + u'%');
    }
    if (criteria.groupsOnly)
        select.sql += u"AND isgroupead = TRUE "_s;
    // Alphabetical whatever the case and accents, alike on both engines.
    select.sql += u"ORDER BY lirado_fold(nom), id"_s;
    return select;
}

SqlSelect works(const SqlDialect& dialect, const WorkCriteria& criteria)
{
    // The LEFT OUTER JOIN keeps works with no company, whose soc column is then null.
    SqlSelect select{u"SELECT cocv, titrelong, cotage, s.nom AS soc FROM oeu o "
                     u"LEFT OUTER JOIN societes s ON (s.id = o.societe) WHERE TRUE "_s,
                     {}};
    if (!criteria.title.isEmpty()) {
        select.sql += u"AND "_s + foldedLike(dialect, u"titrelong"_s) + u' ';
        select.params << startsWithPattern(criteria.title);
    }
    if (!criteria.cocv.isEmpty()) {
        select.sql += u"AND "_s + foldedLike(dialect, u"cocv"_s) + u' ';
        select.params << codePattern(criteria.cocv);
    }
    if (!criteria.cotage.isEmpty()) {
        select.sql += u"AND "_s + foldedLike(dialect, u"cotage"_s) + u' ';
        select.params << codePattern(criteria.cotage);
    }
    select.sql += u"ORDER BY cocv"_s;
    return select;
}

} // namespace cataloguesearch
