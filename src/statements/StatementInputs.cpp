/*
 * Reads from the database the records a royalty statement needs besides its lines: the holder, the
 * company, the holder's account in that company, the extra credits of the period, the rates and
 * the period flag of Config, and the period matching a distribution range. Each function runs its
 * own parameterised select and maps the columns by position into a plain struct, so each query's
 * column order and the struct's field order must stay in step. A missing row gives nullopt, an
 * empty list or a zeroed struct rather than an error.
 */
#include "statements/StatementInputs.h"

#include "core/Database.h"
#include "core/Money.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace statementinputs {

std::optional<HolderRecord> holder(Database& db, const QString& codecle)
{
    // Only the first row is read, so when a code appears more than once, ORDER BY id makes the
    // lowest id win.
    QSqlQuery q = db.select(u"SELECT CodeCle, Nom, DestinatairePostal, Adr1, Adr2, Adr3, Adr4, EnAnglais, Decede, "
                            "IsSociete, Etranger, IsGroupeAd, DecVoirResume, DecVoirDetail, DecVoirTotRub, "
                            "DecVoirTotType FROM AD WHERE CodeCle = ? ORDER BY id"_s,
                            {codecle});
    if (!q.next())
        return std::nullopt;
    HolderRecord h;
    // Columns are read by index, so adding a column to the SELECT shifts every later index.
    h.codecle = q.value(0).toString();
    h.nom = q.value(1).toString();
    h.destinatairePostal = q.value(2).toString();
    h.adr1 = q.value(3).toString();
    h.adr2 = q.value(4).toString();
    h.adr3 = q.value(5).toString();
    h.adr4 = q.value(6).toString();
    h.english = q.value(7).toBool();
    h.deceased = q.value(8).toBool();
    h.company = q.value(9).toBool();
    h.foreign = q.value(10).toBool();
    h.group = q.value(11).toBool();
    h.showSummary = q.value(12).toBool();
    h.showDetail = q.value(13).toBool();
    h.showHeadingTotals = q.value(14).toBool();
    h.showTypeTotals = q.value(15).toBool();
    return h;
}

std::optional<CompanyRecord> company(Database& db, int id)
{
    QSqlQuery q = db.select(
        u"SELECT Id, Nom, Ville, FichierLogoHaut, FichierLogoBas FROM Societes WHERE Id = ?"_s, {id});
    if (!q.next())
        return std::nullopt;
    // The aggregate follows CompanyRecord's declared field order: id, nom, ville, logoTop, then
    // logoBottom.
    return CompanyRecord{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toString()};
}

AccountRow account(Database& db, const QString& codecle, int company)
{
    // COALESCE turns null amounts into 0, but LibelleFrais can still be null, and a null reads as
    // an empty string.
    QSqlQuery q = db.select(u"SELECT COALESCE(Credit, 0), COALESCE(Acompte, 0), COALESCE(Frais, 0), LibelleFrais "
                            "FROM Comptes WHERE Codecle = ? AND Societe = ?"_s,
                            {codecle, company});
    // With no account row, every amount is 0 and the label is empty.
    if (!q.next())
        return {};
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toString()};
}

QList<PeriodCredit> periodCredits(Database& db, const QString& codecle, int company, const CalculationRange& range)
{
    // Without both sales dates, no query runs at all.
    if (!range.hasSalesDates())
        return {};
    // COALESCE makes a null libelle compare as '', so such credits are kept. Ordering by date and
    // then by id keeps credits of the same date in a fixed order.
    QSqlQuery q = db.select(u"SELECT libelle, COALESCE(montant, 0) FROM CreditsEx WHERE codecle = ? AND Societe = ? "
                            "AND datecredit >= ? AND datecredit <= ? AND COALESCE(libelle, '') <> ? "
                            "AND COALESCE(libelle, '') <> ? ORDER BY datecredit, id_creditex"_s,
                            {codecle, company, range.salesFrom, range.salesTo, u"Régularisation 2002"_s,
                             u"Régularisation 2003"_s});
    QList<PeriodCredit> credits;
    while (q.next())
        credits.append({q.value(0).toString(), q.value(1).toDouble()});
    return credits;
}

double sum(const QList<PeriodCredit>& credits)
{
    // ExactSum collects the amounts and the total is read once at the end, so the same credits
    // give the same sum whatever their order.
    money::ExactSum total;
    for (const PeriodCredit& credit : credits)
        total.add(credit.montant);
    return total.value();
}

DeductionRates rates(Database& db)
{
    QSqlQuery q = db.select(u"SELECT COALESCE(DecAgessa, 0), COALESCE(DecCSGI, 0), COALESCE(DecCSGNI, 0), "
                            "COALESCE(DecRDS, 0), COALESCE(DecSeuil, 0), COALESCE(DecAssCsgI, 0), "
                            "COALESCE(DecAssCsgNI, 0), COALESCE(DecAssRds, 0) FROM Config"_s);
    // An empty Config gives 0 for every rate.
    if (!q.next())
        return {};
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
            q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble()};
}

bool realPeriodLabels(Database& db)
{
    return db.scalar(u"SELECT DecPeriodeReelle FROM Config"_s).toBool();
}

std::optional<PhotocopyPeriod> periodOfRange(Database& db, int firstNumber, int lastNumber)
{
    // Both ends of the range must match exactly. Among several matching periods, the lowest
    // id_periode wins.
    QSqlQuery q = db.select(u"SELECT COALESCE(SeamARepartir, 0), datemin, datemax FROM periodes "
                            "WHERE repartmin = ? AND repartmax = ? ORDER BY id_periode"_s,
                            {firstNumber, lastNumber});
    if (!q.next())
        return std::nullopt;
    return PhotocopyPeriod{q.value(0).toDouble(), q.value(1).toDate(), q.value(2).toDate()};
}

} // namespace statementinputs
