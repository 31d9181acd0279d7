/*
 * Totals, per society account code, the general-rights and/or phono distribution amounts that an
 * analysis selection covers, and lays them out as a printed table or a spreadsheet. part() builds
 * one aggregated sub-query per kind of rights from the shared analysis line filter plus the
 * corrections filter. sql() unions the parts the selection's type asks for, regroups them by code
 * and adds the holder's name. compute() runs that query; report() and spreadsheet() only lay the
 * rows out.
 */
#include "reports/RightsByAccount.h"

#include "core/Database.h"
#include "core/NameOrder.h"

#include <QDate>

using namespace Qt::StringLiterals;
using namespace analysis;

namespace rightsbyaccount {

namespace {

// Corrections are lines whose typerepart is above 1. All adds no condition, so every line counts.
QString correctionsFilter(Corrections corrections)
{
    switch (corrections) {
    case Corrections::Only:
        return u" AND l.typerepart > 1"_s;
    case Corrections::None:
        // The complement of the corrections: a line without a type is an
        // ordinary one.
        return u" AND (l.typerepart IS NULL OR l.typerepart <= 1)"_s;
    case Corrections::All:
        break;
    }
    return {};
}

// The range is read on the origin distribution for the real period and on the paying distribution
// otherwise. The filter's parameters are appended first, as its WHERE text is the first
// placeholder-bearing part of this query.
QString part(const Options& options, Part which, QVariantList& params)
{
    const bool general = which == Part::General;
    const LineFilter filter = lineFilter(options.selection, which,
                                         options.period == PeriodKind::Real ? RangeOn::Origin : RangeOn::Distribution);
    params << filter.params;
    const QString account = general ? u"l.codead"_s : u"l.adapayer"_s;
    const QString amount = general ? generalAmount(options.selection.type) : u"COALESCE(l.montant, 0)"_s;
    // SUBSTR keeps characters 4 to 9 of the account behind "SA": account "000123456" gives
    // "SA123456". A NULL account gives "SA". Grouping is on the raw account, so sql() must regroup
    // on the code.
    return u"SELECT 'SA' || SUBSTR(COALESCE("_s + account + u", ''), 4, 6) AS code, SUM("_s + amount
           + u") AS montant FROM "_s + (general ? u"repartdg"_s : u"repartphono"_s) + u" l WHERE "_s + filter.where
           + correctionsFilter(options.corrections) + u" GROUP BY "_s + account;
}

} // namespace

// Only the parts the selection's type includes are unioned. The outer GROUP BY merges codes that
// come from both parts, or from accounts that differ outside the six kept characters. Rows are
// ordered by name in name order, then by code.
QString sql(const Options& options, QVariantList& params)
{
    QStringList parts;
    if (hasPart(options.selection.type, Part::General))
        parts << part(options, Part::General, params);
    if (hasPart(options.selection.type, Part::Phono))
        parts << part(options, Part::Phono, params);
    // The name by a sub-select: a code standing twice among the rights
    // holders must not count the account twice.
    return u"SELECT a.code, a.nom, a.montant FROM (SELECT s.code, "
           u"COALESCE((SELECT MIN(d.nom) FROM ad d WHERE d.codecle = s.code), '') AS nom, s.montant FROM ("
           u"SELECT u.code, SUM(u.montant) AS montant FROM ("_s
           + parts.join(u" UNION ALL "_s) + u") u GROUP BY u.code) s) a ORDER BY "_s
           + nameorder::sqlOrder(u"a.nom"_s) + u", a.code"_s;
}

// Columns are read by position, code then nom then montant, exactly as sql() selects them.
QList<Row> compute(Database& db, const Options& options)
{
    QVariantList params;
    QSqlQuery q = db.select(sql(options, params), params);
    QList<Row> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble()});
    return rows;
}

// The table sets a grand total caption.
TableReport report(const QList<Row>& rows, const QString& scopeText, const QString& typeText)
{
    TableReport table;
    table.title = u"Droits générés par compte"_s;
    table.subtitles << scopeText << typeText;
    table.footerText = TableReport::printedOn(QDate::currentDate());
    table.grandTotalCaption = u"Total : "_s;
    table.addColumn(u"Code clé"_s, 26);
    table.addColumn(u"Ayant droit"_s);
    table.addAmountColumn(u"Droits générés"_s, 36, u"### ### ##0.00 €"_s);
    for (const Row& r : rows)
        table.addRow({r.code, r.nom, r.montant});
    return table;
}

// The spreadsheet has no grand total caption and repeats the range and heading texts on every row.
TableReport spreadsheet(const QList<Row>& rows, const QString& rangeText, const QString& headingLabel)
{
    TableReport table;
    table.title = u"Droits générés par compte"_s;
    table.addColumn(u"Code clé"_s, 22);
    table.addColumn(u"Ayant droit"_s, 70);
    table.addColumn(u"Montant"_s, 24);
    table.addColumn(u"Periode"_s, 16);
    table.addColumn(u"Rubrique"_s, 40);
    for (const Row& r : rows)
        table.addRow({r.code, r.nom, r.montant, rangeText, headingLabel});
    return table;
}

} // namespace rightsbyaccount
