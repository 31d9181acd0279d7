/*
 * Gathers, per work code, the full names of the work's authors and composers, and turns them into
 * the short "/"-joined form printed on statements.
 */
#include "statements/AuthorNames.h"

#include "core/Database.h"

#include <QSqlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

AuthorNames AuthorNames::load(Database& db)
{
    AuthorNames names;
    // DISTINCT keeps a holder once per work even when he stands on several share rows of it.
    QSqlQuery q = db.select(u"SELECT DISTINCT o.cocv, ad.Nom FROM tmpoeuvres o JOIN OAd s ON s.Cocv = o.cocv "
                            "JOIN AD ad ON ad.CodeCle = s.CodeCle "
                            "WHERE s.Categorie IN ('A', 'C', 'AC', 'CA') AND ad.Nom IS NOT NULL"_s);
    while (q.next())
        names.add(q.value(0).toString(), q.value(1).toString());
    return names;
}

void AuthorNames::add(const QString& cocv, const QString& fullName)
{
    m_fullNames[cocv].append(fullName);
}

QString AuthorNames::of(const QString& shareCocv, const QString& storedNames) const
{
    QStringList fullNames = m_fullNames.value(shareCocv);
    if (fullNames.isEmpty())
        return storedNames;
    // Sorted here rather than by the engine, whose collation differs between
    // the embedded and the server database.
    std::sort(fullNames.begin(), fullNames.end());
    QStringList words;
    for (const QString& fullName : std::as_const(fullNames)) {
        // Words are compared after upper-casing, so "Dupont Jean" and "DUPONT Marie" give DUPONT
        // once. With "Martin Paul" added, the sorted result is "DUPONT/MARTIN".
        const QString word = fullName.section(u' ', 0, 0).toUpper();
        if (!word.isEmpty() && !words.contains(word))
            words.append(word);
    }
    return words.join(u'/');
}
