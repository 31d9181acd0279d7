// Upgrade steps from AD to GroupesDisquesLink. Statements are written with the
// schema's type words; the dialect turns them into each engine's words.
#include "core/schema/SchemaEditor.h"
#include "core/schema/UpgradeSteps.h"

using namespace Qt::StringLiterals;

namespace {

void upgradeAD(SchemaEditor& e)
{
    e.select(u"AD"_s);
    e.addColumn(u"GereParLirado"_s, u"BOOLEAN"_s);
    e.addColumn(u"DestinatairePostal"_s, u"SHORTSTRING(40)"_s);
    e.addColumn(u"RIBBanque"_s, u"SHORTSTRING(5)"_s);
    e.addColumn(u"RIBGuichet"_s, u"SHORTSTRING(5)"_s);
    e.addColumn(u"RIBCompte"_s, u"SHORTSTRING(11)"_s);
    e.addColumn(u"RIBCle"_s, u"SHORTSTRING(2)"_s);
    e.addColumn(u"RetenueSource"_s, u"REAL"_s);
    e.addColumn(u"AnneeNaissance"_s, u"INT"_s);
    e.addColumn(u"AnneeDeces"_s, u"INT"_s);
    e.addColumn(u"NumSecu"_s, u"SHORTSTRING(15)"_s);
    e.addColumn(u"IsGroupeAd"_s, u"BOOLEAN DEFAULT false"_s);
}

void dropCG(SchemaEditor& e)
{
    e.select(u"CG"_s);
    if (e.exists())
        e.run(u"DROP TABLE cg"_s);
}

void upgradeComptes(SchemaEditor& e)
{
    e.select(u"Comptes"_s);
    e.addColumn(u"LastBrut"_s, u"REAL"_s);
}

void upgradeConfig(SchemaEditor& e)
{
    e.select(u"Config"_s);
    e.dropColumn(u"InternalServerPath"_s);
    e.addColumn(u"DecAssCsgI"_s, u"REAL"_s);
    e.addColumn(u"DecAssCsgNI"_s, u"REAL"_s);
    e.addColumn(u"DecAssRds"_s, u"REAL"_s);
    e.addColumn(u"TypeVenteEuropa"_s, u"INT"_s);
    e.addColumn(u"DepotFromEuropa"_s, u"INT"_s);
    e.addColumn(u"DepotToEuropa"_s, u"INT"_s);
    e.addColumn(u"DecPeriodeReelle"_s, u"BOOLEAN"_s);
}

void upgradeContrats(SchemaEditor& e)
{
    e.select(u"Contrats"_s);
    if (e.createTableIfMissing(u"CREATE TABLE Contrats (  idcontrat AUTOINC ,idsociete INT ,libelle SHORTSTRING(40) "
                               u",territoire SHORTSTRING(255) ,notes TEXT ,datedebut DATE ,datefin DATE "
                               u",codeclegest SHORTSTRING(10))"_s))
        e.reread();
    e.createIndex(u"iidcontrat"_s, u"idcontrat"_s);
}

void upgradeCorAd(SchemaEditor& e)
{
    e.select(u"CorAd"_s);
    e.createTableIfMissing(
        u"CREATE TABLE CorAd (  id AUTOINC,  num SHORTSTRING(16),  codecle SHORTSTRING(10),  idexpediteur INT)"_s);
}

void upgradeCorOe(SchemaEditor& e)
{
    e.select(u"CorOe"_s);
    e.createTableIfMissing(
        u"CREATE TABLE CorOe (  id AUTOINC,  num SHORTSTRING(15),  cocv SHORTSTRING(10),  idexpediteur INT)"_s);
}

void upgradeCreditsEx(SchemaEditor& e)
{
    e.select(u"CreditsEx"_s);
    if (e.createTableIfMissing(u"CREATE TABLE CreditsEx (  id_creditex AUTOINC  ,codecle SHORTSTRING(10)  "
                               u",Societe INT  ,datecredit DATE  ,montant REAL  ,libelle SHORTSTRING(60) )"_s))
        e.reread();
    e.createIndex(u"icodecle"_s, u"codecle"_s);
}

void upgradeDisques(SchemaEditor& e)
{
    e.select(u"Disques"_s);
    if (!e.hasColumn(u"EAN"_s)) {
        // Older carriers had a shorter name: widen it to 50 through a copy.
        e.addColumn(u"NomSacem"_s, u"SHORTSTRING(50)"_s);
        e.run(u"UPDATE disques SET nomsacem=nom"_s);
        e.run(u"DROP INDEX if exists disques.inom"_s);
        e.dropColumn(u"Nom"_s);
        e.reread();
        e.addColumn(u"Nom"_s, u"SHORTSTRING(50)"_s);
        e.run(u"UPDATE disques SET nom=nomsacem"_s);
        e.dropColumn(u"nomsacem"_s);
        e.createIndex(u"inom"_s, u"nom"_s);
    }
    e.addColumn(u"isrc"_s, u"SHORTSTRING(12)"_s);
    e.addColumn(u"CodeDisqueSacem"_s, u"SHORTSTRING(8)"_s);
    e.addColumn(u"EAN"_s, u"SHORTSTRING(13)"_s);
    e.addColumn(u"NomProd"_s, u"SHORTSTRING(40)"_s);
    e.addColumn(u"Marque"_s, u"SHORTSTRING(40)"_s);
    e.addColumn(u"id_disque"_s, u"AUTOINC"_s);
    e.reread();
    e.createIndex(u"iiddisque"_s, u"id_disque"_s, true);
}

void upgradeDoeu(SchemaEditor& e)
{
    e.select(u"doeu"_s);
    if (e.addColumn(u"NbOccurences"_s, u"INTEGER"_s))
        e.run(u"UPDATE doeu SET nboccurences=1"_s);
}

void upgradeDroitsDirects(SchemaEditor& e)
{
    e.select(u"DroitsDirects"_s);
    e.addColumn(u"id_recueil"_s, u"INT"_s);
}

void upgradeExports(SchemaEditor& e)
{
    e.select(u"Exports"_s);
    e.createTableIfMissing(u"CREATE TABLE Exports (  numexport AUTOINC,  valide BOOLEAN,  "
                           u"observations SHORTSTRING(200),  dateexport DATETIME)"_s);
}

void upgradeExtAD(SchemaEditor& e)
{
    e.select(u"ExtAD"_s);
    if (!e.exists()) {
        e.run(u"CREATE TABLE ExtAD (  id AUTOINC,  nom SHORTSTRING(50),  \"type\" SHORTSTRING(20),  "
              u"CodeCAE SHORTSTRING(15),  CodeMaestro SHORTSTRING(10),  NumImport INT,  CodeCle SHORTSTRING(10))"_s);
        e.reread();
        e.run(u"CREATE INDEX IDXid on ExtAD(id)"_s);
        e.run(u"CREATE INDEX IDXcae on ExtAD(CodeCAE)"_s);
    } else {
        e.addColumn(u"NumImport"_s, u"Integer"_s);
        e.addColumn(u"CodeMaestro"_s, u"SHORTSTRING(10)"_s);
        e.addColumn(u"CodeCle"_s, u"SHORTSTRING(10)"_s);
    }
}

void upgradeExtCG(SchemaEditor& e)
{
    e.select(u"ExtCG"_s);
    if (e.createTableIfMissing(u"CREATE TABLE ExtCG (  Code SHORTSTRING(9),  CodeCed SHORTSTRING(15),  "
                               u"CodeCess SHORTSTRING(15),  NomCed SHORTSTRING(40),  NomCess SHORTSTRING(40),  "
                               u"DateDeb SHORTSTRING(8),  DateFin SHORTSTRING(8) )"_s)) {
        e.reread();
        e.run(u"CREATE INDEX IDXcode on ExtCG(code)"_s);
    }
}

void upgradeExtImports(SchemaEditor& e)
{
    e.select(u"ExtImports"_s);
    if (!e.createTableIfMissing(u"CREATE TABLE ExtImports (  NumImport AUTOINC,  Valide BOOLEAN,  "
                                u"DateImport DATETIME,  idExpediteur INT,  idMaestro SHORTSTRING(6),  "
                                u"typeimport SHORTSTRING(2),  NomFichier SHORTSTRING(250) )"_s))
        e.addColumn(u"idmaestro"_s, u"SHORTSTRING(6)"_s);
}

void upgradeExtMatch(SchemaEditor& e)
{
    e.select(u"ExtMatch"_s);
    if (e.createTableIfMissing(u"CREATE TABLE ExtMatch (  id AUTOINC,  CodeContrat SHORTSTRING(9),  idAd INT,  "
                               u"AdValide INT )"_s))
        e.reread();
    e.dropColumn(u"Caeediteur"_s);
    e.createIndex(u"ixidad"_s, u"idad"_s);
}

void upgradeExtOAD(SchemaEditor& e)
{
    e.select(u"ExtOAD"_s);
    if (!e.exists()) {
        e.run(u"CREATE TABLE ExtOAD (  idextoad AUTOINC  ,idOe INT  ,idAd INT  ,Categorie SHORTSTRING(3)  "
              u",Control BOOLEAN  ,pOwn REAL  ,pcoll REAL  ,mOwn REAL  ,mColl REAL  ,NumImport INT  "
              u",isdeposant BOOLEAN  ,lettrage CHAR )"_s);
        e.reread();
        e.run(u"CREATE INDEX IDXoad on ExtOAD(idoe,idad)"_s);
        return;
    }
    e.addColumn(u"NumImport"_s, u"Integer"_s);
    e.addColumn(u"isdeposant"_s, u"BOOLEAN"_s);
    e.createIndex(u"IDXoad"_s, u"idoe,idad"_s);
    if (e.columnWidth(u"categorie"_s) == 2) {
        // Categories take up to three letters now: widen through a copy so
        // the values stay.
        e.addColumn(u"cat2"_s, u"SHORTSTRING(2)"_s);
        e.run(u"update extoad set cat2=categorie"_s);
        e.dropColumn(u"categorie"_s);
        e.reread();
        e.addColumn(u"Categorie"_s, u"SHORTSTRING(3)"_s);
        e.run(u"update extoad set categorie=cat2"_s);
        e.dropColumn(u"cat2"_s);
    }
    e.addColumn(u"idextoad"_s, u"autoinc"_s);
    e.addColumn(u"lettrage"_s, u"CHAR"_s);
}

void upgradeExtOe(SchemaEditor& e)
{
    e.select(u"ExtOe"_s);
    if (!e.exists()) {
        e.run(u"CREATE TABLE ExtOE (  id AUTOINC,  idsociete INT,  Cotage SHORTSTRING(10),  CodeSacem SHORTSTRING(10),  "
              u"Titre SHORTSTRING(80),  DateTransfertLirado DATETIME,  DateRetourSacem DATETIME,  "
              u"DateTransfertSacem DATETIME,  DateCrea DATETIME,  DatePubli DATETIME,  DateEnreg DATETIME,  "
              u"Public BOOLEAN,  Territoire SHORTSTRING(20),  Reversion SHORTSTRING(20),  "
              u"Commentaires SHORTSTRING(100),  Premarquage SHORTSTRING(10),  NomFichier SHORTSTRING(200),  "
              u"CodeContrat SHORTSTRING(9),  Nationalite SHORTSTRING(3),  CAEsoused SHORTSTRING(15),  NbrOP INT,  "
              u"NumExport INT,  Observations TEXT,  NumImport INT,  FormatImport SHORTSTRING(2) ,"
              u"SousTitre SHORTSTRING(50) ,ISWC SHORTSTRING(12) ,contratparticulier BOOLEAN ,hascontrats BOOLEAN)"_s);
        e.reread();
    } else {
        e.addColumn(u"NumImport"_s, u"Integer"_s);
        e.addColumn(u"FormatImport"_s, u"SHORTSTRING(2)"_s);
        e.addColumn(u"IdSociete"_s, u"INT"_s);
        e.addColumn(u"SousTitre"_s, u"SHORTSTRING(50)"_s);
        e.addColumn(u"ISWC"_s, u"SHORTSTRING(12)"_s);
        e.addColumn(u"contratparticulier"_s, u"BOOLEAN"_s);
        e.addColumn(u"hascontrats"_s, u"BOOLEAN"_s);
        e.dropColumn(u"UserDate"_s);
    }
    e.createIndex(u"idxid"_s, u"id"_s);
    e.createIndex(u"ititre"_s, u"titre"_s);
    e.createIndex(u"inumexport"_s, u"numexport"_s);
}

void upgradeFilms(SchemaEditor& e)
{
    e.select(u"Films"_s);
    e.addColumn(u"ISAN"_s, u"SHORTSTRING(16)"_s);
    e.addColumn(u"Genre"_s, u"SHORTSTRING(2)"_s);
    e.addColumn(u"Categorie"_s, u"SINGLECHAR"_s);
    e.addColumn(u"NomProd"_s, u"SHORTSTRING(40)"_s);
    e.addColumn(u"AnneeProd"_s, u"SHORTSTRING(4)"_s);
    e.addColumn(u"NomReal"_s, u"SHORTSTRING(40)"_s);
    e.addColumn(u"Interprete"_s, u"SHORTSTRING(40)"_s);
    e.addColumn(u"PaysOrigine"_s, u"SHORTSTRING(3)"_s);
    for (const QString& title : {u"TitreOriginal"_s, u"TitreLocal"_s, u"TitreOriginalEpis"_s, u"TitreLocalEpis"_s})
        e.addColumn(title, u"SHORTSTRING(60)"_s);
    e.addColumn(u"NumProdEpis"_s, u"SHORTSTRING(15)"_s);
    e.addColumn(u"NumSocEpis"_s, u"SHORTSTRING(15)"_s);
    for (const QString& duration : {u"DureeTotale"_s, u"DureeMusique"_s, u"DureeMusiqueProt"_s, u"DureeOeuvre"_s})
        e.addColumn(duration, u"SHORTSTRING(6)"_s);
    e.addColumn(u"Version"_s, u"SHORTSTRING(3)"_s);
}

void upgradeGroupes(SchemaEditor& e)
{
    e.select(u"Groupes"_s);
    e.createTableIfMissing(u"CREATE TABLE Groupes (  id AUTOINC  ,nom SHORTSTRING(100) )"_s);
}

void indexOeGroupes(SchemaEditor& e)
{
    // A missing OeGroupes is created later, with its index.
    e.select(u"OeGroupes"_s);
    if (e.exists())
        e.createIndex(u"idx_idgr"_s, u"idgr"_s);
}

void upgradeGroupesADLink(SchemaEditor& e)
{
    e.select(u"GroupesADLink"_s);
    e.createTableIfMissing(u"CREATE TABLE GroupesADLink (  id_groupesadlink AUTOINC  ,codecle_groupe SHORTSTRING(10)  "
                           u",codecle_link SHORTSTRING(10) )"_s);
}

void upgradeGroupesDisques(SchemaEditor& e)
{
    e.select(u"GroupesDisques"_s);
    if (!e.createTableIfMissing(u"CREATE TABLE GroupesDisques (  id_groupesdisques AUTOINC  ,nom SHORTSTRING(60)  "
                                u",interprete SHORTSTRING(60)  ,label SHORTSTRING(50)  ,reference SHORTSTRING(50)  "
                                u",datesortie SHORTSTRING(50)  ,annee INT  ,typesupport SHORTSTRING(10)  ,notes TEXT  "
                                u",oeuvres TEXT )"_s)) {
        e.addColumn(u"annee"_s, u"INT"_s);
        e.addColumn(u"typesupport"_s, u"SHORTSTRING(10)"_s);
        e.addColumn(u"oeuvres"_s, u"TEXT"_s);
    }
}

void upgradeGroupesDisquesLink(SchemaEditor& e)
{
    e.select(u"GroupesDisquesLink"_s);
    e.createTableIfMissing(u"CREATE TABLE GroupesDisquesLink (  id_groupesdisqueslink AUTOINC  "
                           u",id_groupesdisques INTEGER  ,id_disque INTEGER )"_s);
}

} // namespace

QList<UpgradeStep> upgradesteps::catalogueAndExchangeSteps()
{
    return {upgradeAD,         dropCG,          upgradeComptes,       upgradeConfig,        upgradeContrats,
            upgradeCorAd,      upgradeCorOe,    upgradeCreditsEx,     upgradeDisques,       upgradeDoeu,
            upgradeDroitsDirects, upgradeExports, upgradeExtAD,       upgradeExtCG,         upgradeExtImports,
            upgradeExtMatch,   upgradeExtOAD,   upgradeExtOe,         upgradeFilms,         upgradeGroupes,
            indexOeGroupes,    upgradeGroupesADLink, upgradeGroupesDisques, upgradeGroupesDisquesLink};
}
