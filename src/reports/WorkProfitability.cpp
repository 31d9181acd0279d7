/*
 * For each work of a company or group, reports the DEP and DRM general-rights amounts and the
 * phono amount over distributions first to last inclusive, plus their total. compute() joins the
 * per-work sums to oeu, filters on the selection and reads the rows by title, then code. title()
 * names the company or group, and report() prints the range in both the subtitle and the footer.
 */
#include "reports/WorkProfitability.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace workprofitability {

namespace {

// Each source is summed per work before it meets the works, so that no join
// multiplies a line; a NULL amount counts as 0 and never drops its line.
const QString kAmounts =
    u"SELECT o.cocv, COALESCE(o.titrelong, ''), COALESCE(d.dep, 0), COALESCE(d.drm, 0), COALESCE(p.phono, 0) "
    u"FROM oeu o "
    u"LEFT JOIN (SELECT cocv, SUM(COALESCE(montantdep, 0)) AS dep, SUM(COALESCE(montantdrm, 0)) AS drm "
    u"           FROM repartdg WHERE numrepart BETWEEN ? AND ? GROUP BY cocv) d ON d.cocv = o.cocv "
    u"LEFT JOIN (SELECT cocv, SUM(COALESCE(montant, 0)) AS phono "
    u"           FROM repartphono WHERE numrepart BETWEEN ? AND ? GROUP BY cocv) p ON p.cocv = o.cocv "_s;

// Sorts on the raw title, not on name order, with the code breaking ties.
const QString kOrder = u" ORDER BY COALESCE(o.titrelong, ''), o.cocv"_s;

} // namespace

QList<Row> compute(Database& db, const Selection& selection, int first, int last)
{
    // Any kind other than Company filters on group membership, reading selection.id as a group id.
    const QString where = selection.kind == Selection::Kind::Company
                              ? u"WHERE o.societe = ?"_s
                              : u"WHERE EXISTS (SELECT 1 FROM oegroupes g WHERE g.idgr = ? AND g.cocv = o.cocv)"_s;
    // Parameters follow the placeholders: the range once for each sub-query, then the selection
    // id. A work with no line in the range still appears, with zeros.
    QSqlQuery q = db.select(kAmounts + where + kOrder, {first, last, first, last, selection.id});
    QList<Row> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                     q.value(4).toDouble()});
    return rows;
}

QString title(Database& db, const Selection& selection)
{
    if (selection.kind == Selection::Kind::Company) {
        const QString name = db.scalar(u"SELECT nom FROM societes WHERE id = ?"_s, {selection.id}).toString();
        return u"Rentabilité des oeuvres pour la société "_s + name;
    }
    const QString name = db.scalar(u"SELECT nom FROM groupes WHERE id = ?"_s, {selection.id}).toString();
    return u"Rentabilité des oeuvres pour le groupe "_s + name;
}

// TOTAL is dep + drm + phono, taken from Row::total().
TableReport report(const QList<Row>& rows, const QString& title, int first, int last)
{
    TableReport table;
    table.title = title;
    table.subtitles << u"Répartitions "_s + QString::number(first) + u" à "_s + QString::number(last);
    // The footer repeats the title and range, so every page names the selection and distributions.
    table.footerText = title + u", répartitions "_s + QString::number(first) + u" à "_s + QString::number(last);
    const QString euros = u"### ##0.00 €"_s;
    table.addColumn(u"COCV"_s, 22);
    table.addColumn(u"Titre"_s);
    for (const QString& caption : {u"DEP"_s, u"DRM"_s, u"PHONO"_s, u"TOTAL"_s})
        table.addAmountColumn(caption, 26, euros);
    for (const Row& r : rows)
        table.addRow({r.cocv, r.titre, r.dep, r.drm, r.phono, r.total()});
    return table;
}

} // namespace workprofitability
