/*
 * Lists, for each rights holder whose name starts with the typed text, the works he has shares in,
 * and builds the printed catalogue from them. holderWorks runs one query that joins holders to
 * distinct holder–work pairs and to the works, sorted by holder and then by work. When a detail
 * option is set, detailOfListedWorks runs a second query with the same name filter, and its shares
 * are attached to each row by work code. Each query gets its own params list from holderFilter, so
 * the placeholder and its bound pattern stay paired. report walks the rows in their given order
 * and opens a new heading whenever the holder code changes.
 */
#include "reports/HolderCatalogues.h"

#include "core/Database.h"
#include "core/NameOrder.h"
#include "core/SqlDialect.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace holdercatalogues {

namespace {

// The typed text as the start of a LIKE pattern escaped with "!": what the
// user types is a name, never a joker.
QString startsWithLiteral(const QString& typed)
{
    // "!" must be doubled first, or the escapes added before "%" and "_" would be doubled too.
    // Trace: "50%_a!" becomes "50%_a!!", then "50!%_a!!", then "50!%!_a!!", and finally
    // "50!%!_a!!%".
    QString pattern = typed;
    pattern.replace(u"!"_s, u"!!"_s).replace(u"%"_s, u"!%"_s).replace(u"_"_s, u"!_"_s);
    return pattern + u'%';
}

QString holderFilter(Database& db, const Options& options, const QString& nameColumn, QVariantList& params)
{
    // An empty start matches every holder and binds no parameter.
    if (options.nameStart.isEmpty())
        return u"TRUE"_s;
    // The pattern is bound here, so the returned condition must be placed where its single
    // placeholder lines up with this entry of params.
    params << startsWithLiteral(options.nameStart);
    // The ESCAPE character must stay the one startsWithLiteral uses.
    return db.dialect().foldedLike(nameColumn) + u" ESCAPE '!'"_s;
}

QString detailCondition(const Options& options)
{
    // Each ticked option adds one alternative. With none ticked the result is "()", so this is
    // only called once wantsDetail() holds, as in holderWorks. The outer parentheses keep the OR
    // inside the commercial alternative from mixing with the caller's AND.
    QStringList either;
    if (options.copublishers)
        either << u"UPPER(TRIM(x.categorie)) IN ('CE', 'E')"_s;
    if (options.subpublishers)
        either << u"UPPER(TRIM(x.categorie)) IN ('SE', 'ES')"_s;
    if (options.commercial)
        either << u"UPPER(TRIM(x.categorie)) = 'COM' OR x.estcommercial = TRUE"_s;
    return u'(' + either.join(u" OR "_s) + u')';
}

// The detail shares of every work listed, by work then name.
QHash<QString, QList<DetailShare>> detailOfListedWorks(Database& db, const Options& options)
{
    QVariantList params;
    const QString holders = holderFilter(db, options, u"a.nom"_s, params);
    // Fetches every share of the chosen categories in any work where some holder matching the name
    // has a share, which is the same set of works holderWorks lists. The name is the smallest one
    // stored for the share's code, or '' when there is none.
    QSqlQuery q = db.select(
        u"SELECT x.cocv, x.codecle, COALESCE((SELECT MIN(h.nom) FROM ad h WHERE h.codecle = x.codecle), ''), "
        u"COALESCE(x.categorie, ''), CASE WHEN x.estgestionnaire = TRUE THEN 1 ELSE 0 END, "
        u"CASE WHEN x.estcommercial = TRUE THEN 1 ELSE 0 END FROM oad x "
        u"WHERE "_s + detailCondition(options)
            + u" AND EXISTS (SELECT 1 FROM oad y JOIN ad a ON a.codecle = y.codecle WHERE y.cocv = x.cocv AND "_s
            + holders + u") ORDER BY x.cocv, x.codecle, x.id_oad"_s,
        params);
    QHash<QString, QList<DetailShare>> detail;
    // Shares are not made distinct, so a holder with two qualifying shares in one work appears
    // twice in its detail.
    while (q.next())
        detail[q.value(0).toString()].append({q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                              q.value(4).toInt() != 0, q.value(5).toInt() != 0});
    // The stable sort keeps the SQL order (code, then share id) among shares with equal names.
    for (QList<DetailShare>& ofWork : detail)
        std::stable_sort(ofWork.begin(), ofWork.end(),
                         [](const DetailShare& a, const DetailShare& b) { return nameorder::less(a.nom, b.nom); });
    return detail;
}

} // namespace

QList<HolderWork> holderWorks(Database& db, const Options& options)
{
    QVariantList params;
    const QString holders = holderFilter(db, options, u"a.nom"_s, params);
    // One row per holder and work: the shares are reduced to distinct pairs
    // before the join, so two shares of one holder in a work list it once.
    const QString workOrder = options.order == Order::Titre
                                  ? nameorder::sqlOrder(u"COALESCE(o.titrelong, '')"_s) + u", o.cocv"_s
                                  : u"o.cocv"_s;
    // When Titre order is chosen, works with the same title fall back to work code.
    QSqlQuery q = db.select(u"SELECT a.codecle, COALESCE(a.nom, ''), o.cocv, COALESCE(o.titrelong, ''), "
                            u"COALESCE(o.cotage, ''), COALESCE(s.nom, '') "
                            u"FROM ad a JOIN (SELECT DISTINCT codecle, cocv FROM oad) x ON x.codecle = a.codecle "
                            u"JOIN oeu o ON o.cocv = x.cocv LEFT OUTER JOIN societes s ON s.id = o.societe "
                            u"WHERE "_s
                                + holders + u" ORDER BY "_s + nameorder::sqlOrder(u"COALESCE(a.nom, '')"_s)
                                + u", a.codecle, a.id, "_s + workOrder,
                            params);
    QList<HolderWork> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString(), {}});
    // Works with no qualifying share get an empty list from value(), so they print on one line.
    if (options.wantsDetail()) {
        const QHash<QString, QList<DetailShare>> detail = detailOfListedWorks(db, options);
        for (HolderWork& row : rows)
            row.detail = detail.value(row.cocv);
    }
    return rows;
}

TableReport report(const QList<HolderWork>& rows, const Options& options)
{
    TableReport table;
    table.title = u"Catalogues d'ayants droit"_s;
    // The subtitle is only added when a filter was typed.
    if (!options.nameStart.isEmpty())
        table.subtitles << u"Ayants droit dont le nom commence par \u00ab "_s + options.nameStart + u" \u00bb"_s;
    table.footerText = TableReport::printedOn(QDate::currentDate());
    table.grandTotal = false;
    table.shadeAlternateLines = false;
    table.addColumn(u"Code Oeuvre"_s, 24);
    table.addColumn(u"Titre"_s).wrapped();
    table.addColumn(u"N° de Cotage"_s, 24);
    table.addColumn(u"Société"_s, 45);
    QString holder;
    for (const HolderWork& r : rows) {
        // Each holder heads his works.
        if (r.codecle != holder || table.rows.isEmpty()) {
            if (!table.rows.isEmpty())
                table.addRow({QString(), QString(), QString(), QString()});
            table.addRow({r.codecle, QString(u"Catalogue de "_s + r.nom), QString(), QString()});
            holder = r.codecle;
        }
        table.addRow({r.cocv, r.titre, r.cotage, r.societe});
        if (r.detail.isEmpty())
            continue;
        table.addRow({QString(), u"  Détail des ayants droits"_s, QString(), QString()});
        for (const DetailShare& d : r.detail) {
            QStringList flags;
            if (d.gestionnaire)
                flags << u"Gestionnaire"_s;
            if (d.commercial)
                flags << u"Commercial"_s;
            // The flags share the Société column, and the category goes under N° de Cotage.
            table.addRow({QString(), QString(u"    "_s + d.nom), d.categorie, flags.join(u", "_s)});
        }
    }
    return table;
}

} // namespace holdercatalogues
