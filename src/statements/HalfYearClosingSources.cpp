#include "statements/HalfYearClosingSources.h"

#include "core/Database.h"
#include "core/Money.h"
#include "core/Progress.h"
#include "statements/DirectRightsSql.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace closingsources {

namespace {

// Each query gives one row per line and share: the company, the holder and
// the amount (two for general rights). The sums are taken in C++, exactly:
// SUM adds in an order of its own, which differs between the embedded engine
// and the server and can move a half cent to either side. A holder gets a
// line only when one of his amounts was not 0, even if they cancel out.
QString generalRightsSql()
{
    return u"SELECT o.Societe, a.CodeCle, "
           u"COALESCE(r.MontantDEP * a.QPDep / 100, 0), COALESCE(r.MontantDRM * a.QPDrm / 100, 0) "
           u"FROM RepartDG r JOIN OEU o ON o.Cocv = r.Cocv JOIN OAd a ON a.Cocv = r.Cocv "
           u"WHERE r.NumRepart >= ? AND r.NumRepart <= ? AND o.Societe IS NOT NULL "
           u"AND (a.QPDep > 0 OR a.QPDrm > 0)"_s;
}

QString phonoSql()
{
    return u"SELECT o.Societe, a.CodeCle, COALESCE(p.Montant * a.QPPhono / 100, 0) "
           u"FROM RepartPhono p JOIN OEU o ON o.Cocv = p.Cocv JOIN OAd a ON a.Cocv = p.Cocv "
           u"WHERE p.NumRepart >= ? AND p.NumRepart <= ? AND o.Societe IS NOT NULL AND a.QPPhono > 0"_s;
}

// Only these five kinds of direct rights count in the closing; the foreign
// counterparts (ETDEP...) and the others give nothing. A foreign-rights line
// in a currency missing from Parites counts at 1, as on the statement.
QString directRightsSql()
{
    return u"SELECT o.Societe, a.CodeCle, COALESCE(CASE dd.TypeDroits "
           u"WHEN 'LIC' THEN dd.montant * a.qplicences / 100 "
           u"WHEN 'DIV' THEN dd.montant * a.qpdivers / 100 "
           u"WHEN 'ETR' THEN "_s
        + directrightssql::currencyRate()
        + u" * dd.montant * a.qpetranger / 100 "
          u"WHEN 'PAP' THEN dd.quantite * dd.montant * a.qppartitions / 100 "
          u"WHEN 'ALB' THEN dd.quantite * dd.montant * a.qprecueils / 100 "
          u"ELSE 0 END, 0) "
          u"FROM DroitsDirects dd JOIN OEU o ON o.Cocv = dd.cocv JOIN OAd a ON a.Cocv = dd.cocv "
          u"WHERE dd.periode >= ? AND dd.periode <= ? AND o.Societe IS NOT NULL"_s;
}

class Gathering {
public:
    explicit Gathering(Database& db) : m_db(db) {}

    // Adds the amounts of each row of the query, from its third column on.
    void add(const QString& sql, int first, int last)
    {
        QSqlQuery q = m_db.select(sql, {first, last});
        const int columns = q.record().count();
        while (q.next()) {
            bool any = false;
            for (int i = 2; i < columns; ++i)
                any = any || q.value(i).toDouble() != 0;
            if (!any)
                continue;
            const int socid = q.value(0).toInt();
            const QString codecle = q.value(1).toString();
            const auto key = std::make_pair(socid, codecle);
            auto found = m_index.constFind(key);
            if (found == m_index.constEnd()) {
                ClosingRow row;
                row.socid = socid;
                row.codecle = codecle;
                found = m_index.insert(key, m_rows.size());
                m_rows.append(row);
                m_sums.append(money::ExactSum());
            }
            for (int i = 2; i < columns; ++i)
                m_sums[*found].add(q.value(i).toDouble());
        }
    }

    // Names of the companies and of the holders, with the holders' flags.
    QList<ClosingRow> named()
    {
        QHash<int, QString> companies;
        QSqlQuery c = m_db.select(u"SELECT Id, Nom FROM Societes ORDER BY Id"_s);
        while (c.next())
            if (!companies.contains(c.value(0).toInt()))
                companies.insert(c.value(0).toInt(), c.value(1).toString());

        QSet<QString> wanted;
        for (const ClosingRow& row : std::as_const(m_rows))
            wanted.insert(row.codecle);
        struct Holder {
            QString nom;
            bool issociete, etranger, decede;
        };
        QHash<QString, Holder> holders;
        // A code standing on several rows takes its first one.
        QSqlQuery h = m_db.select(u"SELECT CodeCle, Nom, IsSociete, Etranger, Decede FROM AD ORDER BY id"_s);
        while (h.next()) {
            const QString code = h.value(0).toString();
            if (wanted.contains(code) && !holders.contains(code))
                holders.insert(code, {h.value(1).toString(), h.value(2).toBool(), h.value(3).toBool(),
                                      h.value(4).toBool()});
        }

        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            ClosingRow& row = m_rows[i];
            row.montant = m_sums.at(i).value();
            row.soc = companies.value(row.socid);
            const auto holder = holders.constFind(row.codecle);
            if (holder == holders.constEnd())
                continue;
            row.nom = holder->nom;
            row.issociete = holder->issociete;
            row.etranger = holder->etranger;
            row.decede = holder->decede;
        }
        return m_rows;
    }

private:
    Database& m_db;
    QList<ClosingRow> m_rows;
    QList<money::ExactSum> m_sums; // what each row earned, in m_rows' order
    QHash<std::pair<int, QString>, qsizetype> m_index;
};

} // namespace

QList<ClosingRow> gather(Database& db, int first, int last, Progress& progress)
{
    Gathering gathering(db);
    progress.setStep(u"Recherche des droits généraux..."_s);
    progress.keepAlive();
    gathering.add(generalRightsSql(), first, last);
    progress.setStep(u"Recherche des droits phono..."_s);
    progress.keepAlive();
    gathering.add(phonoSql(), first, last);
    progress.setStep(u"Recherche des droits directs..."_s);
    progress.keepAlive();
    gathering.add(directRightsSql(), first, last);
    return gathering.named();
}

} // namespace closingsources
