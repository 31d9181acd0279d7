/*
 * Tests the catalogue services against a live database: search patterns, rights-holder and work
 * searches, code allocation, duplicate keys, groups of rights holders and of works, work deletion
 * and the folding of contract conditions. Each TEST_P seeds rows through the fixture helpers,
 * calls one service, then reads the result back. Searches return a SqlSelect whose sql and params
 * the fixture runs itself, so no search touches the tables. Allocations are called inside a
 * Transaction. The whole fixture runs once per database engine.
 */
#include "catalogue/CatalogueSearch.h"
#include "catalogue/CodeAllocator.h"
#include "catalogue/RightsHolders.h"
#include "catalogue/WorkGroups.h"
#include "catalogue/Works.h"
#include "core/Progress.h"
#include "core/schema/NewDatabase.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture whose helpers insert only the columns a test needs and leave every other column at its
// table default.
class CatalogueTest : public CurrentDatabaseTest {
protected:
    // The flag is always written, so a row with no flag at all has to be inserted by hand, as some
    // tests do.
    void holder(const QString& key, const QString& name, bool group = false)
    {
        db().exec(u"INSERT INTO ad (codecle, nom, isgroupead) VALUES (?, ?, ?)"_s, {key, name, group});
    }
    void work(const QString& cocv, const QString& title)
    {
        db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {cocv, title});
    }
    // Every share gets qpdep 50, and no matching oeu row is needed, so shares can point at works
    // that were never inserted.
    void share(const QString& cocv, const QString& key)
    {
        db().exec(u"INSERT INTO oad (cocv, codecle, qpdep) VALUES (?, ?, ?)"_s, {cocv, key, 50.0});
    }
    // Runs the select's sql with its bound params and collects one column as strings, in the order
    // the query returns them; index 2 is the name column of a rights-holder search.
    QStringList column(const SqlSelect& select, int index = 0)
    {
        QStringList values;
        QSqlQuery q = db().select(select.sql, select.params);
        while (q.next())
            values << q.value(index).toString();
        return values;
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
};

} // namespace

// startsWithPattern turns each "*" into "%" and appends a final "%", so "dup*nt" becomes "dup%nt%"
// and an empty text becomes "%", which matches everything; codePattern leaves "*" as typed and
// only appends "%".
TEST(CatalogueSearchPatterns, TypedTextBecomesAStartsWithPattern)
{
    EXPECT_EQ(cataloguesearch::startsWithPattern(u"dup*nt"_s), u"dup%nt%"_s);
    EXPECT_EQ(cataloguesearch::startsWithPattern(u"élo*"_s), u"élo%"_s);
    EXPECT_EQ(cataloguesearch::startsWithPattern(QString()), u"%"_s);
    EXPECT_EQ(cataloguesearch::codePattern(u"12*"_s), u"12*%"_s);
}

// "dup*nt" finds "Dupont" and "DUPONT SA" but not "Le Dupont", because a name match is anchored at
// the start; "ELO" still finds "Éloïse" because case and accents are ignored.
TEST_P(CatalogueTest, NameSearchIgnoresCaseAndAccentsAndMatchesFromTheStart)
{
    holder(u"NS000001"_s, u"Dupont"_s);
    holder(u"NS000002"_s, u"DUPONT SA"_s);
    holder(u"NS000003"_s, u"Le Dupont"_s);
    holder(u"NS000004"_s, u"Éloïse Martin"_s);
    holder(u"NS000005"_s, u"O'Neil"_s);
    // Column 2 of the rights-holder result holds the name.
    const auto names = [this](const cataloguesearch::RightsHolderCriteria& c) {
        return column(cataloguesearch::rightsHolders(db().dialect(), c), 2);
    };
    EXPECT_EQ(names({u"dup*nt"_s, {}, false}), (QStringList{u"Dupont"_s, u"DUPONT SA"_s}));
    EXPECT_EQ(names({u"élo*"_s, {}, false}), QStringList{u"Éloïse Martin"_s});
    EXPECT_EQ(names({u"ELO"_s, {}, false}), QStringList{u"Éloïse Martin"_s});
    // The apostrophe and the quoted OR text are matched as plain characters: the first finds
    // O'Neil, the second finds nothing, and the row count stays at 5.
    EXPECT_EQ(names({u"o'n"_s, {}, false}), QStringList{u"O'Neil"_s});
    // A key fragment taken from the middle of "NS000003" still finds its row, so the key match is
    // not anchored at the start the way the name match is.
    EXPECT_EQ(names({{}, u"0003"_s, false}), QStringList{u"Le Dupont"_s});
    EXPECT_EQ(names({u"x' OR '1'='1"_s, {}, false}), QStringList{});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ad"_s), 5) << "a search changes nothing";
    EXPECT_EQ(names({}).size(), 5) << "an empty search lists everyone";
}

// A backslash or an exclamation mark typed is looked for as itself on both
// engines ("\\" is PostgreSQL's own escape character unless told otherwise);
// "%" and "_" stay the jokers they have always been.
TEST_P(CatalogueTest, SearchesReadTheTypedTextAlikeOnBothEngines)
{
    holder(u"NS000001"_s, u"back\\slash"_s);
    holder(u"NS000002"_s, u"%"_s);
    holder(u"NS000003"_s, u"a!b"_s);
    holder(u"NS000004"_s, u"a_b"_s);
    holder(u"NS000005"_s, u"backup"_s);
    // Sorting makes each comparison independent of the order in which the engine returns rows.
    const auto names = [this](const QString& name, const QString& key = {}) {
        QStringList found = column(cataloguesearch::rightsHolders(db().dialect(), {name, key, false}), 2);
        found.sort();
        return found;
    };
    struct Case {
        QString typed;
        QStringList found;
    };
    // "back\" finds "back\slash" but not "backup"; "\" alone finds nothing because a name must
    // start with it; "_" still stands for one character, so "a_b" finds "a!b" as well; "%" finds
    // all five.
    const Case cases[] = {
        {u"back\\"_s, {u"back\\slash"_s}},
        {u"\\"_s, {}},
        {u"back\\%"_s, {u"back\\slash"_s}},
        {u"a!"_s, {u"a!b"_s}},
        {u"a!b"_s, {u"a!b"_s}},
        {u"a_b"_s, {u"a!b"_s, u"a_b"_s}},
        {u"%"_s, {u"%"_s, u"a!b"_s, u"a_b"_s, u"back\\slash"_s, u"backup"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(c.typed), c.found) << qPrintable(c.typed);
    // An exclamation mark typed as a key is also taken literally and matches no key.
    EXPECT_EQ(names({}, u"!"_s), QStringList{});
    work(u"1000000001"_s, u"Titre"_s);
    work(u"AB\\0000001"_s, u"Autre"_s);
    // A backslash inside a work code is matched as itself, so "AB\" finds only that one code.
    EXPECT_EQ(column(cataloguesearch::works(db().dialect(), {{}, u"AB\\"_s, {}})), QStringList{u"AB\\0000001"_s});
}

TEST_P(CatalogueTest, GroupsOnlyListsTheGroups)
{
    holder(u"NS000001"_s, u"Duo Roux"_s, true);
    holder(u"NS000002"_s, u"Roux Mathieu"_s);
    // This row leaves isgroupead unset and must not be listed as a group.
    db().exec(u"INSERT INTO ad (codecle, nom) VALUES (?, ?)"_s, {u"NS000003"_s, u"Sans drapeau"_s});
    EXPECT_EQ(column(cataloguesearch::rightsHolders(db().dialect(), {{}, {}, true}), 2), QStringList{u"Duo Roux"_s});
}

TEST_P(CatalogueTest, WorkSearchByTitleCodeAndCatalogueNumber)
{
    work(u"1000000001"_s, u"Été indien"_s);
    work(u"1000000002"_s, u"Ete de Paris"_s);
    work(u"2000000003"_s, u"Automne"_s);
    // The third criterion searches cotage, set here on one work only.
    db().exec(u"UPDATE oeu SET cotage = ? WHERE cocv = ?"_s, {u"EL 1001"_s, u"2000000003"_s});
    const auto codes = [this](const cataloguesearch::WorkCriteria& c) {
        return column(cataloguesearch::works(db().dialect(), c));
    };
    // The criteria are title, code and cotage in that order; "été*" finds both "Été indien" and
    // "Ete de Paris" because accents are ignored.
    EXPECT_EQ(codes({u"été*"_s, {}, {}}), (QStringList{u"1000000001"_s, u"1000000002"_s}));
    EXPECT_EQ(codes({{}, u"2"_s, {}}), QStringList{u"2000000003"_s});
    // "el 10" finds "EL 1001" regardless of case.
    EXPECT_EQ(codes({{}, {}, u"el 10"_s}), QStringList{u"2000000003"_s});
}

// A key is the highest existing "NS" key plus one, kept at six digits; a key with another prefix
// such as SA123456 plays no part.
TEST_P(CatalogueTest, RightsHolderKeysFollowTheHighestHandMadeKey)
{
    {
        Transaction t(db());
        EXPECT_EQ(CodeAllocator(db()).nextRightsHolderKey(), u"NS000001"_s) << "empty catalogue";
    }
    holder(u"NS000041"_s, u"Quarante et un"_s);
    holder(u"SA123456"_s, u"Venu de la SACEM"_s);
    {
        Transaction t(db());
        EXPECT_EQ(CodeAllocator(db()).nextRightsHolderKey(), u"NS000042"_s);
    }
    {
        Transaction t(db());
        CodeAllocator allocator(db());
        // The hook inserts NS000042 after the candidate is chosen but before it is checked, so the
        // allocator moves past the taken key and returns NS000043.
        allocator.setBeforeCheckHook([this] { holder(u"NS000042"_s, u"Enregistré entre-temps"_s); });
        EXPECT_EQ(allocator.nextRightsHolderKey(), u"NS000043"_s);
    }
}

// The first work code is N000000001. Duplicate codes continue after N000000007 and ignore
// N100000000, while ordinary codes continue from the highest code, N100000000.
TEST_P(CatalogueTest, TemporaryWorkCodes)
{
    {
        Transaction t(db());
        EXPECT_EQ(CodeAllocator(db()).nextWorkCode(), u"N000000001"_s);
    }
    work(u"N000000007"_s, u"Sept"_s);
    work(u"N100000000"_s, u"Hors de la plage des copies"_s);
    Transaction t(db());
    EXPECT_EQ(CodeAllocator(db()).nextDuplicateWorkCode(), u"N000000008"_s);
    EXPECT_EQ(CodeAllocator(db()).nextWorkCode(), u"N100000001"_s);
}

// Two rows share the key NS000001. duplicateKeys lists each row, remove deletes both and returns
// 2, and the share in oad is left in place.
TEST_P(CatalogueTest, DuplicateKeysAreListedAndDeletedTogether)
{
    holder(u"NS000001"_s, u"Premier"_s);
    holder(u"NS000001"_s, u"Premier bis"_s);
    holder(u"NS000002"_s, u"Seul"_s);
    share(u"1000000001"_s, u"NS000001"_s);
    EXPECT_EQ(column(rightsholders::duplicateKeys()), (QStringList{u"NS000001"_s, u"NS000001"_s}));
    EXPECT_EQ(column(cataloguesearch::rightsHolders(db().dialect(), {{}, u"NS000001"_s, false})).size(), 2);
    EXPECT_EQ(rightsholders::remove(db(), u"NS000001"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ad"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oad"_s), 1) << "shares stay";
}

// outsidersOfGroup lists only holders that are neither groups nor members. It leaves out the other
// group NS000011 but keeps NS000003, whose flag was never set.
TEST_P(CatalogueTest, GroupOfRightsHoldersMembersAndOutsiders)
{
    holder(u"NS000010"_s, u"Duo Roux"_s, true);
    holder(u"NS000011"_s, u"Autre groupe"_s, true);
    holder(u"NS000001"_s, u"Roux Mathieu"_s);
    holder(u"NS000002"_s, u"Roux Élise"_s);
    db().exec(u"INSERT INTO ad (codecle, nom) VALUES (?, ?)"_s, {u"NS000003"_s, u"Sans drapeau"_s});
    rightsholders::addToGroup(db(), u"NS000010"_s, u"NS000001"_s);
    EXPECT_EQ(column(rightsholders::groupMembers(u"NS000010"_s)), QStringList{u"NS000001"_s});
    EXPECT_EQ(column(rightsholders::outsidersOfGroup(u"NS000010"_s)), (QStringList{u"NS000002"_s, u"NS000003"_s}));
    rightsholders::removeFromGroup(db(), u"NS000010"_s, u"NS000001"_s);
    EXPECT_TRUE(column(rightsholders::groupMembers(u"NS000010"_s)).isEmpty());
}

// "MARTIN" and "MARTIN (2)" are taken, so the new group is "MARTIN (3)". Work 1000000001 carries
// two shares yet gets a single link, which gives 2 links for 2 works.
TEST_P(CatalogueTest, GroupOfWorksFromARightsHolderTakesTheNextFreeName)
{
    workgroups::create(db(), u"MARTIN"_s);
    workgroups::create(db(), u"MARTIN (2)"_s);
    holder(u"NS000001"_s, u"MARTIN"_s);
    share(u"1000000001"_s, u"NS000001"_s);
    share(u"1000000002"_s, u"NS000001"_s);
    db().exec(u"INSERT INTO oad (cocv, codecle, categorie) VALUES (?, ?, ?)"_s,
              {u"1000000001"_s, u"NS000001"_s, u"AR"_s}); // a second share in one work
    EXPECT_EQ(workgroups::createFromRightsHolder(db(), u"NS000001"_s, u"MARTIN"_s), u"MARTIN (3)"_s);
    const int id = db().scalar(u"SELECT id FROM groupes WHERE nom = ?"_s, {u"MARTIN (3)"_s}).toInt();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oegroupes WHERE idgr = ?"_s, {id}), 2);
}

// addWork and associateWorksOf add only links that do not exist yet. Because 1000000001 is already
// linked, the batch adds 1 link, and a second batch adds 0.
TEST_P(CatalogueTest, GroupsOfWorksKeepOneLinkPerWork)
{
    holder(u"NS000001"_s, u"Auteur"_s);
    for (const QString& cocv : {u"1000000001"_s, u"1000000002"_s}) {
        work(cocv, u"Titre "_s + cocv);
        share(cocv, u"NS000001"_s);
    }
    const int id = workgroups::create(db(), u"Album"_s);
    EXPECT_TRUE(workgroups::addWork(db(), id, u"1000000001"_s));
    EXPECT_FALSE(workgroups::addWork(db(), id, u"1000000001"_s)) << "a second drop adds nothing";
    EXPECT_EQ(workgroups::associateWorksOf(db(), u"NS000001"_s, id), 1);
    EXPECT_EQ(workgroups::associateWorksOf(db(), u"NS000001"_s, id), 0) << "a second batch adds nothing";

    // The copy is named "Dupli_" followed by the source name and links the same works.
    const int copy = workgroups::duplicate(db(), id);
    EXPECT_EQ(db().scalar(u"SELECT nom FROM groupes WHERE id = ?"_s, {copy}).toString(), u"Dupli_Album"_s);
    EXPECT_EQ(column(workgroups::worksOf(copy)), column(workgroups::worksOf(id)));

    workgroups::remove(db(), copy);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), 2) << "deleting a group keeps its works";
    // removeWorksOf deletes the group's works and returns their count, but leaves the group's link
    // rows behind.
    EXPECT_EQ(workgroups::removeWorksOf(db(), id), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oegroupes WHERE idgr = ?"_s, {id}), 2) << "the links stay";
}

// The link to group 1 and the repartdg row need no matching group or distribution.
TEST_P(CatalogueTest, DeletingAWorkTakesItsRecordsAndKeepsDistributionLines)
{
    work(u"1000000001"_s, u"À supprimer"_s);
    share(u"1000000001"_s, u"NS000001"_s);
    for (const QString& table : {u"autorisations"_s, u"commercialisations"_s, u"soused"_s, u"formats"_s})
        db().exec(u"INSERT INTO "_s + table + u" (cocv) VALUES (?)"_s, {u"1000000001"_s});
    db().exec(u"INSERT INTO oegroupes (cocv, idgr) VALUES (?, ?)"_s, {u"1000000001"_s, 1});
    db().exec(u"INSERT INTO repartdg (cocv, numrepart) VALUES (?, ?)"_s, {u"1000000001"_s, 669});
    // Deletes the work from oeu, oad, the four record tables and oegroupes, while the repartdg
    // line survives.
    works::removeWithRecords(db(), u"1000000001"_s);
    for (const QString& table : {u"oeu"_s, u"oad"_s, u"autorisations"_s, u"commercialisations"_s, u"soused"_s,
                                 u"formats"_s, u"oegroupes"_s})
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + table), 0) << qPrintable(table);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM repartdg"_s), 1);
}

TEST_P(CatalogueTest, WorksWithoutSharesAreListedAndCanGo)
{
    work(u"1000000001"_s, u"Avec"_s);
    share(u"1000000001"_s, u"NS000001"_s);
    // This work has no share and no titrelong, and its titresacem is the value expected in column
    // 1 of the listing.
    work(u"1000000002"_s, QString());
    db().exec(u"UPDATE oeu SET titresacem = ? WHERE cocv = ?"_s, {u"SANS TITRE LONG"_s, u"1000000002"_s});
    EXPECT_EQ(column(works::withoutShares(), 1), QStringList{u"SANS TITRE LONG"_s});
    EXPECT_EQ(works::removeWorksWithoutShares(db()), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), 1);
}

// Folding joins the one-line parts with "\n": an empty memo gets "Première ligne\nSeconde ligne",
// while an existing memo keeps its text first, and the empty second part leaves a trailing "\n".
TEST_P(CatalogueTest, OldOneLineConditionsFoldIntoTheMemo)
{
    work(u"1000000001"_s, u"Ancienne"_s);
    db().exec(u"UPDATE oeu SET contratcondpart1 = ?, contratcondpart2 = ? WHERE cocv = ?"_s,
              {u"Première ligne"_s, u"Seconde ligne"_s, u"1000000001"_s});
    work(u"1000000002"_s, u"Déjà notée"_s);
    db().exec(u"UPDATE oeu SET contratcondpartmemo = ?, contratcondpart1 = ? WHERE cocv = ?"_s,
              {u"Note existante"_s, u"Ajout"_s, u"1000000002"_s});
    EXPECT_EQ(works::foldAllContractConditions(db()), 2);
    EXPECT_EQ(db().scalar(u"SELECT contratcondpartmemo FROM oeu WHERE cocv = '1000000001'"_s).toString(),
              u"Première ligne\nSeconde ligne"_s);
    EXPECT_EQ(db().scalar(u"SELECT contratcondpartmemo FROM oeu WHERE cocv = '1000000002'"_s).toString(),
              u"Note existante\nAjout\n"_s);
    // Each call returns the number of works it folded, and a second run finds none.
    EXPECT_EQ(works::foldAllContractConditions(db()), 0) << "nothing left to fold";
}

// Instantiates every TEST_P of the fixture once for each database engine.
LIRADO_ON_EVERY_ENGINE(CatalogueTest);
