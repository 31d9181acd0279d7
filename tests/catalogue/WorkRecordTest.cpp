// The records behind the work form: the work itself, its shares, its
// sub-publishing contracts and other per-work records, and what the form
// shows read-only.

#include "catalogue/ShareCategories.h"
#include "catalogue/ShareRecord.h"
#include "catalogue/WorkDetailRecords.h"
#include "catalogue/WorkFormQueries.h"
#include "catalogue/WorkRecord.h"
#include "core/Progress.h"
#include "core/schema/NewDatabase.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class WorkRecordTest : public CurrentDatabaseTest {
protected:
    void work(const QString& cocv, const QString& title = {})
    {
        db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {cocv, title});
    }
    void holder(const QString& key, const QString& name, bool managedHere = false)
    {
        db().exec(u"INSERT INTO ad (codecle, nom, gereparlirado) VALUES (?, ?, ?)"_s, {key, name, managedHere});
    }
    void share(const QString& cocv, const QString& key, double dep, bool managing = false)
    {
        db().exec(u"INSERT INTO oad (cocv, codecle, qpdep, estgestionnaire) VALUES (?, ?, ?, ?)"_s,
                  {cocv, key, dep, managing});
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
};

} // namespace

TEST_P(WorkRecordTest, NewWorksGetTheNextTemporaryCodeAndTheDefaultArrangerClause)
{
    WorkStore store(db());
    EXPECT_EQ(store.createWork(), u"N000000001"_s);
    work(u"N000000007"_s);
    work(u"2154879630"_s);
    const QString code = store.createWork();
    EXPECT_EQ(code, u"N000000008"_s);
    const std::optional<WorkRecord> created = store.open(code);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->value(u"ContratArrangeur"_s).toInt(), 1);
    EXPECT_TRUE(created->title().isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu WHERE cocv LIKE 'N%'"_s), 3);
}

TEST_P(WorkRecordTest, AWorkComesBackAsItWasStored)
{
    db().exec(u"INSERT INTO societes (nom) VALUES ('Tivane Musique')"_s);
    const qint64 company = db().scalar(u"SELECT id FROM societes"_s).toLongLong();
    WorkStore store(db());
    const QString code = store.createWork();
    WorkRecord record = *store.open(code);
    const QList<std::pair<QString, QVariant>> values{
        {u"TitreLong"_s, u"Léa à l'été"_s},
        {u"Societe"_s, company},
        {u"DateDepotSacem"_s, QDate(2024, 2, 29)},
        {u"DomainePublic"_s, true},
        {u"ContratDroitsEtranger"_s, 12.5},
        {u"ContratCoedSoused"_s, 2},
        {u"Observations"_s, u"Première ligne\nSeconde ligne"_s},
        {u"GenreInstru"_s, u"Ondes Martenot"_s},
    };
    for (const auto& [name, value] : values)
        record.setValue(name, value);
    // "Illustration son" is one character wider than the column.
    record.setValue(u"Genre"_s, u"Illustration son"_s);
    EXPECT_TRUE(record.isModified());
    ASSERT_TRUE(store.save(record));
    EXPECT_FALSE(record.isModified());

    const WorkRecord read = *store.open(code);
    for (const auto& [name, value] : values)
        EXPECT_EQ(read.value(name), value) << name.toStdString();
    EXPECT_EQ(read.value(u"Genre"_s).toString(), u"Illustration so"_s);
    EXPECT_EQ(read.value(u"ContratArrangeur"_s).toInt(), 1) << "a field left alone keeps its value";
}

TEST_P(WorkRecordTest, SavingWritesOnlyWhatTheUserChanged)
{
    work(u"1000000001"_s, u"Titre"_s);
    WorkStore store(db());
    WorkRecord record = *store.open(u"1000000001"_s);
    // Meanwhile another workstation changes the catalogue number.
    db().exec(u"UPDATE oeu SET cotage = 'EL 77' WHERE cocv = '1000000001'"_s);
    record.setValue(u"SousTitre"_s, u"Version longue"_s);
    ASSERT_TRUE(store.save(record));
    EXPECT_EQ(db().scalar(u"SELECT cotage FROM oeu"_s).toString(), u"EL 77"_s);
    EXPECT_EQ(db().scalar(u"SELECT soustitre FROM oeu"_s).toString(), u"Version longue"_s);

    db().exec(u"DELETE FROM oeu"_s);
    record.setValue(u"SousTitre"_s, u"Autre"_s);
    EXPECT_FALSE(store.save(record)) << "a work deleted elsewhere is not stored";
}

TEST_P(WorkRecordTest, OpeningFoldsTheOldOneLineConditionsIntoTheMemo)
{
    db().exec(u"INSERT INTO oeu (cocv, contratcondpart1, contratcondpart2) VALUES ('1000000001', 'Ligne un', "
              u"'Ligne deux')"_s);
    const WorkRecord record = *WorkStore(db()).open(u"1000000001"_s);
    EXPECT_EQ(record.value(u"ContratCondPartMemo"_s).toString(), u"Ligne un\nLigne deux"_s);
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(contratcondpart1, '') || COALESCE(contratcondpart2, '') FROM oeu"_s)
                  .toString(),
              QString());
}

TEST_P(WorkRecordTest, TheFormWalksTheWorksInTheOrderOfTheirCodes)
{
    WorkStore store(db());
    EXPECT_FALSE(store.neighbour({}, WorkStore::Move::First));
    for (const QString& code : {u"3000000000"_s, u"1000000000"_s, u"N000000001"_s})
        work(code);
    using M = WorkStore::Move;
    EXPECT_EQ(store.neighbour({}, M::First), u"1000000000"_s);
    EXPECT_EQ(store.neighbour({}, M::Last), u"N000000001"_s);
    EXPECT_EQ(store.neighbour(u"1000000000"_s, M::Next), u"3000000000"_s);
    EXPECT_EQ(store.neighbour(u"3000000000"_s, M::Previous), u"1000000000"_s);
    EXPECT_FALSE(store.neighbour(u"N000000001"_s, M::Next));
    EXPECT_FALSE(store.neighbour(u"1000000000"_s, M::Previous));
    EXPECT_EQ(store.neighbour(u"2000000000"_s, M::Next), u"3000000000"_s) << "from a work deleted meanwhile";
}

TEST_P(WorkRecordTest, AShareWithoutWorkOrHolderIsRefusedAndNothingIsStored)
{
    ShareStore store(db());
    ShareRecord noHolder = ShareStore::blankFor(u"1000000001"_s);
    noHolder.setValue(u"QPDep"_s, 50.0);
    const QString why = store.save(noHolder);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(why.contains(u"ayant droit"_s)) << why.toStdString();

    ShareRecord noWork = ShareStore::blankFor(QString());
    noWork.setValue(u"CodeCle"_s, u"NS000001"_s);
    EXPECT_FALSE(store.save(noWork).isEmpty());
    EXPECT_TRUE(noHolder.isNew());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oad"_s), 0);
}

TEST_P(WorkRecordTest, AShareIsAppendedThenUpdated)
{
    ShareStore store(db());
    ShareRecord added = ShareStore::blankFor(u"1000000001"_s);
    added.setValue(u"CodeCle"_s, u"NS000001"_s);
    added.setValue(u"Categorie"_s, u"CA"_s);
    added.setValue(u"QPDepSacem"_s, 33.33);
    added.setValue(u"AvanceInitiale"_s, 1500.0);
    added.setValue(u"EstGestionnaire"_s, true);
    ASSERT_EQ(store.save(added), QString());
    ASSERT_FALSE(added.isNew());

    ShareRecord read = *store.load(added.id());
    EXPECT_EQ(read.codeCle(), u"NS000001"_s);
    EXPECT_EQ(read.value(u"QPDepSacem"_s).toDouble(), 33.33);
    EXPECT_TRUE(read.value(u"EstGestionnaire"_s).toBool());
    EXPECT_FALSE(read.value(u"Precompte"_s).toBool()) << "an empty boolean reads as false";
    db().exec(u"UPDATE oad SET lettrage = 'L' WHERE id_oad = ?"_s, {added.id()});
    read.setValue(u"QPDep"_s, 40.0);
    ASSERT_EQ(store.save(read), QString());
    EXPECT_EQ(db().scalar(u"SELECT qpdep FROM oad"_s).toDouble(), 40.0);
    EXPECT_EQ(db().scalar(u"SELECT lettrage FROM oad"_s).toString(), u"L"_s) << "the import codes are kept";

    store.remove(read.id());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oad"_s), 0);
}

TEST_P(WorkRecordTest, TheShareLinesNameExistingHoldersOnceByNameAndTellTheManagingOnes)
{
    holder(u"NS000002"_s, u"Zoé Martin"_s, true);
    holder(u"NS000001"_s, u"Éric Dupont"_s, true);
    holder(u"NS000003"_s, u"Albert"_s);
    holder(u"NS000003"_s, u"Albert (doublon)"_s);
    share(u"1000000001"_s, u"NS000002"_s, 40);
    share(u"1000000001"_s, u"NS000001"_s, 30);
    share(u"1000000001"_s, u"NS000003"_s, 30);
    share(u"1000000001"_s, u"NS999999"_s, 10); // no such holder
    share(u"2000000000"_s, u"NS000001"_s, 100);

    const QList<ShareLine> lines = ShareStore(db()).sharesOf(u"1000000001"_s);
    QStringList names;
    double total = 0;
    for (const ShareLine& line : lines) {
        names << line.values.value(u"Nom"_s).toString();
        total += line.values.value(u"QPDep"_s).toDouble();
    }
    EXPECT_EQ(names, (QStringList{u"Albert"_s, u"Éric Dupont"_s, u"Zoé Martin"_s}));
    EXPECT_EQ(total, 100.0) << "a key held twice in AD counts its share once";
    ASSERT_EQ(lines.size(), 3);
    EXPECT_FALSE(lines.at(0).managing);
    EXPECT_TRUE(lines.at(1).managing) << "managed here, and no share is marked";
    EXPECT_TRUE(lines.at(2).managing);

    db().exec(u"UPDATE oad SET estgestionnaire = ? WHERE codecle = 'NS000003'"_s, {true});
    const QList<ShareLine> marked = ShareStore(db()).sharesOf(u"1000000001"_s);
    EXPECT_TRUE(marked.at(0).managing);
    EXPECT_FALSE(marked.at(1).managing) << "another holder's share is marked";
    EXPECT_FALSE(marked.at(2).managing);
}

TEST(ShareCategories, TheDialogOffersTheEighteenCategories)
{
    QStringList codes;
    for (const ShareCategory& category : shareCategories())
        codes << category.code;
    EXPECT_EQ(codes, (QStringList{u"A"_s, u"AC"_s, u"AD"_s, u"AE"_s, u"AR"_s, u"C"_s, u"CA"_s, u"CE"_s, u"COM"_s,
                                  u"CR"_s, u"DP"_s, u"E"_s, u"ES"_s, u"PP"_s, u"SE"_s, u"XA"_s, u"XC"_s, u"XE"_s}));
    EXPECT_EQ(shareCategoryDescription(u"CA"_s), u"Compositeur-auteur"_s);
    EXPECT_EQ(shareCategoryDescription(u"ES"_s), u"Editeur substitué"_s);
    EXPECT_EQ(shareCategoryDescription(u"COM"_s), u"Ayant droit commercial"_s);
    EXPECT_EQ(shareCategoryDescription(u"XE"_s), u"XE [?]"_s);
    EXPECT_EQ(shareCategoryDescription(u"Z"_s), QString());
}

TEST_P(WorkRecordTest, TwoIdenticalFormatsAreEditedAndDeletedOneAtATime)
{
    WorkDetailStore store(db(), workdetails::formats());
    for (int i = 0; i < 2; ++i) {
        WorkDetailRecord format = store.blank();
        format.setValue(u"Date"_s, QDate(2023, 5, 1));
        format.setValue(u"Libelle"_s, u"Piano-chant"_s);
        ASSERT_TRUE(store.save(u"1000000001"_s, format));
    }
    QList<WorkDetailRecord> rows = store.rowsOf(u"1000000001"_s);
    ASSERT_EQ(rows.size(), 2);
    rows[0].setValue(u"Libelle"_s, u"Chorale"_s);
    ASSERT_TRUE(store.save(u"1000000001"_s, rows[0]));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM formats WHERE libelle = 'Piano-chant'"_s), 1);
    rows[0].setValue(u"Libelle"_s, u"Chorale mixte"_s);
    ASSERT_TRUE(store.save(u"1000000001"_s, rows[0])) << "the record follows its row after an update";

    store.remove(rows[1].locator);
    rows = store.rowsOf(u"1000000001"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(u"Libelle"_s).toString(), u"Chorale mixte"_s);
    EXPECT_EQ(rows[0].value(u"Date"_s).toDate(), QDate(2023, 5, 1));

    store.remove(rows[0].locator);
    rows[0].setValue(u"Libelle"_s, u"Disparu"_s);
    EXPECT_FALSE(store.save(u"1000000001"_s, rows[0])) << "a row deleted elsewhere";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM formats"_s), 0);
}

TEST_P(WorkRecordTest, ASubPublishingContractKeepsEveryField)
{
    WorkDetailStore store(db(), workdetails::subPublishing());
    WorkDetailRecord contract = store.blank();
    contract.setValue(u"NomSousEd"_s, u"Peer Music"_s);
    contract.setValue(u"DateExpiration"_s, QDate(2030, 12, 31));
    contract.setValue(u"Conditions"_s, u"50/50"_s);
    contract.setValue(u"Avance"_s, -250.5);
    contract.setValue(u"TelSousEd"_s, u"+44 20 7946 0000 poste 12"_s);
    ASSERT_TRUE(store.save(u"1000000001"_s, contract));
    const WorkDetailRecord read = *store.load(contract.locator);
    EXPECT_EQ(read.value(u"NomSousEd"_s).toString(), u"Peer Music"_s);
    EXPECT_EQ(read.value(u"DateExpiration"_s).toDate(), QDate(2030, 12, 31));
    EXPECT_EQ(read.value(u"Avance"_s).toDouble(), -250.5);
    EXPECT_EQ(read.value(u"TelSousEd"_s).toString().size(), 20) << "cut to the column";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM soused WHERE cocv = '1000000001'"_s), 1);
}

TEST_P(WorkRecordTest, PhonoLinesCarryTheirReferenceAndSacemPart)
{
    db().exec(u"INSERT INTO rubriques (scode, smallscode, descr) VALUES ('Z001', 'Z01', 'Essai')"_s);
    const QString insert = u"INSERT INTO repartphono (cocv, numrepart, rubrique, refprefixe, refsuffixe, qp, montant, "
                           u"montantoeuvre, qte) VALUES ('1000000001', ?, 'Z01', 'CD', '1234', ?, ?, ?, 10)"_s;
    db().exec(insert, {601, 50.0, 0.80, 10.0});
    db().exec(insert, {602, 50.0, 4.0, 10.0});
    db().exec(insert, {603, 0.0, 4.0, 10.0});
    const QList<QVariantMap> lines = workform::phonoLines(db(), u"1000000001"_s);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0).value(u"reference"_s).toString(), u"CD-1234"_s);
    EXPECT_EQ(lines.at(0).value(u"descr"_s).toString(), u"Essai"_s);
    EXPECT_EQ(lines.at(0).value(u"pctsacem"_s).toDouble(), 0.0) << "an amount of 0.80";
    EXPECT_DOUBLE_EQ(lines.at(1).value(u"pctsacem"_s).toDouble(), 20.0);
    EXPECT_EQ(lines.at(2).value(u"pctsacem"_s).toDouble(), 0.0) << "no share";
}

TEST_P(WorkRecordTest, AHeadingAddedByAnImportShowsTheNameItCameWith)
{
    // An import adds the headings it does not know with their name and no description.
    db().exec(u"INSERT INTO rubriques (scode, nom) VALUES ('Z410', 'CONCERTS ET SPECTACLES')"_s);
    db().exec(u"INSERT INTO rubriques (smallscode, nom, descr) VALUES ('Z41', 'PHONOGRAMMES', '')"_s);
    db().exec(u"INSERT INTO repartdg (cocv, numrepart, rubrique) VALUES ('1000000001', 601, 'Z410')"_s);
    db().exec(u"INSERT INTO repartphono (cocv, numrepart, rubrique) VALUES ('1000000001', 601, 'Z41')"_s);
    const SqlSelect general = workform::generalRightsLines(u"1000000001"_s);
    QSqlQuery line = db().select(general.sql, general.params);
    ASSERT_TRUE(line.next());
    EXPECT_EQ(line.value(u"descr"_s).toString(), u"CONCERTS ET SPECTACLES"_s);
    line.finish();
    const QList<QVariantMap> phono = workform::phonoLines(db(), u"1000000001"_s);
    ASSERT_EQ(phono.size(), 1);
    EXPECT_EQ(phono.at(0).value(u"descr"_s).toString(), u"PHONOGRAMMES"_s);
}

TEST_P(WorkRecordTest, TheReferencesReportListsEachSupportOnce)
{
    db().exec(u"INSERT INTO disques (refprefixe, refsuffixe, nom, artiste) VALUES ('CD', '0001', 'Best of', 'Lea')"_s);
    db().exec(u"INSERT INTO doeu (refprefixe, refsuffixe, cocv) VALUES ('CD', '0001', '1000000001')"_s);
    db().exec(u"INSERT INTO doeu (refprefixe, refsuffixe, cocv) VALUES ('CD', '0001', '1000000001')"_s);
    db().exec(u"INSERT INTO doeu (refprefixe, refsuffixe, cocv) VALUES ('LP', '0009', '1000000001')"_s);
    const TableReport report = workform::referencesReport(db(), u"1000000001"_s, u"Le titre"_s);
    EXPECT_EQ(report.title, u"LISTE DES REFERENCES POUR L' OEUVRE: 1000000001"_s);
    EXPECT_EQ(report.subtitles, QStringList{u"Le titre"_s});
    ASSERT_EQ(report.rows.size(), 1) << "a support that is not in Disques is not listed";
    EXPECT_EQ(report.rows.at(0), (QVariantList{u"Best of"_s, u"Lea"_s, u"CD0001"_s}));
}

LIRADO_ON_EVERY_ENGINE(WorkRecordTest);
