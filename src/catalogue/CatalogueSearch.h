#pragma once

#include "catalogue/SqlSelect.h"

class SqlDialect;

// The searches of the lists of rights holders and of works. What the user
// types becomes a LIKE pattern compared without case or accents; it is always
// bound, so a quote finds a quote.
namespace cataloguesearch {

// Every LIKE of the searches names "!" as its escape character, so that both
// engines read a pattern alike (PostgreSQL would take "\\" as one, SQLite
// nothing): "column LIKE ? ESCAPE '!'", ignoring case and accents.
QString foldedLike(const SqlDialect& dialect, const QString& column);
// The typed text with the escape character itself escaped; "%" and "_" stay
// jokers, as they have always been in the searches.
QString escaped(const QString& typed);

// "dup*nt" -> "dup%nt%": the typed text, an implicit "%" at the end, "*" as
// the joker, and "%%" made "%" once over.
QString startsWithPattern(const QString& typed);
// The same without the "*" joker (codes).
QString codePattern(const QString& typed);

struct RightsHolderCriteria {
    QString name;       // matches from the beginning of the name
    QString key;        // matches anywhere in the key
    bool groupsOnly = false;
};
// Columns: id, codecle, nom, codecae; ordered by name.
SqlSelect rightsHolders(const SqlDialect& dialect, const RightsHolderCriteria& criteria);

struct WorkCriteria {
    QString title;
    QString cocv;
    QString cotage;
};
// Columns: cocv, titrelong, cotage, soc (the company's name); ordered by code.
SqlSelect works(const SqlDialect& dialect, const WorkCriteria& criteria);

} // namespace cataloguesearch
