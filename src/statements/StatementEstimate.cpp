#include "statements/StatementEstimate.h"

#include "core/Database.h"
#include "core/NameOrder.h"
#include "core/Money.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace statementestimate {

namespace {

// The shares that take a line: those bound to the payee of the line when
// there are any, else every share of the work and family. A share without
// payee never matches, not even the empty payee of direct rights and sales.
// The payees that have bound shares are few: joined once, they tell each line
// which case it is without a lookup per line and share.
// One row per line and share: the sums are taken here, exactly, rather than
// by SUM, whose order of addition differs between the embedded engine and the
// server and can move a half cent to either side.
const QString kDuePerShare =
    u"SELECT o.societe, q.codecle, d.montant * q.qp / 100 "
    "FROM tmpdroits d JOIN tmpoeuvres o ON o.realcocv = d.cocv "
    "JOIN tmpquoteparts q ON q.cocv = o.cocv AND q.typedroits = d.typedroits "
    "LEFT JOIN (SELECT DISTINCT cocv, typedroits, CodeCle_payee AS payee FROM tmpquoteparts "
    "WHERE CodeCle_payee <> '') b ON b.cocv = o.cocv AND b.typedroits = d.typedroits AND b.payee = d.adapayer "
    "WHERE o.societe IS NOT NULL AND (b.cocv IS NULL OR q.CodeCle_payee = d.adapayer)"_s;

} // namespace

double roundHalfUp(double sum)
{
    return money::roundCentsHalfUpward(sum);
}

QList<EstimateRow> read(Database& db)
{
    // Per holder, the companies he earns in, in the order first met, and per
    // (company, holder) the exact sum of what is due.
    QHash<QString, QList<int>> companiesOf;
    QHash<std::pair<int, QString>, money::ExactSum> due;
    {
        QSqlQuery q = db.select(kDuePerShare);
        while (q.next()) {
            const int company = q.value(0).toInt();
            const QString codecle = q.value(1).toString();
            auto sum = due.find(std::make_pair(company, codecle));
            if (sum == due.end()) {
                sum = due.insert(std::make_pair(company, codecle), {});
                companiesOf[codecle].append(company);
            }
            sum->add(q.value(2).toDouble());
        }
    }
    // Joined after the sums: a code that stands on two AD rows counts once per row.
    QList<EstimateRow> rows;
    QSqlQuery q = db.select(u"SELECT CodeCle, Nom FROM AD WHERE CodeCle IN (SELECT codecle FROM tmpquoteparts)"_s);
    while (q.next()) {
        const QString codecle = q.value(0).toString();
        const auto companies = companiesOf.constFind(codecle);
        if (companies == companiesOf.cend())
            continue;
        for (int company : *companies)
            rows.append({company, codecle, q.value(1).toString(),
                         roundHalfUp(due.constFind(std::make_pair(company, codecle))->value())});
    }
    // Ordered here rather than by the engine, whose collation differs between
    // the embedded and the server database.
    std::stable_sort(rows.begin(), rows.end(), [](const EstimateRow& a, const EstimateRow& b) {
        if (a.company != b.company)
            return a.company < b.company;
        if (a.nom != b.nom)
            return nameorder::less(a.nom, b.nom);
        return a.codecle < b.codecle;
    });
    return rows;
}

} // namespace statementestimate
