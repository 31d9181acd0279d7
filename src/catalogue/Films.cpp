/*
 * Reads and writes film cards and lists their works. fields() is one static table of columns,
 * captions and widths. load and save both walk it, so their SELECT list and UPDATE assignments
 * only ever name those columns. films() runs the SQL of list() and applies MarkerFilter to the
 * rows in memory, while the works queries take each title from oeu through a MAX sub-query.
 */
#include "catalogue/Films.h"

#include "core/Database.h"
#include "core/NameOrder.h"

using namespace Qt::StringLiterals;

bool FilmStore::MarkerFilter::accepts(const QString& marker) const
{
    // Markers are typed in any case; the comparison ignores it on both sides.
    const QString upper = marker.toUpper();
    // An empty keep lets every marker through. Otherwise the uppercased marker must contain it:
    // keep "doc" accepts "Documentaire" because "DOCUMENTAIRE" holds "DOC". Reject is tested after
    // keep, so a marker that holds both is refused.
    if (!keep.isEmpty() && !upper.contains(keep.toUpper()))
        return false;
    return reject.isEmpty() || !upper.contains(reject.toUpper());
}

const QList<FilmStore::Field>& FilmStore::fields()
{
    // The static local is built once, on the first call. Its order sets the column order of the
    // SELECT in load.
    static const QList<Field> list{
        {u"titre"_s, u"Titre"_s, 30},
        {u"marqueur1"_s, u"Marqueur"_s, 30},
        {u"isan"_s, u"ISAN"_s, 16},
        {u"genre"_s, u"Genre"_s, 2},
        {u"categorie"_s, u"Catégorie"_s, 1},
        {u"nomprod"_s, u"Producteur"_s, 40},
        {u"anneeprod"_s, u"Année de production"_s, 4},
        {u"nomreal"_s, u"Réalisateur"_s, 40},
        {u"interprete"_s, u"Interprète principal"_s, 40},
        {u"paysorigine"_s, u"Pays d'origine"_s, 3},
        {u"titreoriginal"_s, u"Titre original"_s, 60},
        {u"titrelocal"_s, u"Titre local"_s, 60},
        {u"titreoriginalepis"_s, u"Titre original de l'épisode"_s, 60},
        {u"titrelocalepis"_s, u"Titre local de l'épisode"_s, 60},
        {u"numprodepis"_s, u"N° de production de l'épisode"_s, 15},
        {u"numsocepis"_s, u"N° société de l'épisode"_s, 15},
        {u"dureetotale"_s, u"Durée totale"_s, 6},
        {u"dureemusique"_s, u"Durée de la musique"_s, 6},
        {u"dureemusiqueprot"_s, u"Durée de la musique protégée"_s, 6},
        {u"dureeoeuvre"_s, u"Durée de l'oeuvre"_s, 6},
        {u"version"_s, u"Version"_s, 3},
    };
    return list;
}

QVariantMap FilmStore::load(const QString& codeFilm)
{
    QStringList columns;
    for (const Field& f : fields())
        columns << f.column;
    QSqlQuery q = m_db.select(u"SELECT "_s + columns.join(u", "_s) + u" FROM films WHERE codefilm = ?"_s, {codeFilm});
    QVariantMap values;
    // With no row the map has no keys at all, rather than null values.
    if (!q.next())
        return values;
    // Values are read by position, so they pair with the columns list in the same order.
    for (int i = 0; i < columns.size(); ++i)
        values.insert(columns.at(i), q.value(i));
    return values;
}

bool FilmStore::save(const QString& codeFilm, const QVariantMap& values)
{
    QStringList assignments;
    QVariantList params;
    // Only the card's own columns, never a name taken from the caller.
    for (const Field& f : fields()) {
        // Columns missing from the map are left as stored. A column present with a null value is
        // written as NULL.
        if (!values.contains(f.column))
            continue;
        assignments << f.column + u" = ?"_s;
        const QVariant v = values.value(f.column);
        // Other values are turned into text and cut to the field width: anneeprod "19845" is
        // stored as "1984".
        params << (v.isNull() ? v : QVariant(v.toString().left(f.width)));
    }
    // With nothing to write the call returns true without a query, even when no film has that
    // code.
    if (assignments.isEmpty())
        return true;
    params << codeFilm;
    // A zero result from exec gives false.
    return m_db.exec(u"UPDATE films SET "_s + assignments.join(u", "_s) + u" WHERE codefilm = ?"_s, params) > 0;
}

SqlSelect FilmStore::list()
{
    return {u"SELECT codefilm, titre, marqueur1 FROM films ORDER BY "_s + nameorder::sqlOrder(u"titre"_s) + u", codefilm"_s, {}};
}

SqlSelect FilmStore::worksOf(const QString& codeFilm)
{
    // The MAX sub-query gives one title per cocv even when oeu holds several rows for it. A cocv
    // that is absent from oeu is still listed, with a null title. ORDER BY 2 sorts on that title.
    return {u"SELECT f.cocv, (SELECT MAX(w.titrelong) FROM oeu w WHERE w.cocv = f.cocv) AS titrelong "
            u"FROM foeu f WHERE f.codefilm = ? ORDER BY 2, f.cocv"_s,
            {codeFilm}};
}

QList<FilmStore::Film> FilmStore::films(const MarkerFilter& filter)
{
    QList<Film> result;
    const SqlSelect select = list();
    QSqlQuery query = m_db.select(select.sql, select.params);
    while (query.next()) {
        // Every film is read and only then filtered.
        Film film{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
        if (filter.accepts(film.marqueur))
            result << film;
    }
    return result;
}

QHash<QString, QList<FilmStore::FilmWork>> FilmStore::worksOfFilms()
{
    QHash<QString, QList<FilmWork>> works;
    // Rows come sorted by film code, then title, then cocv. Since they are appended in that order,
    // each film's list is already by title.
    QSqlQuery q = m_db.select(u"SELECT f.codefilm, f.cocv, (SELECT MAX(w.titrelong) FROM oeu w WHERE w.cocv = f.cocv) "
                              u"AS titrelong FROM foeu f ORDER BY f.codefilm, 3, f.cocv"_s);
    while (q.next())
        works[q.value(0).toString()] << FilmWork{q.value(1).toString(), q.value(2).toString()};
    return works;
}
