/*
 * Fills the shared work tables for one range with set-based SQL. Rights lines go into tmpdroits
 * from general rights, phono, direct rights and product sales. The works they name go into
 * tmpoeuvres, the shares of those works' masters into tmpquoteparts, and the summed advance shares
 * into tmpprecomptes. The order matters: addWorks reads tmpdroits, addShares reads both, and
 * addPrecomptes reads tmpquoteparts. empty comes first so the new set replaces the old one.
 */
#include "statements/WorkTables.h"

#include "core/Database.h"
#include "core/OperationLock.h"
#include "statements/DirectRightsSql.h"
#include "statements/RightsTypes.h"

#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// "CASE t WHEN 1 THEN COALESCE(a.QPDep, 0) ... END": the percentage field each
// family reads, null counting as 0. The field names are the model's own.
QString ownPercentage()
{
    // Adds one WHEN per family from kFirst to kLast, each reading that family's shareField. With
    // no ELSE, a family outside that range gets NULL.
    QString sql = u"CASE w.typedroits"_s;
    for (int type = rightstypes::kFirst; type <= rightstypes::kLast; ++type)
        sql += u" WHEN "_s + QString::number(type) + u" THEN COALESCE(a."_s + rightstypes::shareField(type)
            + u", 0)"_s;
    return sql + u" END"_s;
}

} // namespace

WorkTables::WorkTables(Database& db, const CalculationRange& range) : m_db(db), m_range(range)
{
}

std::unique_ptr<OperationLock> WorkTables::waitForTurn(Database& db, const std::function<void()>& whileWaiting)
{
    // Asked for without waiting, then again now and then: the window stays
    // alive while another workstation calculates.
    const QString name = u"lirado-worktables"_s;
    std::unique_ptr<OperationLock> turn;
    // tryTake returns null while another workstation holds the name. The loop calls whileWaiting
    // and sleeps 100 ms between tries, with no limit on the number of tries.
    while (!(turn = OperationLock::tryTake(db, name))) {
        whileWaiting();
        QThread::msleep(100);
    }
    return turn;
}

void WorkTables::lock()
{
    // On PostgreSQL, EXCLUSIVE mode blocks other writers of the four tables but still lets plain
    // SELECTs read them. Other engines take a named lock that the dialect holds until the commit.
    if (m_db.engine() == SqlEngine::Postgres)
        m_db.exec(u"LOCK TABLE tmpdroits, tmpoeuvres, tmpquoteparts, tmpprecomptes IN EXCLUSIVE MODE"_s);
    else
        m_db.dialect().lockUntilCommit(m_db, u"lirado-worktables"_s);
}

void WorkTables::empty()
{
    // Every row of the four tables is removed inside the caller's transaction, so the removal
    // becomes visible only with the new rows at commit.
    for (const QString& table : {u"tmpdroits"_s, u"tmpoeuvres"_s, u"tmpquoteparts"_s, u"tmpprecomptes"_s})
        m_db.exec(u"DELETE FROM "_s + table);
}

void WorkTables::addGeneralRights(int type)
{
    // Any type other than kDep is read from the DRM columns.
    const bool dep = type == rightstypes::kDep;
    const QString amount = dep ? u"r.MontantDEP"_s : u"r.MontantDRM"_s;
    const QString share = dep ? u"r.QPDep"_s : u"r.QPDrm"_s;
    const QString label = dep ? u"'DEP'"_s : u"'DRM'"_s;
    // The holder code is 'SA' followed by characters 4 to 9 of CodeAD. Quantity is 0 and the
    // amount fills both amount columns. The provenance is the rubric name, plus " - " and the film
    // title when there is one, and the period is the first four characters of RepartOrigine.
    m_db.exec(directrightssql::insertDroits()
                  + u"SELECT 'SA' || SUBSTR(r.CodeAD, 4, 6), r.COCV, 0, "_s + amount + u", "_s + amount
                  + u", COALESCE(h.nom, '') || CASE WHEN COALESCE(r.TitreFilm, '') <> '' "
                    "THEN ' - ' || r.TitreFilm ELSE '' END, "
                    "SUBSTR(CAST(r.RepartOrigine AS VARCHAR(10)), 1, 4), "_s
                  + QString::number(type) + u", 'SA', "_s + label + u", "_s + share
                  + u", '', '' FROM RepartDG r JOIN Rubriques h ON h.scode = r.Rubrique "
                    "WHERE r.NumRepart >= ? AND r.NumRepart <= ? AND "_s
                  + amount + u" <> 0"_s,
              {m_range.firstNumber, m_range.lastNumber});
}

void WorkTables::addPhono()
{
    // A refund turns the quantity negative, and a null Qte counts as 0. The family is fixed at 3
    // and labelled PHONO, and the rubric is matched on smallscode rather than scode.
    m_db.exec(directrightssql::insertDroits()
                  + u"SELECT 'SA' || SUBSTR(p.ADAPayer, 4, 6), p.Cocv, "
                    "CASE WHEN COALESCE(p.Remboursement, FALSE) THEN -COALESCE(p.Qte, 0) ELSE COALESCE(p.Qte, 0) END, "
                    "p.Montant, p.MontantOeuvre, "
                    "COALESCE(h.nom, '') || ' - ' || COALESCE(p.RefPrefixe, '') || COALESCE(p.RefSuffixe, ''), "
                    "SUBSTR(CAST(p.RepartOrigine AS VARCHAR(10)), 1, 4), 3, 'SA', 'PHONO', p.QP, '', '' "
                    "FROM RepartPhono p JOIN Rubriques h ON h.smallscode = p.Rubrique "
                    "WHERE p.NumRepart >= ? AND p.NumRepart <= ? AND p.Montant <> 0"_s,
              {m_range.firstNumber, m_range.lastNumber});
}

void WorkTables::addDirectRights()
{
    const QString rate = directrightssql::currencyRate();
    // Sheet music is entered as a unit price and a number of copies.
    const QString amount = u"CASE WHEN td.id IN (6, 13) THEN COALESCE(dd.quantite, 0) * dd.montant * "_s + rate
        + u" ELSE dd.montant * "_s + rate + u" END"_s;
    // Direct lines carry no holder code and a share of 0. Families 7 and 14 are left out, and the
    // range numbers are compared with periode.
    m_db.exec(directrightssql::insertDroits() + u"SELECT '', dd.cocv, COALESCE(dd.quantite, 0), "_s + amount
                  + u", "_s + amount + u", dd.provenance, CAST(dd.periode AS VARCHAR(10)), td.id, 'DD', dd.TypeDroits, 0, '', '' "
                    "FROM DroitsDirects dd JOIN TypeDroits td ON td.code = dd.TypeDroits "
                    "WHERE dd.periode >= ? AND dd.periode <= ? AND dd.montant <> 0 AND td.id NOT IN (7, 14)"_s,
              {m_range.firstNumber, m_range.lastNumber});
}

void WorkTables::addSales()
{
    if (!m_range.hasSalesDates())
        return;
    // The family comes from the movement type's QPToUse code looked up in TypeDroits, and types
    // without one are skipped. For an end date of 31 March the test is datemvt < 1 April, so timed
    // movements of the 31st count.
    m_db.exec(directrightssql::insertDroits()
                  + u"SELECT '', pr.cocv, COALESCE(m.Qt, 0), m.MontantTot, m.MontantTot, "
                    "COALESCE(pr.Cotage, '') || ' - ' || COALESCE(m.Libelle, ''), "
                    "SUBSTR(CAST(m.datemvt AS VARCHAR(30)), 1, 4), td.id, 'GC', t.LibelleCourt, 0, '', '' "
                    "FROM Mvts m JOIN Produits pr ON pr.id = m.IdProduit "
                    "JOIN TypeMvts t ON t.id = m.TypeMvt JOIN TypeDroits td ON td.code = t.QPToUse "
                    "WHERE m.MontantTot <> 0 AND m.datemvt >= ? AND m.datemvt < ? AND COALESCE(t.QPToUse, '') <> ''"_s,
              {m_range.salesFrom, m_range.salesTo.addDays(1)}); // the last day counts whole
}

void WorkTables::addWorks()
{
    // realcocv keeps the code that earned, and cocv the master it is paid through, or the work
    // itself when MasterCocv is empty. Author names are cut to 40 characters. Only works already
    // in tmpdroits are added.
    m_db.exec(u"INSERT INTO tmpoeuvres (realcocv, titre, societe, cotage, cocv, nomsauteurs) "
              "SELECT o.Cocv, o.TitreLong, o.Societe, o.Cotage, "
              "CASE WHEN COALESCE(o.MasterCocv, '') <> '' THEN o.MasterCocv ELSE o.Cocv END, "
              "SUBSTR(o.NomAuteurs, 1, 40) FROM OEU o WHERE o.Cocv IN (SELECT d.cocv FROM tmpdroits d)"_s);
}

// For families 9 to 15, a holder whose own share is under 0.01 is paid on QPEtranger instead and
// kept only if that is positive: family 10 with own 0 and foreign 25 gives qp 25. Other families
// keep a holder with a positive own share or a CodeCle_payee.
void WorkTables::addShares()
{
    // A version is paid by its master's shares: tmpoeuvres.cocv is the master
    // code, and the shares are loaded once per master and family however many
    // of its versions earned something.
    m_db.exec(u"INSERT INTO tmpquoteparts (cocv, codecle, qp, typedroits, precompte, categorie, CodeCle_payee) "
              "SELECT p.cocv, p.codecle, p.pct, p.typedroits, p.precompte, p.categorie, p.payee FROM ("
              "SELECT s.*, CASE WHEN s.typedroits BETWEEN 9 AND 15 AND s.own < 0.01 THEN s.etranger "
              "ELSE s.own END AS pct FROM ("
              "SELECT w.cocv AS cocv, a.CodeCle AS codecle, w.typedroits AS typedroits, a.Precompte AS precompte, "
              "a.Categorie AS categorie, a.CodeCle_payee AS payee, "_s
              + ownPercentage()
              + u" AS own, COALESCE(a.QPEtranger, 0) AS etranger "
                "FROM (SELECT DISTINCT o.cocv AS cocv, d.typedroits AS typedroits FROM tmpdroits d "
                "JOIN tmpoeuvres o ON o.realcocv = d.cocv) w JOIN OAd a ON a.Cocv = w.cocv) s) p "
                "WHERE (p.typedroits BETWEEN 9 AND 15 AND p.pct > 0) "
                "OR (p.typedroits NOT BETWEEN 9 AND 15 AND (p.own > 0 OR COALESCE(p.payee, '') <> ''))"_s);
}

// Sums, per master and family, the shares flagged Precompte; a master with no such share gets no
// row.
void WorkTables::addPrecomptes()
{
    m_db.exec(u"INSERT INTO tmpprecomptes (cocv, typedroits, preqp) SELECT cocv, typedroits, SUM(qp) "
              "FROM tmpquoteparts WHERE precompte = TRUE GROUP BY cocv, typedroits"_s);
}
