/*
 * Two catalogue checks, each a query followed by a TableReport builder. One lists works that no
 * general-rights or phono line refers to. The other sums what was distributed under the unattached
 * work code per holder code, drawn from the society account, and names each code from the rights
 * holders. Queries go through Database and can throw DatabaseError; the builders take only the
 * lists, then add the print date in the footer.
 */
#include "reports/CatalogueChecks.h"

#include "core/Database.h"
#include "core/NameOrder.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cataloguechecks {

namespace {

// The work code that proportional-attribution lines carry instead of a real work.
const QString kUnattached = u"0000000000"_s;

// NOT EXISTS rather than NOT IN: one line with no work code would empty the
// whole list under NOT IN.
const QString kWithoutRights =
    u"SELECT o.cocv, COALESCE(o.titrelong, '') FROM oeu o "
    u"WHERE NOT EXISTS (SELECT 1 FROM repartdg d WHERE d.cocv = o.cocv) "
    u"AND NOT EXISTS (SELECT 1 FROM repartphono p WHERE p.cocv = o.cocv) "
    u"ORDER BY COALESCE(o.titrelong, ''), o.cocv"_s;

// Keeps the characters from the fourth to the ninth: "000123456" gives "SA123456"; a shorter
// account gives fewer, an empty one just "SA".
QString accountCode(const QString& account)
{
    return u"SA"_s + account.mid(3, 6);
}

} // namespace

QList<WorkTitle> worksWithoutRights(Database& db)
{
    QList<WorkTitle> works;
    QSqlQuery q = db.select(kWithoutRights);
    while (q.next())
        works.append({q.value(0).toString(), q.value(1).toString()});
    return works;
}

TableReport worksWithoutRightsReport(const QList<WorkTitle>& works)
{
    TableReport table;
    table.title = u"OEUVRES N'AYANT GENERE AUCUN DROIT SACEM"_s;
    table.footerText = TableReport::printedOn(QDate::currentDate());
    table.addColumn(u"TITRE"_s);
    table.addColumn(u"COCV"_s, 28);
    for (const WorkTitle& w : works)
        table.addRow({w.titre, w.cocv});
    // A count rather than a sum: the listing has no amount to total.
    table.subtitles << u"Nombre d'oeuvres sans droits SACEM: "_s + QString::number(works.size());
    return table;
}

QList<Attribution> proportionalAttributions(Database& db, int first, int last)
{
    // Summed per account in SQL, then per code here: two accounts may share
    // the six characters that make the code.
    QHash<QString, Attribution> byCode;
    // byCode[...] creates a zeroed Attribution on first use, so amounts of accounts that map to
    // one code add up; code is set again each time to the same value.
    const auto add = [&byCode](const QString& account, double dep, double drm, double phono) {
        Attribution& a = byCode[accountCode(account)];
        a.code = accountCode(account);
        a.dep += dep;
        a.drm += drm;
        a.phono += phono;
    };
    // A NULL account is grouped as '' and NULL amounts count as 0, so no line is lost from the
    // sums.
    QSqlQuery dg = db.select(u"SELECT COALESCE(codead, ''), SUM(COALESCE(montantdep, 0)), SUM(COALESCE(montantdrm, 0)) "
                             u"FROM repartdg WHERE cocv = ? AND numrepart BETWEEN ? AND ? "
                             u"GROUP BY COALESCE(codead, '')"_s,
                             {kUnattached, first, last});
    while (dg.next())
        add(dg.value(0).toString(), dg.value(1).toDouble(), dg.value(2).toDouble(), 0);
    QSqlQuery phono = db.select(u"SELECT COALESCE(adapayer, ''), SUM(COALESCE(montant, 0)) FROM repartphono "
                                u"WHERE cocv = ? AND numrepart BETWEEN ? AND ? GROUP BY COALESCE(adapayer, '')"_s,
                                {kUnattached, first, last});
    while (phono.next())
        add(phono.value(0).toString(), 0, 0, phono.value(1).toDouble());

    QList<Attribution> rows = byCode.values();
    for (Attribution& a : rows) {
        // Several holders may carry one code; ORDER BY makes the first name in order the one kept,
        // and no match leaves nom empty.
        QSqlQuery name = db.select(u"SELECT nom FROM ad WHERE codecle = ? ORDER BY nom"_s, {a.code});
        if (name.next())
            a.nom = name.value(0).toString();
    }
    // Equal names fall back to the code, so rows whose names tie keep a fixed order whatever order
    // the hash gave them.
    std::sort(rows.begin(), rows.end(), [](const Attribution& a, const Attribution& b) {
        return a.nom != b.nom ? nameorder::less(a.nom, b.nom) : a.code < b.code;
    });
    return rows;
}

TableReport proportionalAttributionsReport(const QList<Attribution>& rows, int first, int last)
{
    TableReport table;
    table.title = u"DETAIL DES ATTRIBUTIONS PROPORTIONNELLES"_s;
    table.subtitles << u"Répartitions "_s + QString::number(first) + u" à "_s + QString::number(last);
    table.footerText = TableReport::printedOn(QDate::currentDate());
    table.grandTotalCaption = u"TOTAUX"_s;
    table.addColumn(u"Editeur"_s);
    // DEP, DRM and PHONO share one width and euro format; TOTAL comes from Attribution::total on
    // each row.
    for (const QString& caption : {u"DEP"_s, u"DRM"_s, u"PHONO"_s, u"TOTAL"_s})
        table.addAmountColumn(caption, 28, u"### ##0.00 €"_s);
    for (const Attribution& a : rows)
        table.addRow({a.nom.isEmpty() ? a.code : a.code + u"  "_s + a.nom, a.dep, a.drm, a.phono, a.total()});
    return table;
}

} // namespace cataloguechecks
