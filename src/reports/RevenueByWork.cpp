/*
 * Builds the revenue-per-work listing. One query sums general-rights and phono distribution lines
 * per work code and distribution. compute() turns that result into rows, chooses each work's
 * title, attaches its authors from a second query, then sorts by title, code and distribution.
 * worksCondition() gives both queries the same company, group or unrestricted filter, appending
 * its parameter to the caller's list where its placeholder falls. report() lays the rows out as a
 * table grouped on the work label, and printed() sets that table under group headings and closes
 * it with the NOTA band.
 */
#include "reports/RevenueByWork.h"

#include "core/Database.h"
#include "core/DistributionNumbers.h"
#include "core/NameOrder.h"
#include "reports/GroupedListing.h"

#include <QDate>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace revenue {

namespace {

// The condition on the work code in `column`; TRUE for every work.
QString worksCondition(const Selection& selection, const QString& column, QVariantList& params)
{
    // Each restricting case pushes exactly one value, matching the single ? in the text it
    // returns, so params stays in step with the placeholders wherever the condition is spliced
    // into a larger query.
    switch (selection.kind) {
    case Selection::Kind::Company:
        params << selection.id;
        return u"EXISTS (SELECT 1 FROM oeu o WHERE o.cocv = "_s + column + u" AND o.societe = ?)"_s;
    case Selection::Kind::Group:
        params << selection.id;
        return u"EXISTS (SELECT 1 FROM oegroupes g WHERE g.idgr = ? AND g.cocv = "_s + column + u')';
    // All pushes no parameter; returning TRUE keeps the surrounding "WHERE ... AND" text valid
    // while filtering nothing.
    case Selection::Kind::All:
        break;
    }
    return u"TRUE"_s;
}

// Per work, the first word of each distinct author's name, joined by " / ".
QHash<QString, QString> authorsByWork(Database& db, const Selection& selection)
{
    QVariantList params;
    // Only holders whose category is in the listed set count. DISTINCT on work and name lists an
    // author once per work even when several oad lines give the same holder, and ORDER BY delivers
    // each work's names alphabetically, the order in which they are joined.
    const QString sql = u"SELECT DISTINCT s.cocv, a.nom FROM oad s JOIN ad a ON a.codecle = s.codecle "
                        u"WHERE s.categorie IN ('A', 'C', 'AC', 'CA', 'AR', 'AD') AND "_s
                        + worksCondition(selection, u"s.cocv"_s, params)
                        + u" ORDER BY s.cocv, a.nom"_s;
    QHash<QString, QStringList> names;
    QSqlQuery q = db.select(sql, params);
    while (q.next()) {
        // Blank names are skipped; section(' ', 0, 0) keeps the text before the first space, so a
        // name "AAA BBB" contributes "AAA".
        const QString name = q.value(1).toString().trimmed();
        if (!name.isEmpty())
            names[q.value(0).toString()].append(name.section(u' ', 0, 0));
    }
    // A work with no named author gets no entry here, so compute()'s lookup gives it an empty
    // string.
    QHash<QString, QString> joined;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        joined.insert(it.key(), it.value().join(u" / "_s));
    return joined;
}

} // namespace

const QString kNota =
    u"Les quantités indiquées résultent du cumul des répartitions phonographiques tous supports confondus. "
    u"Elles ne peuvent en aucun cas être rapprochées des royalties disque."_s;

// Each branch aggregates its own table per work and distribution and pads the other branch's
// amounts with 0 so the UNION ALL columns line up; the outer query then sums both per work and
// distribution. Parameters go in general first, then phono, which is also the order of the two
// conditions in the final text.
QString sql(const Selection& selection, QVariantList& params)
{
    const QString general = u"SELECT l.cocv, l.numrepart, MIN(l.titreoeuvre) AS titre, "
                            u"SUM(COALESCE(l.montantdep, 0)) AS dep, SUM(COALESCE(l.montantdrm, 0)) AS drm, "
                            u"0 AS phono, 0 AS qte FROM repartdg l WHERE "_s
                            + worksCondition(selection, u"l.cocv"_s, params) + u" GROUP BY l.cocv, l.numrepart"_s;
    // Refund lines count their quantity negatively: a distribution with 10 sold and a refund of 3
    // yields qte 7.
    const QString phono =
        u"SELECT l.cocv, l.numrepart, MIN(l.titreoeuvre) AS titre, 0 AS dep, 0 AS drm, "
        u"SUM(COALESCE(l.montant, 0)) AS phono, "
        u"SUM(CASE WHEN COALESCE(l.remboursement, FALSE) THEN -COALESCE(l.qte, 0) ELSE COALESCE(l.qte, 0) END) AS qte "
        u"FROM repartphono l WHERE "_s
        + worksCondition(selection, u"l.cocv"_s, params) + u" GROUP BY l.cocv, l.numrepart"_s;
    // Grouped by work code and distribution only: the titles the statements
    // print vary from one line to the next and must not split a work.
    return u"SELECT x.cocv, x.numrepart, x.titre, x.dep, x.drm, x.phono, x.qte, o.titrelong FROM ("
           u"SELECT u.cocv, u.numrepart, MIN(u.titre) AS titre, SUM(u.dep) AS dep, SUM(u.drm) AS drm, "
           u"SUM(u.phono) AS phono, CAST(SUM(u.qte) AS BIGINT) AS qte FROM ("_s
           + general + u" UNION ALL "_s + phono
           + u") u GROUP BY u.cocv, u.numrepart) x LEFT JOIN oeu o ON o.cocv = x.cocv "
             u"ORDER BY x.cocv, x.numrepart"_s;
}

QList<Row> compute(Database& db, const Selection& selection)
{
    QVariantList params;
    QSqlQuery q = db.select(sql(selection, params), params);
    QList<Row> rows;
    QHash<QString, QString> importedTitle; // per work: the first in order of the titles imported
    QHash<QString, QString> longTitle;
    while (q.next()) {
        Row r;
        r.cocv = q.value(0).toString();
        r.repart = q.value(1).toInt();
        // The imported title is the smallest one the statements gave for this work and
        // distribution; it is reconciled across distributions below.
        const QString imported = q.value(2).toString();
        r.dep = q.value(3).toDouble();
        r.drm = q.value(4).toDouble();
        r.phono = q.value(5).toDouble();
        r.qte = q.value(6).toLongLong();
        const QString catalogueTitle = q.value(7).toString();
        // The catalogue title comes from the LEFT JOIN and is empty when the work has no oeu row;
        // in that case the imported title is used instead.
        if (!catalogueTitle.isEmpty())
            longTitle.insert(r.cocv, catalogueTitle);
        // The first row's title is kept even when it is empty. A later non-empty title replaces it
        // when the kept one is empty or compares lower. For example, "B", then "", then "A" ends
        // as "A".
        auto known = importedTitle.find(r.cocv);
        if (known == importedTitle.end())
            importedTitle.insert(r.cocv, imported);
        else if (!imported.isEmpty() && (known->isEmpty() || imported < *known))
            *known = imported;
        // The period label is derived from the distribution number alone.
        r.periode = distribution::quarterLabel(r.repart);
        rows.append(r);
    }
    // The first result set is released before the author query runs on the same database.
    q.finish();
    const QHash<QString, QString> authors = authorsByWork(db, selection);
    for (Row& r : rows) {
        // Titles are assigned only after every row is read, because a work's chosen imported title
        // can still change on a later row.
        r.titre = longTitle.value(r.cocv, importedTitle.value(r.cocv));
        r.auteurs = authors.value(r.cocv);
    }
    // Stable sort: titles compare with nameorder::less, then by code, so two works sharing a title
    // stay apart; within a work, distributions ascend.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.titre != b.titre)
            return nameorder::less(a.titre, b.titre);
        if (a.cocv != b.cocv)
            return a.cocv < b.cocv;
        return a.repart < b.repart;
    });
    return rows;
}

QString scopeText(Database& db, const Selection& selection)
{
    switch (selection.kind) {
    case Selection::Kind::Company:
        return u"Société "_s + db.scalar(u"SELECT nom FROM societes WHERE id = ?"_s, {selection.id}).toString();
    case Selection::Kind::Group:
        return u"Groupe "_s + db.scalar(u"SELECT nom FROM groupes WHERE id = ?"_s, {selection.id}).toString();
    case Selection::Kind::All:
        break;
    }
    return u"Toutes les oeuvres"_s;
}

// Column 0 holds the work label and is the group column, so each work's lines are totalled under
// "Total " and that label. compute() leaves dd at 0, so TOTAL is dep + drm + phono there.
TableReport report(const QList<Row>& rows, const QString& scopeText)
{
    TableReport table;
    table.title = u"RECETTES PAR OEUVRE ET PAR PERIODE"_s;
    table.subtitles << scopeText;
    table.orientation = QPageLayout::Landscape;
    table.footerText = TableReport::printedOn(QDate::currentDate());
    table.groupColumn = 0;
    table.groupTotalPrefix = u"Total "_s;
    // The work heads its group: its column takes no room in the lines.
    table.addColumn(QString(), 1);
    table.addColumn(u"Période"_s, 34);
    const QString euros = u"### ##0.00 €"_s;
    for (const QString& caption : {u"DEP"_s, u"DRM"_s, u"PHONO"_s, u"Droits directs"_s, u"TOTAL"_s})
        table.addAmountColumn(caption, 0, euros);
    table.addColumn(u"Quantités"_s, 22, Qt::AlignRight, u"# ##0"_s).totalled();
    table.rows.reserve(rows.size());
    for (const Row& r : rows) {
        // The label is the title, then the code in parentheses, then " - " and the authors when
        // there are any, e.g. "X (123) - A / B".
        QString work = r.titre + u" ("_s + r.cocv + u')';
        if (!r.auteurs.isEmpty())
            work += u" - "_s + r.auteurs;
        // The period cell shows the label with the distribution number in parentheses.
        table.addRow({work, QString(r.periode + u" ("_s + QString::number(r.repart) + u')'), r.dep, r.drm, r.phono, r.dd,
                      r.total(), r.qte});
    }
    return table;
}

Report printed(const QList<Row>& rows, const QString& scopeText)
{
    // The NOTA band is appended to the summaries so it comes after the listing. Its label sits at
    // 4 and its text at 9, each 5 high: the label ends where the text starts, and the text ends at
    // 14, the band's height.
    Report printed = printedUnderGroupHeadings(report(rows, scopeText), u"Total"_s);

    const qreal width = printed.page.contentWidth();
    ReportBand nota(14);
    nota.add(ReportElement::label({0, 4, width, 5}, u"NOTA"_s).bold());
    nota.add(ReportElement::label({0, 9, width, 5}, kNota).wrap());
    printed.bands.summaries.append(nota);
    return printed;
}

} // namespace revenue
