/*
 * Lists matched general-rights lines that fail one of two checks set in config: mechanical rights
 * with no performing rights, or a DEP/DRM ratio outside the coefficient plus or minus the
 * tolerance. lines reads the thresholds first, builds the WHERE for the Kind, then maps each row
 * to a Line in work order. report lays those lines out in landscape, in twelve columns.
 */
#include "reports/DepDrmChecks.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace depdrmchecks {

namespace {

struct Thresholds {
    double drmMini = 0;
    double coefficient = 0;
    double tolerance = 0;
};

// Only the first config row counts; with none, all three stay 0, so DrmOnly lists every line with
// DRM at least 0 and DEP below 0.01.
Thresholds thresholds(Database& db)
{
    Thresholds t;
    QSqlQuery q = db.select(u"SELECT COALESCE(drmmini, 0), COALESCE(coeffdepdrm, 0), COALESCE(erreurdepdrm, 0) "
                            u"FROM config"_s);
    if (q.next())
        t = {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
    return t;
}

// The heading's name by a sub-select: a heading code standing twice in
// Rubriques must not print its lines twice.
const QString kSelect =
    u"SELECT m.cocv, COALESCE(m.titreoeuvre, ''), COALESCE(m.repartorigine, 0), COALESCE(m.codead, ''), "
    u"COALESCE(m.nomadorigine, ''), COALESCE(m.rubrique, ''), "
    u"COALESCE((SELECT MIN(r.nom) FROM rubriques r WHERE r.scode = m.rubrique), ''), "
    u"COALESCE(m.montantdep, 0), COALESCE(m.qpdep, 0), COALESCE(m.montantdrm, 0), COALESCE(m.qpdrm, 0), m.cumul "
    u"FROM repartdgmatched m "_s;

// m.id comes last so lines equal on every other key still come out in a fixed order.
const QString kOrder = u" ORDER BY m.cocv, m.repartorigine, m.rubrique, m.codead, m.id"_s;

} // namespace

QList<Line> lines(Database& db, Kind kind)
{
    const Thresholds t = thresholds(db);
    QString where;
    QVariantList params;
    if (kind == Kind::DrmOnly) {
        where = u"WHERE COALESCE(m.montantdrm, 0) >= ? AND COALESCE(m.montantdep, 0) < 0.01"_s;
        params = {t.drmMini};
    } else {
        // A DRM that is not above 0 gives no ratio: such a line always qualifies.
        // CASE tests the DRM before dividing: the server refuses a division
        // by zero even behind an OR.
        where = u"WHERE COALESCE(m.montantdep, 0) >= ? AND COALESCE(m.montantdrm, 0) >= ? AND "
                u"CASE WHEN COALESCE(m.montantdrm, 0) <= 0 THEN 1 "
                u"WHEN m.montantdep / m.montantdrm > ? OR m.montantdep / m.montantdrm < ? THEN 1 ELSE 0 END = 1"_s;
        // Order of the question marks: minimum DEP, minimum DRM, upper bound, lower bound. With
        // coefficient 2 and tolerance 0.5, DEP 300 and DRM 100 (ratio 3, above 2.5) qualify; DEP
        // 200 and DRM 100 do not.
        params = {t.drmMini, t.drmMini, t.coefficient + t.tolerance, t.coefficient - t.tolerance};
    }
    QSqlQuery q = db.select(kSelect + where + kOrder, params);
    QList<Line> found;
    while (q.next()) {
        Line l;
        l.cocv = q.value(0).toString();
        l.titre = q.value(1).toString();
        l.repartorigine = q.value(2).toInt();
        l.codead = q.value(3).toString();
        l.nomadorigine = q.value(4).toString();
        l.rubrique = q.value(5).toString();
        l.rubnom = q.value(6).toString();
        l.montantdep = q.value(7).toDouble();
        l.qpdep = q.value(8).toDouble();
        l.montantdrm = q.value(9).toDouble();
        l.qpdrm = q.value(10).toDouble();
        // cumul is read without COALESCE; a NULL value converts to false and prints "Non".
        l.cumul = q.value(11).toBool();
        found.append(l);
    }
    return found;
}

QString title(Kind kind)
{
    return kind == Kind::DrmOnly ? u"Recherche des DRM purs (anomalies)"_s
                                 : u"Vérification du coefficient DEP/DRM"_s;
}

TableReport report(const QList<Line>& lines, Kind kind)
{
    TableReport table;
    table.title = title(kind);
    table.orientation = QPageLayout::Landscape;
    table.footerText = TableReport::printedOn(QDate::currentDate());
    table.addColumn(u"COCV"_s, 22);
    table.addColumn(u"Titre"_s);
    // The format "0" prints the distribution as a plain integer.
    table.addColumn(u"Rép. orig."_s, 16, Qt::AlignRight, u"0"_s);
    table.addColumn(u"Compte"_s, 20);
    table.addColumn(u"Origine"_s, 40);
    table.addColumn(u"Rub."_s, 12);
    table.addColumn(u"Rubrique"_s, 40);
    table.addAmountColumn(u"DEP"_s, 22);
    table.addColumn(u"QP DEP"_s, 16, Qt::AlignRight, u"##0.00 %"_s);
    table.addAmountColumn(u"DRM"_s, 22);
    table.addColumn(u"QP DRM"_s, 16, Qt::AlignRight, u"##0.00 %"_s);
    table.addColumn(u"Cumul"_s, 12);
    for (const Line& l : lines)
        table.addRow({l.cocv, l.titre, l.repartorigine, l.codead, l.nomadorigine, l.rubrique, l.rubnom, l.montantdep,
                      l.qpdep, l.montantdrm, l.qpdrm, l.cumul ? u"Oui"_s : u"Non"_s});
    return table;
}

} // namespace depdrmchecks
