#include "StatementDataGenerator.h"

#include "CatalogueGenerator.h"

#include "core/Database.h"
#include "core/Money.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The two quarters of the first half of 2025.
constexpr int kFirstNumber = 669;
constexpr int kLastNumber = 670;

// Works paid far more often than the others, as the hits of a catalogue are.
constexpr int kPopularWorks = 500;
// One work in this many belongs to the small company.
constexpr int kSmallCompanyEvery = 160;

// SACEM codes of the publishers the society pays (CodeAD / ADAPayer); a share
// bound to the first one takes only its lines.
const QStringList kPayers = {u"000214365"_s, u"000214366"_s, u"000377120"_s};
const QString kBoundPayee = u"SA214365"_s;

// A well-mixed 64-bit value for the n-th generated row (splitmix64), so that
// every run builds the same data set.
quint64 mix(quint64 n)
{
    quint64 z = n + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

QString cocvOf(int work)
{
    return zeroPad(1000000000LL + work, 10);
}

// Three lines in ten go to the popular works.
QString pickWork(quint64 h, int works)
{
    const int work = (h % 10 < 3) ? 1 + int((h >> 8) % quint64(std::min(kPopularWorks, works)))
                                  : 1 + int((h >> 8) % quint64(works));
    return cocvOf(work);
}

QStringList codes(Database& db, const QString& column)
{
    // column is one of two fixed names, never a value.
    QSqlQuery q = db.select(u"SELECT "_s + column + u" FROM Rubriques WHERE COALESCE("_s + column
                            + u", '') <> '' ORDER BY code"_s);
    QStringList list;
    while (q.next())
        list << q.value(0).toString();
    return list;
}

int addCompany(Database& db, const QString& name, const QString& city)
{
    db.exec(u"INSERT INTO Societes (Nom, Ville) VALUES (?, ?)"_s, {name, city});
    return int(db.lastInsertId(u"Societes"_s, u"Id"_s));
}

// Families, categories and the odd shapes of shares a real catalogue has.
void shapeShares(Database& db, int works, int smallCompany)
{
    db.exec(u"UPDATE OAd SET QPDrm = QPDep, QPPhono = QPDep, QPDivers = QPDep, QPPartitions = QPDep, "
            "Categorie = CASE WHEN id_oad % 3 = 0 THEN 'E' WHEN id_oad % 3 = 1 THEN 'A' ELSE 'C' END"_s);
    const QString firstShare = u"(SELECT MIN(id_oad) FROM OAd WHERE Cocv = ?)"_s;
    for (int i = 1; i <= works; ++i) {
        const QString cocv = cocvOf(i);
        if (i % kSmallCompanyEvery == 0)
            db.exec(u"UPDATE OEU SET Societe = ? WHERE Cocv = ?"_s, {smallCompany, cocv});
        if (i % 12 == 5)
            db.exec(u"DELETE FROM OAd WHERE Cocv = ?"_s, {cocv});
        else if (i % 50 == 7)
            db.exec(u"UPDATE OAd SET CodeCle_payee = ? WHERE id_oad = "_s + firstShare, {kBoundPayee, cocv});
        else if (i % 40 == 3)
            db.exec(u"UPDATE OAd SET Precompte = ? WHERE id_oad = "_s + firstShare, {true, cocv});
    }
}

void addGeneralRightsLines(Database& db, qint64 lines, int works, const QStringList& headings)
{
    const QString sql(u"INSERT INTO RepartDG (DGId, NumRepart, RepartOrigine, TypeRepart, COCV, TitreOeuvre, "
                      "IndicatifOrdre, CodeCompo, Rubrique, RubNom, RubAbr, RubDEDR, RubColFeuillet, RubContrCentr, "
                      "RubCodeTab, RubCodeSsTab, RubRsrvSacem, RubDistCat, CodeFilm, TitreFilm, CodeAD, ADOrigine, "
                      "NomAdOrigine, QPDep, MontantDEP, QPDrm, MontantDRM, SignNomFic, SignNumLigne) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (qint64 i = 1; i <= lines; ++i) {
        const quint64 h = mix(quint64(i));
        const int number = (h >> 4) % 2 ? kFirstNumber : kLastNumber;
        // Most lines carry a performance amount, half a mechanical one; an
        // old distribution comes back now and then as an adjustment.
        const double dep = (h >> 40) % 10 < 8 ? double((h >> 20) % 2000 + 1) / 100.0 : 0.0;
        const double drm = (h >> 44) % 10 < 5 ? double((h >> 28) % 1500 + 1) / 100.0 : 0.0;
        const bool film = (h >> 50) % 20 == 0;
        db.exec(sql, {i,
                      number,
                      (h >> 52) % 25 == 0 ? number - 4 : number,
                      1,
                      pickWork(h, works),
                      u"LE TEMPS DES CERISES"_s,
                      u"01"_s,
                      u"C"_s,
                      headings.at(qsizetype((h >> 12) % quint64(headings.size()))),
                      u"RADIOS PRIVÉES"_s,
                      u"RLP"_s,
                      u"D"_s,
                      u"1"_s,
                      u"N"_s,
                      u"T1"_s,
                      u"S2"_s,
                      u"N"_s,
                      u"A"_s,
                      film ? u"0000004711"_s : u"0000000000"_s,
                      film ? u"LES PARAPLUIES"_s : QString(),
                      kPayers.at(qsizetype((h >> 56) % 3)),
                      u"000214365"_s,
                      u"EDITIONS DU VERGER"_s,
                      50.0,
                      dep,
                      50.0,
                      drm,
                      u"BENCH"_s,
                      i});
    }
}

void addPhonoLines(Database& db, qint64 lines, int works, const QStringList& headings)
{
    const QString sql(u"INSERT INTO RepartPhono (NumRepart, RepartOrigine, TypeRepart, Periode, Cocv, TitreOeuvre, "
                      "RefPrefixe, RefSuffixe, Genre, EF, Producteur, Marque, Pays, SocieteDRM, ADAPayer, GroupeAD, "
                      "ADOrigine, NomADOrigine, Qte, Licence, QP, Montant, MontantOeuvre, Perception, Remboursement, "
                      "Rubrique, SignNomFic, SignNumLigne) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (qint64 i = 1; i <= lines; ++i) {
        const quint64 h = mix(quint64(i) + 0x5bd1e995ull * 1000003ull);
        const int number = (h >> 4) % 2 ? kFirstNumber : kLastNumber;
        const bool refund = (h >> 36) % 100 == 0;
        const double amount = double((h >> 20) % 3000 + 1) / 100.0 * (refund ? -1 : 1);
        db.exec(sql, {number,
                      number,
                      1,
                      u"T1"_s,
                      pickWork(h, works),
                      u"LE TEMPS DES CERISES"_s,
                      u"CD"_s,
                      zeroPad(qint64((h >> 40) % 100000), 6),
                      u"VAR"_s,
                      u"F"_s,
                      u"UNI"_s,
                      u"POL"_s,
                      u"FR"_s,
                      u"SDR"_s,
                      kPayers.at(qsizetype((h >> 56) % 3)),
                      u"01"_s,
                      u"000214365"_s,
                      u"EDITIONS DU VERGER"_s,
                      int((h >> 12) % 500),
                      0.0,
                      50.0,
                      amount,
                      amount * 2,
                      1,
                      refund,
                      headings.at(qsizetype((h >> 30) % quint64(headings.size()))),
                      u"BENCH"_s,
                      i});
    }
}

void addDirectRights(Database& db, int works)
{
    for (int i = 1; i <= 2000; ++i) {
        const quint64 h = mix(quint64(i) + 77777);
        const bool sheetMusic = h % 3 == 0;
        db.exec(u"INSERT INTO DroitsDirects (cocv, provenance, montant, quantite, periode, TypeDroits) "
                "VALUES (?, ?, ?, ?, ?, ?)"_s,
                {pickWork(h, works), sheetMusic ? u"Ventes de partitions"_s : u"Synchronisation publicitaire"_s,
                 double((h >> 20) % 4000 + 100) / 100.0, int((h >> 40) % 40 + 1),
                 (h >> 8) % 2 ? kFirstNumber : kLastNumber, sheetMusic ? u"PAP"_s : u"DIV"_s});
    }
}

} // namespace

StatementData generateStatementData(Database& db, const StatementDataSize& size)
{
    StatementData data;
    data.range = {kFirstNumber, kLastNumber, QDate(2025, 1, 1), QDate(2025, 6, 30)};
    {
        // The catalogue gives its works to the companies 1 and 2.
        Transaction transaction(db);
        addCompany(db, u"Editions Tivane"_s, u"Paris"_s);
        addCompany(db, u"Editions du Verger"_s, u"Lyon"_s);
        data.smallCompany = addCompany(db, u"Editions du Petit Fonds"_s, u"Nantes"_s);
        transaction.commit();
    }
    generateCatalogue(db, size.works, size.holders);

    Transaction transaction(db);
    db.exec(u"UPDATE AD SET Adr1 = ?, Adr2 = ?, DecVoirResume = ?, DecVoirDetail = ?, DecVoirTotRub = ?, "
            "DecVoirTotType = ?"_s,
            {u"12 rue des Lilas"_s, u"75011 Paris"_s, true, true, true, true});
    db.exec(u"UPDATE Config SET DecAgessa = ?, DecCSGI = ?, DecCSGNI = ?, DecRDS = ?, DecSeuil = ?, DecAssCsgI = ?, "
            "DecAssCsgNI = ?, DecAssRds = ?"_s,
            {1.1, 9.2, 9.2, 0.5, 15.0, 98.25, 98.25, 98.25});
    db.exec(u"INSERT INTO periodes (repartmin, repartmax, datemin, datemax, libelle, annee, SeamARepartir) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
            {kFirstNumber, kLastNumber, data.range.salesFrom, data.range.salesTo, u"1er semestre 2025"_s, 2025,
             0.0});
    shapeShares(db, size.works, data.smallCompany);
    addDirectRights(db, size.works);
    addGeneralRightsLines(db, size.generalRightsLines, size.works, codes(db, u"scode"_s));
    addPhonoLines(db, size.phonoLines, size.works, codes(db, u"smallscode"_s));
    transaction.commit();
    return data;
}
