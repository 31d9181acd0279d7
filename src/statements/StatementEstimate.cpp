#include "statements/StatementEstimate.h"

#include "core/Database.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace statementestimate {

namespace {

// The shares that take a line: those bound to the payee of the line when
// there are any, else every share of the work and family. A share without
// payee never matches, not even the empty payee of direct rights and sales.
// The payees that have bound shares are few: joined once, they tell each line
// which case it is without a lookup per line and share.
const QString kDuePerHolder =
    u"SELECT o.societe AS societe, q.codecle AS codecle, SUM(d.montant * q.qp / 100) AS du "
    "FROM tmpdroits d JOIN tmpoeuvres o ON o.realcocv = d.cocv "
    "JOIN tmpquoteparts q ON q.cocv = o.cocv AND q.typedroits = d.typedroits "
    "LEFT JOIN (SELECT DISTINCT cocv, typedroits, CodeCle_payee AS payee FROM tmpquoteparts "
    "WHERE CodeCle_payee <> '') b ON b.cocv = o.cocv AND b.typedroits = d.typedroits AND b.payee = d.adapayer "
    "WHERE o.societe IS NOT NULL AND (b.cocv IS NULL OR q.CodeCle_payee = d.adapayer) "
    "GROUP BY o.societe, q.codecle"_s;

} // namespace

double roundHalfUp(double sum)
{
    return std::floor(sum * 100 + 0.5) / 100;
}

QList<EstimateRow> read(Database& db)
{
    // Joined after the sums: a code that stands on two AD rows counts once per row.
    QSqlQuery q = db.select(u"SELECT x.societe, ad.CodeCle, ad.Nom, x.du FROM ("_s + kDuePerHolder
                            + u") x JOIN AD ad ON ad.CodeCle = x.codecle"_s);
    QList<EstimateRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                     roundHalfUp(q.value(3).toDouble())});
    // Ordered here rather than by the engine, whose collation differs between
    // the embedded and the server database.
    std::stable_sort(rows.begin(), rows.end(), [](const EstimateRow& a, const EstimateRow& b) {
        if (a.company != b.company)
            return a.company < b.company;
        if (a.nom != b.nom)
            return a.nom < b.nom;
        return a.codecle < b.codecle;
    });
    return rows;
}

} // namespace statementestimate
