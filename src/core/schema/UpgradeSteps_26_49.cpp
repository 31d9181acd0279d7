// Upgrade steps from GroupesDisquesSuivi to tmpprecomptes.
#include "core/schema/FixedRows.h"
#include "core/schema/SchemaEditor.h"
#include "core/schema/UpgradeSteps.h"

using namespace Qt::StringLiterals;

namespace {

void upgradeGroupesDisquesSuivi(SchemaEditor& e)
{
    e.select(u"GroupesDisquesSuivi"_s);
    if (e.exists())
        e.addColumn(u"issecret"_s, u"BOOLEAN"_s);
    else
        e.run(u"CREATE TABLE GroupesDisquesSuivi (  id_groupesdisquessuivi AUTOINC  ,id_groupesdisques INTEGER  "
              u",datesuivi DATE  ,issecret BOOLEAN  ,type INTEGER  ,titre SHORTSTRING(80)  ,notes TEXT )"_s);
    e.createIndex(u"i_idgd"_s, u"id_groupesdisques"_s);
}

void upgradeHrfExports(SchemaEditor& e)
{
    e.select(u"HrfExports"_s);
    if (!e.createTableIfMissing(u"CREATE TABLE HrfExports (  numexport AUTOINC,  valide BOOLEAN,  "
                                u"observations SHORTSTRING(200),  dateexport DATETIME)"_s))
        e.addColumn(u"observations"_s, u"SHORTSTRING(200)"_s);
}

void upgradeOAD(SchemaEditor& e)
{
    e.select(u"OAD"_s);
    e.addColumn(u"DroitsReserves"_s, u"BOOLEAN"_s);
    e.addColumn(u"AvanceInitiale"_s, u"REAL"_s);
    e.addColumn(u"EdiACompteAuteur"_s, u"BOOLEAN"_s);
    e.addColumn(u"id_oad"_s, u"AUTOINC"_s);
    e.addColumn(u"Precompte"_s, u"BOOLEAN"_s);
    e.addColumn(u"CodeCle_payee"_s, u"SHORTSTRING(10)"_s);
    e.createIndex(u"ix_id_oad"_s, u"id_oad"_s);
}

void upgradeOeGroupes(SchemaEditor& e)
{
    e.select(u"OeGroupes"_s);
    if (e.createTableIfMissing(u"CREATE TABLE OeGroupes (  id AUTOINC,  cocv SHORTSTRING(10),  idgr SMALLINT)"_s)) {
        e.reread();
        e.createIndex(u"idx_idgr"_s, u"idgr"_s);
    }
}

void upgradeOEU(SchemaEditor& e)
{
    e.select(u"OEU"_s);
    for (const QString& obsolete : {u"fragmentation"_s, u"ContratAvance"_s, u"ContratAvanceMontant"_s})
        e.dropColumn(obsolete);
    for (int i = 1; i <= 10; ++i)
        e.dropColumn(u"M"_s + QString::number(i));
    e.dropColumn(u"ISRC"_s);
    e.addColumn(u"ContratCoedSoused"_s, u"INTEGER"_s);
    e.addColumn(u"ContratCoedLicences"_s, u"INTEGER"_s);
    e.addColumn(u"ContratFragmentation"_s, u"BOOLEAN"_s);
    e.addColumn(u"ContratArrangeur"_s, u"INT"_s);
    e.addColumn(u"ContratArrangeurDetail"_s, u"SHORTSTRING(40)"_s);
    e.addColumn(u"ContratCondPart1"_s, u"SHORTSTRING(80)"_s);
    e.addColumn(u"ContratCondPart2"_s, u"SHORTSTRING(80)"_s);
    e.addColumn(u"ContratCondPartMemo"_s, u"TEXT"_s);
    e.addColumn(u"ContratTireDuFilm"_s, u"SHORTSTRING(60)"_s);
    e.addColumn(u"ContratDroitsEtranger"_s, u"REAL"_s);
    e.addColumn(u"MasterCocv"_s, u"SHORTSTRING(10)"_s);
    e.addColumn(u"DomainePublic"_s, u"BOOLEAN"_s);
    e.addColumn(u"NomAuteurs"_s, u"SHORTSTRING(50)"_s);
    e.addColumn(u"idcontrat"_s, u"INT"_s);
    e.addColumn(u"ISWC"_s, u"SHORTSTRING(11)"_s);
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i);
        e.addColumn(u"repRole"_s + n, u"SHORTSTRING(3)"_s);
        e.addColumn(u"repNom"_s + n, u"SHORTSTRING(40)"_s);
        e.addColumn(u"repIpi"_s + n, u"SHORTSTRING(11)"_s);
    }
}

void upgradePeriodes(SchemaEditor& e)
{
    e.select(u"Periodes"_s);
    e.createTableIfMissing(u"CREATE TABLE periodes (  id_periode AUTOINC  ,repartmin INT  ,repartmax INT  "
                           u",datemin DATE  ,datemax DATE  ,libelle SHORTSTRING(30)  ,annee INT  "
                           u",SeamARepartir REAL )"_s);
}

void dropRatesDuz(SchemaEditor& e)
{
    e.select(u"RatesDuz"_s);
    if (e.exists())
        e.run(u"DROP TABLE RatesDuz"_s);
}

void upgradeRecueils(SchemaEditor& e)
{
    e.select(u"recueils"_s);
    e.createTableIfMissing(u"CREATE TABLE recueils (   id_recueil AUTOINC  ,isbn SHORTSTRING(20)  "
                           u",auteurs SHORTSTRING(80)  ,titre SHORTSTRING(80)  ,pctrevers REAL  ,nbo INT )"_s);
}

void upgradeReglements(SchemaEditor& e)
{
    e.select(u"Reglements"_s);
    if (e.createTableIfMissing(u"CREATE TABLE Reglements (  id AUTOINC  ,CodeCle SHORTSTRING(10)  ,Societe INT  "
                               u",DateMvt DATE  ,Libelle SHORTSTRING(60)  ,MontantBrut REAL  ,MontantPaye REAL )"_s))
        e.reread();
    e.createIndex(u"iCodeCle"_s, u"CodeCle"_s);
}

void upgradeRoeu(SchemaEditor& e)
{
    e.select(u"roeu"_s);
    e.createTableIfMissing(u"CREATE TABLE roeu (   id_recueil INT  ,cocv SHORTSTRING(10) )"_s);
    e.createIndex(u"iidrecueil"_s, u"id_recueil"_s);
    e.createIndex(u"icocv"_s, u"cocv"_s);
}

void upgradeRubriques(SchemaEditor& e)
{
    e.select(u"Rubriques"_s);
    e.addColumn(u"IsFr"_s, u"BOOLEAN"_s);
    e.addColumn(u"Marqueur1"_s, u"SHORTSTRING(10)"_s);
    e.addColumn(u"Marqueur2"_s, u"SHORTSTRING(10)"_s);
    e.addColumn(u"Marqueur3"_s, u"SHORTSTRING(10)"_s);
}

void upgradeSocietes(SchemaEditor& e)
{
    e.select(u"Societes"_s);
    e.dropColumn(u"LOGOH"_s);
    e.dropColumn(u"LOGOB"_s);
    e.addColumn(u"FichierLogoHaut"_s, u"SHORTSTRING(150)"_s);
    e.addColumn(u"FichierLogoBas"_s, u"SHORTSTRING(150)"_s);
    e.addColumn(u"CodeCAE"_s, u"SHORTSTRING(15)"_s);
    e.addColumn(u"idextad"_s, u"INT"_s);
}

void upgradeTiers(SchemaEditor& e)
{
    e.select(u"Tiers"_s);
    if (!e.createTableIfMissing(u"CREATE TABLE Tiers (  id AUTOINC,  idsociete INT,  code SHORTSTRING(15),  "
                                u"format SHORTSTRING(2),  nom SHORTSTRING(150) )"_s))
        e.addColumn(u"idsociete"_s, u"INT"_s);
}

// Drops a table of an old layout and selects it again through another name,
// so that the dictionary sees it as missing.
void dropForRebuild(SchemaEditor& e, const QString& table)
{
    e.run(u"DROP TABLE "_s + table);
    e.select(u"x"_s);
    e.select(table);
}

void upgradeTypeDroits(SchemaEditor& e)
{
    e.select(u"TypeDroits"_s);
    if (e.exists() && !e.hasColumn(u"id"_s))
        dropForRebuild(e, u"TypeDroits"_s);
    if (e.exists())
        return;
    e.run(u"CREATE TABLE TypeDroits (   id INTEGER NOT NULL   ,code SHORTSTRING(6)   ,Titre SHORTSTRING(41) ); "_s);
    for (const auto& row : fixedrows::rightsFamilies())
        e.run(u"INSERT INTO TypeDroits VALUES (?, ?, ?)"_s, {row.id, row.code, row.titre});
}

void upgradeDepots(SchemaEditor& e)
{
    e.select(u"Depots"_s);
    if (!e.createTableIfMissing(u"CREATE TABLE Depots (  id AUTOINC  ,Nom SHORTSTRING(50)  ,TypeDepot SMALLINT  "
                                u",code SHORTSTRING(5) )"_s))
        e.addColumn(u"code"_s, u"SHORTSTRING(5)"_s);
}

void upgradeTypeDepots(SchemaEditor& e)
{
    e.select(u"TypeDepots"_s);
    if (!e.createTableIfMissing(u"CREATE TABLE TypeDepots (  id AUTOINC,  Nom SHORTSTRING(50) )"_s))
        return;
    for (const QString& kind : fixedrows::depotKinds())
        e.run(u"INSERT INTO TypeDepots (nom) VALUES (?)"_s, {kind});
}

void upgradeProduits(SchemaEditor& e)
{
    e.select(u"Produits"_s);
    if (e.exists()) {
        e.addColumn(u"Collection"_s, u"SHORTSTRING(40)"_s);
    } else {
        e.run(u"CREATE TABLE Produits (  id AUTOINC  ,Cotage  SHORTSTRING(20)  ,cocv SHORTSTRING(10)  "
              u",Libelle SHORTSTRING(50)  ,TypeProduit SMALLINT  ,Collection SHORTSTRING(40))"_s);
        e.reread();
    }
    e.createIndex(u"icocv"_s, u"cocv"_s);
}

void upgradeMvts(SchemaEditor& e)
{
    e.select(u"Mvts"_s);
    if (e.createTableIfMissing(u"CREATE TABLE Mvts (  id AUTOINC,  datemvt DATETIME,  IdDepotD INT,  IdDepotA INT,  "
                               u"IdProduit INT,  TypeMvt SMALLINT,  Qt INT,  MontantTot REAL,  "
                               u"Libelle SHORTSTRING(50) )"_s))
        e.reread();
    e.createIndex(u"ix_idproduit"_s, u"idproduit"_s);
}

void upgradeRepartLines(SchemaEditor& e)
{
    for (const QString& table : {u"RepartPhono"_s, u"RepartDG"_s}) {
        e.select(table);
        e.addColumn(u"RubNom"_s, u"SHORTSTRING(30)"_s);
        e.addColumn(u"RubAbr"_s, u"SHORTSTRING(5)"_s);
        e.addColumn(u"RubDEDR"_s, u"SINGLECHAR"_s);
        e.addColumn(u"RubColFeuillet"_s, u"SINGLECHAR"_s);
        e.addColumn(u"RubContrCentr"_s, u"SINGLECHAR"_s);
        e.addColumn(u"RubCodeTab"_s, u"SHORTSTRING(3)"_s);
        e.addColumn(u"RubCodeSsTab"_s, u"SHORTSTRING(3)"_s);
        e.addColumn(u"RubRsrvSacem"_s, u"SHORTSTRING(9)"_s);
        e.addColumn(u"RubDistCat"_s, u"SHORTSTRING(2)"_s);
    }
}

void upgradeTypeMvts(SchemaEditor& e)
{
    e.select(u"TypeMvts"_s);
    if (e.exists() && !e.hasColumn(u"LibelleCourt"_s))
        dropForRebuild(e, u"TypeMvts"_s);
    if (e.exists())
        return;
    e.run(u"CREATE TABLE TypeMvts (   id AUTOINC   ,Libelle SHORTSTRING(50)   ,LibelleCourt SHORTSTRING(20)   "
          u",IsStock BOOLEAN   ,DepotFrom INT   ,DepotTo INT   ,QPToUse SHORTSTRING(5)  )"_s);
    for (const auto& row : fixedrows::movementTypes())
        e.run(u"INSERT INTO TypeMvts (Libelle,LibelleCourt,IsStock) VALUES (?, ?, ?)"_s,
              {row.libelle, row.libelleCourt, row.isStock});
}

void upgradeTmpOeuvres(SchemaEditor& e)
{
    e.select(u"tmpoeuvres"_s);
    if (e.createTableIfMissing(u"CREATE TABLE tmpoeuvres (   realcocv SHORTSTRING(10)   ,titre SHORTSTRING(80)   "
                               u",societe INT   ,cotage SHORTSTRING(10)   ,cocv SHORTSTRING(10)   "
                               u",nomsauteurs SHORTSTRING(40) )"_s))
        e.reread();
    e.addColumn(u"nomsauteurs"_s, u"SHORTSTRING(40)"_s);
    e.createIndex(u"icocv"_s, u"cocv"_s);
}

void upgradeTmpDroits(SchemaEditor& e)
{
    e.select(u"tmpdroits"_s);
    if (e.createTableIfMissing(u"CREATE TABLE tmpdroits (   adapayer SHORTSTRING(10)   ,cocv SHORTSTRING(10)   "
                               u",qte INT   ,montant REAL   ,montantoeuvre REAL   ,provenance SHORTSTRING(80)   "
                               u",periode SHORTSTRING(7)   ,typedroits BYTE   ,catdroits SHORTSTRING(2)   "
                               u",libelledroits SHORTSTRING(20)   ,qprecue REAL   ,libelle1 SHORTSTRING(200)   "
                               u",libelle2 SHORTSTRING(200) )"_s)) {
        e.reread();
    } else {
        e.addColumn(u"catdroits"_s, u"SHORTSTRING(2)"_s);
        e.addColumn(u"libelledroits"_s, u"SHORTSTRING(20)"_s);
        e.addColumn(u"qprecue"_s, u"REAL"_s);
        e.addColumn(u"libelle1"_s, u"SHORTSTRING(200)"_s);
        e.addColumn(u"libelle2"_s, u"SHORTSTRING(200)"_s);
    }
    e.createIndex(u"icocv"_s, u"cocv"_s);
}

void upgradeTmpQuoteParts(SchemaEditor& e)
{
    e.select(u"tmpquoteparts"_s);
    if (!e.createTableIfMissing(u"CREATE TABLE tmpquoteparts (   cocv SHORTSTRING(10)   ,codecle SHORTSTRING(8)   "
                                u",qp REAL   ,typedroits BYTE   ,precompte BOOLEAN   ,categorie SHORTSTRING(3)   "
                                u",CodeCle_payee SHORTSTRING(10) )"_s)) {
        e.addColumn(u"categorie"_s, u"shortstring(3)"_s);
        e.addColumn(u"CodeCle_payee"_s, u"SHORTSTRING(10)"_s);
    }
    e.createIndex(u"icocvcodecle"_s, u"cocv,codecle"_s);
    e.createIndex(u"icodeclecocv"_s, u"codecle,cocv"_s);
}

void upgradeTmpPrecomptes(SchemaEditor& e)
{
    e.select(u"tmpprecomptes"_s);
    if (!e.createTableIfMissing(u"CREATE TABLE tmpprecomptes (   cocv SHORTSTRING(10)   ,typedroits BYTE   "
                                u",preqp REAL )"_s))
        e.addColumn(u"preqp"_s, u"REAL"_s);
}

} // namespace

QList<UpgradeStep> upgradesteps::laterSteps()
{
    return {upgradeGroupesDisquesSuivi, upgradeHrfExports, upgradeOAD,        upgradeOeGroupes,    upgradeOEU,
            upgradePeriodes,            dropRatesDuz,      upgradeRecueils,   upgradeReglements,   upgradeRoeu,
            upgradeRubriques,           upgradeSocietes,   upgradeTiers,      upgradeTypeDroits,   upgradeDepots,
            upgradeTypeDepots,          upgradeProduits,   upgradeMvts,       upgradeRepartLines,  upgradeTypeMvts,
            upgradeTmpOeuvres,          upgradeTmpDroits,  upgradeTmpQuoteParts, upgradeTmpPrecomptes};
}
