#include "statements/AccountBalance.h"

#include "core/Database.h"
#include "core/Money.h"
#include "core/Progress.h"
#include "core/report/TableExport.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace accountbalance {

namespace {

// Sums per rights holder of a query giving (code, amount).
QHash<QString, double> sumsByHolder(Database& db, const QString& sql, const QVariantList& params = {})
{
    QHash<QString, double> sums;
    QSqlQuery q = db.select(sql, params);
    while (q.next())
        sums[q.value(0).toString()] += q.value(1).toDouble();
    return sums;
}

// Sheet-music sales of the period (movements of type 1, its last day
// included), weighted by each share's sheet-music percentage.
struct Sales {
    double total = 0;                // over the shares of holders the program does not manage
    QHash<QString, double> byHolder; // every share
};

Sales salesOf(Database& db, const accountperiods::Period& period)
{
    Sales sales;
    QSqlQuery q = db.select(
        u"SELECT a.codecle, COALESCE(a.qppartitions, 0), v.ventes, "
        u"CASE WHEN EXISTS (SELECT 1 FROM ad h WHERE h.codecle = a.codecle AND h.gereparlirado = TRUE) "
        u"THEN 1 ELSE 0 END "
        u"FROM oad a JOIN (SELECT p.cocv, SUM(m.montanttot) AS ventes FROM mvts m "
        u"JOIN produits p ON p.id = m.idproduit "
        u"WHERE m.typemvt = 1 AND m.datemvt >= ? AND m.datemvt < ? GROUP BY p.cocv) v ON v.cocv = a.cocv"_s,
        {period.datemin, period.datemax.isValid() ? QVariant(period.datemax.addDays(1)) : QVariant(period.datemax)});
    while (q.next()) {
        const double weighted = q.value(2).toDouble() * q.value(1).toDouble() / 100.0;
        sales.byHolder[q.value(0).toString()] += weighted;
        if (q.value(3).toInt() == 0)
            sales.total += weighted;
    }
    return sales;
}

} // namespace

Balance compute(Database& db, const accountperiods::Period& period, Progress& progress)
{
    Balance balance;
    balance.period = period;
    balance.year = period.annee != 0 ? period.annee : period.datemax.year();

    progress.setStep(u"Comptes"_s);
    const QHash<QString, double> credits =
        sumsByHolder(db, u"SELECT codecle, COALESCE(lastbrut, 0) FROM comptes"_s);
    const QHash<QString, double> fees = sumsByHolder(db, u"SELECT codecle, COALESCE(frais, 0) FROM comptes"_s);
    progress.setStep(u"Droits du dernier calcul"_s);
    progress.keepAlive();
    const QHash<QString, double> earned = sumsByHolder(
        db, u"SELECT q.codecle, SUM(d.montant * q.qp / 100) FROM tmpquoteparts q "
            u"JOIN tmpdroits d ON d.cocv = q.cocv AND d.typedroits = q.typedroits GROUP BY q.codecle"_s);
    progress.setStep(u"Règlements"_s);
    progress.keepAlive();
    // Payment dates are compared up to the day after the last one, so that
    // a payment stored with a time of day on that day still counts.
    const QHash<QString, double> payments = sumsByHolder(
        db, u"SELECT codecle, SUM(montantbrut) FROM reglements WHERE datemvt >= ? AND datemvt < ? GROUP BY codecle"_s,
        {period.datemin, period.datemax.isValid() ? QVariant(period.datemax.addDays(1)) : QVariant(period.datemax)});
    progress.setStep(u"Ventes"_s);
    progress.keepAlive();
    const Sales sales = salesOf(db, period);
    balance.totalVentes = sales.total;
    const double seamProrata = sales.total != 0 ? period.seamARepartir / sales.total : 0.0;

    progress.setStep(u"Balance"_s);
    QSqlQuery holders = db.select(u"SELECT codecle, nom FROM ad WHERE codecle <> ? ORDER BY codecle, nom"_s,
                                  {QString::fromUtf16(kExcludedHolder)});
    while (holders.next()) {
        Line line;
        line.codeCle = holders.value(0).toString();
        line.nom = holders.value(1).toString();
        line.credit = credits.value(line.codeCle);
        line.montant = money::roundCentsHalfUp(earned.value(line.codeCle) - fees.value(line.codeCle));
        line.reglement = payments.value(line.codeCle);
        line.solde = line.credit + line.montant - line.reglement;
        line.ventes = sales.byHolder.value(line.codeCle);
        line.partSeam = seamProrata * line.ventes;
        balance.lines.append(line);
        progress.keepAlive();
    }
    return balance;
}

TableReport table(const Balance& balance)
{
    const QString year = QString::number(balance.year);
    TableReport t;
    t.title = u"Balance "_s + year;
    t.subtitles << u"SEAM à répartir : "_s + reportformat::text(balance.seamARepartir(), u"# ##0.00 €"_s)
                << u"Total ventes : "_s + reportformat::text(balance.totalVentes, u"# ##0.00 €"_s);
    t.orientation = QPageLayout::Landscape;
    t.addColumn(u"Nom de l'ayant droit"_s);
    t.addColumn(u"Code clé"_s, 24);
    t.addAmountColumn(u"Crédit"_s, 28);
    t.addAmountColumn(u"Crédits "_s + year, 28);
    t.addAmountColumn(u"Débits "_s + year, 28);
    t.addAmountColumn(u"Solde "_s + year, 28);
    t.addAmountColumn(u"Ventes"_s, 28);
    t.addAmountColumn(u"Part SEAM"_s, 28);
    for (const Line& l : balance.lines)
        t.addRow({l.nom, l.codeCle, l.credit, l.montant, l.reglement, l.solde, l.ventes, l.partSeam});
    return t;
}

bool exportXlsx(const Balance& balance, const QString& path, QString* error)
{
    tableexport::XlsxOptions options;
    options.withTotals = true;
    return tableexport::writeXlsx(table(balance), path, error, options);
}

} // namespace accountbalance
