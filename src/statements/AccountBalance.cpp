#include "statements/AccountBalance.h"

#include "core/Database.h"
#include "core/Money.h"
#include "core/Progress.h"
#include "core/report/TableExport.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace accountbalance {

namespace {

// Sums per code (of a holder, or of a work) of a query giving (code, amount),
// taken exactly: SUM, or a running double, adds in an order that differs
// between the embedded engine and the server, and a half cent can fall
// either side.
QHash<QString, double> sumsByCode(Database& db, const QString& sql, const QVariantList& params = {})
{
    QHash<QString, money::ExactSum> sums;
    QSqlQuery q = db.select(sql, params);
    while (q.next())
        sums[q.value(0).toString()].add(q.value(1).toDouble());
    QHash<QString, double> values;
    for (auto sum = sums.cbegin(); sum != sums.cend(); ++sum)
        values.insert(sum.key(), sum->value());
    return values;
}

// Sheet-music sales of the period (movements of type 1, its last day
// included), weighted by each share's sheet-music percentage.
struct Sales {
    double total = 0;                // over the shares of holders the program does not manage
    QHash<QString, double> byHolder; // every share
};

Sales salesOf(Database& db, const accountperiods::Period& period)
{
    // The period's last day counts whole: the next period starts the day after.
    const QVariant end = period.datemax.isValid() ? QVariant(period.datemax.addDays(1)) : QVariant(period.datemax);
    const QString sold = u"FROM mvts m JOIN produits p ON p.id = m.idproduit "
                         u"WHERE m.typemvt = 1 AND m.datemvt >= ? AND m.datemvt < ?"_s;
    const QHash<QString, double> salesOfWork =
        sumsByCode(db, u"SELECT p.cocv, m.montanttot "_s + sold, {period.datemin, end});
    QSqlQuery q = db.select(
        u"SELECT a.codecle, COALESCE(a.qppartitions, 0), a.cocv, "
        u"CASE WHEN EXISTS (SELECT 1 FROM ad h WHERE h.codecle = a.codecle AND h.gereparlirado = TRUE) "
        u"THEN 1 ELSE 0 END "
        u"FROM oad a WHERE a.cocv IN (SELECT p.cocv "_s
            + sold + u')',
        {period.datemin, end});
    money::ExactSum total;
    QHash<QString, money::ExactSum> byHolder;
    while (q.next()) {
        const double weighted = salesOfWork.value(q.value(2).toString()) * q.value(1).toDouble() / 100.0;
        byHolder[q.value(0).toString()].add(weighted);
        if (q.value(3).toInt() == 0)
            total.add(weighted);
    }
    Sales sales;
    sales.total = total.value();
    for (auto sum = byHolder.cbegin(); sum != byHolder.cend(); ++sum)
        sales.byHolder.insert(sum.key(), sum->value());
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
        sumsByCode(db, u"SELECT codecle, COALESCE(lastbrut, 0) FROM comptes"_s);
    const QHash<QString, double> fees = sumsByCode(db, u"SELECT codecle, COALESCE(frais, 0) FROM comptes"_s);
    progress.setStep(u"Droits du dernier calcul"_s);
    progress.keepAlive();
    const QHash<QString, double> earned = sumsByCode(
        db, u"SELECT q.codecle, d.montant * q.qp / 100 FROM tmpquoteparts q "
            u"JOIN tmpdroits d ON d.cocv = q.cocv AND d.typedroits = q.typedroits"_s);
    progress.setStep(u"Règlements"_s);
    progress.keepAlive();
    // Payment dates are compared up to the day after the last one, so that
    // a payment stored with a time of day on that day still counts.
    const QHash<QString, double> payments = sumsByCode(
        db, u"SELECT codecle, montantbrut FROM reglements WHERE datemvt >= ? AND datemvt < ?"_s,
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
