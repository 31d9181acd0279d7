/*
 * Turns the collection sales of a range of direct rights into statement lines. add first refuses
 * any collection whose works count is zero or less. It then runs one INSERT per sale, giving one
 * tmpdroits line per work of the collection, each with the two texts built by priceLine and
 * unitRoyaltyLine.
 */
#include "statements/CollectionLines.h"

#include "core/Database.h"
#include "statements/DirectRightsSql.h"

#include <QList>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace collectionlines {

namespace {

struct CollectionSale {
    qint64 id;
    QString title;
    QVariant worksCount;
    double retailPrice;
    double royaltyPercent;
};

QList<CollectionSale> salesInRange(Database& db, const CalculationRange& range)
{
    QSqlQuery q = db.select(u"SELECT dd.id, r.titre, r.nbo, COALESCE(dd.montant, 0), COALESCE(r.pctrevers, 0) "
                            "FROM DroitsDirects dd "
                            "JOIN TypeDroits td ON td.code = dd.TypeDroits "
                            "JOIN recueils r ON r.id_recueil = dd.id_recueil "
                            "WHERE dd.periode >= ? AND dd.periode <= ? AND td.id IN (7, 14) ORDER BY dd.id"_s,
                            {range.firstNumber, range.lastNumber});
    QList<CollectionSale> sales;
    while (q.next())
        sales.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2), q.value(3).toDouble(),
                      q.value(4).toDouble()});
    return sales;
}

int effectiveCount(const QVariant& worksCount)
{
    // A collection with no count stored counts as one work, as COALESCE(r.nbo, 1) does in the
    // insert.
    return worksCount.isNull() ? 1 : worksCount.toInt();
}

} // namespace

QString priceLine(double retailPrice, double royaltyPercent, int worksCount)
{
    return u"Prix de détail : "_s + QString::number(retailPrice, 'f', 2) + u" €, redevance "_s
        + QString::number(royaltyPercent, 'f', 2) + u"%, prorata 1/"_s + QString::number(worksCount);
}

QString unitRoyaltyLine(double retailPrice, double royaltyPercent, int worksCount)
{
    // Worked: price 20, royalty 10 and 4 works give 20 × 10 / 100 / 4 = 0.5, printed as "0,5000 €"
    // with a comma as the decimal mark.
    const double unit = retailPrice * royaltyPercent / 100 / worksCount;
    return u"Soit redevance unitaire : "_s + QString::number(unit, 'f', 4).replace(u'.', u',') + u" €"_s;
}

std::optional<QString> add(Database& db, const CalculationRange& range)
{
    const QList<CollectionSale> sales = salesInRange(db, range);
    // A collection of no works would divide by zero (or share out a negative
    // royalty): stop before anything is added rather than pay a wrong amount.
    for (const CollectionSale& sale : sales) {
        // Every sale is checked before the first insert, so a refused range leaves tmpdroits
        // untouched. An empty count passes, since it is taken as one.
        if (!sale.worksCount.isNull() && sale.worksCount.toInt() <= 0)
            return u"Le recueil « "_s + sale.title + u" » compte "_s + QString::number(sale.worksCount.toInt())
                + u" oeuvre : indiquez le nombre d'oeuvres du recueil avant de calculer les décomptes."_s;
    }

    // Per work: quantity × price × royalty percentage / 100 / works count, converted through the
    // currency rate. It is written both as the line's amount and as the work's amount.
    const QString amount = u"COALESCE(dd.quantite, 0) * dd.montant * (COALESCE(r.pctrevers, 0) / 100) / "
                           "COALESCE(r.nbo, 1) * "_s
        + directrightssql::currencyRate();
    // The join on roeu repeats the sale once per work of the collection, each under that work's
    // code. The label is the title cut to 80 characters, then " - " and the provenance, with the
    // whole cut again to 80.
    const QString insert = directrightssql::insertDroits() + u"SELECT '', ro.cocv, COALESCE(dd.quantite, 0), "_s
        + amount + u", "_s + amount
        + u", SUBSTR(SUBSTR(COALESCE(r.titre, ''), 1, 80) || ' - ' || COALESCE(dd.provenance, ''), 1, 80), "
          "CAST(dd.periode AS VARCHAR(10)), td.id, 'DD', dd.TypeDroits, 0, "
          "CAST(? AS VARCHAR(200)), CAST(? AS VARCHAR(200)) "
          "FROM DroitsDirects dd JOIN TypeDroits td ON td.code = dd.TypeDroits "
          "JOIN recueils r ON r.id_recueil = dd.id_recueil JOIN roeu ro ON ro.id_recueil = dd.id_recueil "
          "WHERE dd.id = ?"_s;
    for (const CollectionSale& sale : sales) {
        const int count = effectiveCount(sale.worksCount);
        db.exec(insert, {priceLine(sale.retailPrice, sale.royaltyPercent, count),
                         unitRoyaltyLine(sale.retailPrice, sale.royaltyPercent, count), sale.id});
    }
    return std::nullopt;
}

} // namespace collectionlines
