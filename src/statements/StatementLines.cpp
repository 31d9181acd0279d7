#include "statements/StatementLines.h"

#include "core/Database.h"
#include "core/Money.h"
#include "statements/RightsTypes.h"

#include <QSqlQuery>
#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace statementlines {

namespace {

// Lines of the work tables with the holder's shares: s2 a share without payee
// (the line needs one), s1 a share bound to the line's payee when there is
// one. For a group both are looked for among all its members, independently.
QString linesQuery(const QString& holders)
{
    return u"SELECT d.cocv, o.cocv, o.titre, o.nomsauteurs, d.typedroits, d.catdroits, d.libelledroits, "
           "d.periode, d.provenance, d.qte, d.montant, d.qprecue, d.libelle1, d.libelle2, "
           "s2.codecle, s2.qp, s2.precompte, s1.codecle, s1.qp, s1.precompte, p.preqp "
           "FROM tmpdroits d JOIN tmpoeuvres o ON o.realcocv = d.cocv "
           "JOIN tmpquoteparts s2 ON s2.cocv = o.cocv AND s2.typedroits = d.typedroits "
           "LEFT JOIN tmpquoteparts s1 ON s1.cocv = o.cocv AND s1.typedroits = d.typedroits "
           "AND s1.CodeCle_payee <> '' AND s1.CodeCle_payee = d.adapayer AND s1.codecle IN ("_s
        + holders
        + u") LEFT JOIN tmpprecomptes p ON p.cocv = o.cocv AND p.typedroits = d.typedroits "
          "WHERE o.societe = ? AND COALESCE(s2.CodeCle_payee, '') = '' AND s2.codecle IN ("_s
        + holders + u')';
}

bool optionsKeep(const StatementOptions& options, const QString& category, int type, int quantity,
                 const QString& provenance)
{
    if (category == u"SA"_s && !options.sacemRights)
        return false;
    if (category == u"DD"_s && !options.directRights)
        return false;
    if (category == u"GC"_s && !options.commercialMovements)
        return false;
    // Heading names are written in either case ("COPIE PRIVEE", "Copie privée sonore").
    if (options.ignorePrivateCopy && type == rightstypes::kPhono && quantity == 0
        && provenance.contains(u"PRIV"_s, Qt::CaseInsensitive))
        return false;
    return true;
}

auto orderKey(const StatementLine& l)
{
    // The statement's order first, then enough to make the order (and the sum
    // of the amounts due) the same whatever order the engine gave the rows in.
    return std::tie(l.titre, l.cocv, l.repartorigine, l.type, l.provenance, l.codecle, l.quantite, l.montant, l.qp,
                    l.du, l.libelle1);
}

} // namespace

QList<StatementLine> select(Database& db, int company, const HolderChoice& holder, const StatementOptions& options)
{
    const QString holders =
        holder.group ? u"SELECT g.codecle_link FROM GroupesADLink g WHERE g.codecle_groupe = ?"_s : u"?"_s;
    QSqlQuery q = db.select(linesQuery(holders), {holder.code, company, holder.code});
    QList<StatementLine> lines;
    while (q.next()) {
        StatementLine l;
        l.typedroits = q.value(4).toInt();
        l.catdroits = q.value(5).toString();
        l.provenance = q.value(8).toString();
        l.quantite = q.value(9).toInt();
        if (!optionsKeep(options, l.catdroits, l.typedroits, l.quantite, l.provenance))
            continue;
        const bool bound = !q.value(17).isNull();
        l.qp = (bound ? q.value(18) : q.value(15)).toDouble();
        if (!(l.qp > 0))
            continue;
        // Shares flagged précompte are paid on the whole amount, the others on
        // what remains after them.
        const bool precompte = (bound ? q.value(19) : q.value(16)).toBool();
        const double factor = precompte ? 1.0 : (100 - q.value(20).toDouble()) / 100;
        const double amount = q.value(10).toDouble();
        l.montant = factor * amount;
        l.du = factor * amount * l.qp / 100;
        l.cocv = q.value(0).toString();
        l.shareCocv = q.value(1).toString();
        l.titre = q.value(2).toString();
        l.nomsauteurs = q.value(3).toString();
        l.type = rightstypes::statementCode(l.typedroits);
        l.libelledroits = q.value(6).toString();
        l.repartorigine = q.value(7).toString();
        l.qprecue = q.value(11).toDouble();
        l.libelle1 = q.value(12).toString();
        l.libelle2 = q.value(13).toString();
        l.codecle = (bound ? q.value(17) : q.value(14)).toString();
        lines.append(l);
    }
    // Ordered here rather than by the engine, whose collation differs between
    // the embedded and the server database.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const StatementLine& a, const StatementLine& b) { return orderKey(a) < orderKey(b); });
    return lines;
}

double grossTotal(const QList<StatementLine>& lines)
{
    // Exact, as the estimate and the closing sum: the same amounts give the
    // same total, and a half cent on paper stays one.
    money::ExactSum total;
    for (const StatementLine& line : lines)
        total.add(line.du);
    return total.value();
}

} // namespace statementlines
