// The works waiting for their declaration: states, filters, deletion,
// duplicates and the card's save.

#include "sacem/HoldingTablesFixture.h"
#include "sacem/WaitingWorks.h"

using namespace Qt::StringLiterals;

namespace {

// Checks the store of works waiting for their declaration against a scratch database. The checks
// cover how a work's export number reads as a state, how share totals are rounded and judged, what
// each list filter keeps, and putting aside, deletion and duplicate detection. They also cover
// saving a card with its shares, the refusals that write nothing, copying a work, and moving the
// depositing sub-publisher. Rows come from the fixture's helpers: the work() calls pass a title,
// then an import number, an export number, a cotage and a SACEM code, as the later queries bear
// out.
class WaitingWorksTest : public HoldingTablesTest {
protected:
    // Column 3 of the list is the one the filter test compares against titles; a numImport narrows
    // the list to that import, and without one every import is listed.
    QStringList titles(WaitingFilter filter, std::optional<int> numImport = std::nullopt)
    {
        return column(WaitingWorkStore::list(filter, numImport), 3);
    }
    // Own and collective percentages get the same value, so a share built here counts alike in
    // both totals.
    WaitingShare newShare(qint64 idAd, const QString& category, double p, double m)
    {
        WaitingShare s;
        s.idAd = idAd;
        s.categorie = category;
        s.pOwn = p;
        s.pColl = p;
        s.mOwn = m;
        s.mColl = m;
        return s;
    }
};

} // namespace

TEST(WaitingWorkStates, TheExportColumnTellsTheState)
{
    // A null QVariant and a typed but null int both read as waiting for export, 0 reads as put
    // aside, and any other number reads as the export that sent the work.
    EXPECT_EQ(WaitingWorkStore::exportState(QVariant()), u"A exporter"_s);
    EXPECT_EQ(WaitingWorkStore::exportState(QVariant(QMetaType::fromType<int>())), u"A exporter"_s);
    EXPECT_EQ(WaitingWorkStore::exportState(0), u"De côté"_s);
    EXPECT_EQ(WaitingWorkStore::exportState(17), u"N° 17"_s);
}

TEST(WaitingWorkStates, OnlyTotalsStrictlyAroundAHundredAreValid)
{
    struct Case {
        double total;
        bool valid;
    };
    // The cases bracket 100 from both sides: 99.995 and 100.005 pass while 99.99 and 100.01 fail,
    // so a total within half a cent of 100 is accepted; 0 fails.
    for (const Case& c : {Case{99.99, false}, Case{99.995, true}, Case{100, true}, Case{100.005, true},
                          Case{100.01, false}, Case{0, false}})
        EXPECT_EQ(WaitingShareTotals::isValid(c.total), c.valid) << c.total;

    // Each share is rounded to the cent before it is added, as the
    // declaration adds them: three thirds make 99.99, not 100.
    WaitingShare third;
    third.pOwn = 33.333;
    third.pColl = 33.333;
    third.mOwn = 33.336;
    // Traced: 33.333 rounds to 33.33 and three of them give 99.99, which isValid refuses; 33.336
    // rounds to 33.34 and three give 100.02.
    const WaitingShareTotals totals = WaitingShareTotals::of({third, third, third});
    EXPECT_NEAR(totals.pOwn, 99.99, 1e-9);
    EXPECT_NEAR(totals.mOwn, 100.02, 1e-9);
    EXPECT_NEAR(totals.mColl, 0, 1e-9) << "an empty share counts 0";
}

TEST_P(WaitingWorksTest, FiltersHideCodedSentAndAsideWorks)
{
    // Four works belong to import n and "Manuelle" to import 0, so they cover every state:
    // exportable, aside (export 0), sent (export 4), sent with a code, and entered by hand.
    const int n = importRow();
    work(u"A exporter"_s, n);
    work(u"De côté"_s, n, 0);
    work(u"Envoyée"_s, n, 4);
    work(u"Codée"_s, n, 4, u"C1"_s, u"0123456789"_s);
    work(u"Manuelle"_s, 0);

    // Only the coded work is hidden without a code; Exportable keeps just the two with no export
    // number, so an aside work (0) counts as not exportable.
    EXPECT_EQ(titles(WaitingFilter::WithoutSacemCode),
              (QStringList{u"A exporter"_s, u"De côté"_s, u"Envoyée"_s, u"Manuelle"_s}));
    EXPECT_EQ(titles(WaitingFilter::Exportable), (QStringList{u"A exporter"_s, u"Manuelle"_s}));
    EXPECT_EQ(titles(WaitingFilter::All).size(), 5);
    // Narrowing to import n drops "Manuelle", which belongs to import 0.
    EXPECT_EQ(titles(WaitingFilter::All, n).size(), 4);
    EXPECT_EQ(column(WaitingWorkStore::list(WaitingFilter::All), 8),
              (QStringList{u"A exporter"_s, u"De côté"_s, u"N° 4"_s, u"N° 4"_s, u"A exporter"_s}))
        << "the state computed by the database reads as the one computed in memory";
}

TEST_P(WaitingWorksTest, AWorkIsPutAsideAndMadeExportableAgain)
{
    const int id = work(u"La Valse"_s, 0);
    WaitingWorkStore store(db());
    EXPECT_TRUE(store.setState(id, WaitingState::Aside));
    // The first query would also give 0 for a NULL, so counting the NULL rows shows that the work
    // really holds 0.
    EXPECT_EQ(count(u"SELECT numexport FROM extoe WHERE id = ?"_s, {id}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE numexport IS NULL"_s), 0);
    EXPECT_TRUE(store.setState(id, WaitingState::Exportable));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE numexport IS NULL"_s), 1);
    // An id with no row is reported as a failure, not silently accepted.
    EXPECT_FALSE(store.setState(id + 100, WaitingState::Aside));
}

TEST_P(WaitingWorksTest, DeletingSelectedWorksTakesTheirSharesAndNothingElse)
{
    const int holder = party(u"Marchand"_s, 0);
    const int a = work(u"Un"_s, 0);
    const int b = work(u"Deux"_s, 0);
    const int c = work(u"Trois"_s, 0);
    for (int id : {a, b, c})
        share(id, holder, 0);
    // Works a and c go with their extoad rows, while the extad holder they shared stays because b
    // still uses it.
    WaitingWorkStore(db()).remove({a, c});
    EXPECT_EQ(column(u"SELECT titre FROM extoe"_s), QStringList{u"Deux"_s});
    EXPECT_EQ(column(u"SELECT idoe FROM extoad"_s), QStringList{QString::number(b)});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extad"_s), 1);
}

TEST_P(WaitingWorksTest, DuplicatesArePairsOfTheSameTitleWithOneNotSent)
{
    // Valse pairs an unsent work with a sent one and is listed; Tango is sent twice and Seule has
    // no twin, so neither appears.
    work(u"Valse"_s, 0, {}, u"V1"_s);
    work(u"Valse"_s, 0, 3, u"V2"_s);
    work(u"Tango"_s, 0, 3, u"T1"_s);
    work(u"Tango"_s, 0, 4, u"T2"_s);
    work(u"Seule"_s, 0, {}, u"S1"_s);
    EXPECT_EQ(column(WaitingWorkStore::duplicates(), 0), (QStringList{u"V1"_s, u"V2"_s}));
    // The work with no export number shows -1 in column 4.
    EXPECT_EQ(column(WaitingWorkStore::duplicates(), 4), (QStringList{u"-1"_s, u"3"_s}));
}

TEST_P(WaitingWorksTest, ANewWorkIsStoredWithItsSharesThenEdited)
{
    const int writer = party(u"Marchand"_s, 0);
    const int publisher = party(u"Éditions Roux"_s, 0, u"Publisher"_s);
    WaitingWorkStore store(db());
    WaitingWorkRecord record;
    record.setValue(u"Titre"_s, u"La Valse"_s);
    record.setValue(u"Cotage"_s, u"V001"_s);
    record.setValue(u"NumImport"_s, 0);
    QList<WaitingShare> shares{newShare(writer, u"CA"_s, 50, 50), newShare(publisher, u"E"_s, 50, 50)};
    // An empty string means the save succeeded; the record then carries its new id and each share
    // its stored row id.
    ASSERT_EQ(store.save(record, shares), QString());
    ASSERT_GT(record.id(), 0);
    EXPECT_GT(shares[0].id, 0) << "the card keeps editing the rows it stored";
    EXPECT_FALSE(record.isModified());

    QList<WaitingShare> read = store.shares(record.id());
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].nomAd, u"Éditions Roux"_s);
    EXPECT_EQ(read[0].numImport.toInt(), 0);

    // The publisher goes, the writer takes everything, a new party comes.
    const int third = party(u"Lefebvre"_s, 0);
    // Of the shares read back, the removed one has its row deleted, the kept one keeps its
    // idextoad, and the new one gets a later row, which the ORDER BY idextoad check below relies
    // on.
    read.removeAt(1);
    read[0].pOwn = 60.0;
    read.append(newShare(third, u"A"_s, 40, 40));
    record.setValue(u"Commentaires"_s, u"revue"_s);
    ASSERT_EQ(store.save(record, read), QString());
    EXPECT_EQ(column(u"SELECT idad FROM extoad WHERE idoe = ? ORDER BY idextoad"_s, {record.id()}),
              (QStringList{QString::number(writer), QString::number(third)}));
    // The kept share was updated in place, so its id from the read still finds it, now with 60.
    EXPECT_EQ(count(u"SELECT pown FROM extoad WHERE idextoad = ?"_s, {read[0].id}), 60);
    EXPECT_EQ(column(u"SELECT commentaires FROM extoe"_s), QStringList{u"revue"_s});
}

TEST_P(WaitingWorksTest, RefusedSavesWriteNothing)
{
    const int holder = party(u"Marchand"_s, 0);
    // The existing work already holds "PRIS", and the catalogue row holds the code; each case must
    // leave extoe at that single row and extoad empty.
    work(u"Autre"_s, 0, {}, u"PRIS"_s);
    db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES ('0123456789', 'Au catalogue')"_s);
    struct Case {
        const char* name;
        QString cotage;
        QString code;
        qint64 idAd;
        QString refusal;
    };
    const QList<Case> cases{
        {"share without holder", u"LIBRE"_s, {}, 0, u"Vous devez choisir au moins un ayant droit\r\nCréation annulée."_s},
        {"cotage of another work", u"PRIS"_s, {}, holder, u"Ce numero de cotage existe déjà."_s},
        {"code of a catalogue work", u"LIBRE"_s, u"0123456789"_s, holder, u"Ce code sacem existe déjà"_s},
    };
    for (const Case& c : cases) {
        WaitingWorkRecord record;
        record.setValue(u"Titre"_s, u"Nouvelle"_s);
        record.setValue(u"Cotage"_s, c.cotage);
        record.setValue(u"CodeSacem"_s, c.code);
        QList<WaitingShare> shares{newShare(c.idAd, u"CA"_s, 100, 100)};
        // The refusal text comes back verbatim, and nothing is written for any of the three
        // reasons.
        EXPECT_EQ(WaitingWorkStore(db()).save(record, shares), c.refusal) << c.name;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe"_s), 1) << c.name;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoad"_s), 0) << c.name;
    }
}

TEST_P(WaitingWorksTest, AReturnedWorkCanBeSavedAgainButNotGivenAnotherCatalogueCode)
{
    db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES ('0123456789', 'Retournée')"_s);
    db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES ('0999999999', 'Autre')"_s);
    const int id = work(u"Retournée"_s, 0, 5, u"R1"_s, u"0123456789"_s);
    WaitingWorkStore store(db());
    std::optional<WaitingWorkRecord> record = store.load(id);
    ASSERT_TRUE(record);
    QList<WaitingShare> shares = store.shares(id);
    record->setValue(u"Commentaires"_s, u"contrôlée"_s);
    // A work whose code is already in the catalogue may be saved again with that same code;
    // switching it to another catalogue code is refused and the stored code stays.
    EXPECT_EQ(store.save(*record, shares), QString());
    record->setValue(u"CodeSacem"_s, u"0999999999"_s);
    EXPECT_EQ(store.save(*record, shares), u"Ce code sacem existe déjà"_s);
    EXPECT_EQ(column(u"SELECT codesacem FROM extoe"_s), QStringList{u"0123456789"_s});
}

TEST_P(WaitingWorksTest, DuplicatingCopiesTheWorkAndItsSharesAsANewWork)
{
    const int holder = party(u"Marchand"_s, 3);
    const int subPublisher = party(u"Sous-éd"_s, 3, u"SOUSED"_s);
    const int id = work(u"La Valse"_s, 3, 7, u"V001"_s);
    share(id, holder, 3, u"CA"_s, 100, 50);
    share(id, subPublisher, 3, u"SE"_s, 0, 50);
    const int copy = WaitingWorkStore(db()).duplicate(id);
    // The copy is a new row with a larger id and a prefixed title; its cotage and export number
    // are cleared, and it keeps import 3.
    ASSERT_GT(copy, id);
    EXPECT_EQ(column(u"SELECT titre FROM extoe WHERE id = ?"_s, {copy}), QStringList{u"Copie de La Valse"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE id = ? AND cotage IS NULL AND numexport IS NULL "
                    u"AND numimport = 3"_s,
                    {copy}),
              1);
    EXPECT_EQ(column(u"SELECT categorie FROM extoad WHERE idoe = ? ORDER BY idextoad"_s, {copy}),
              (QStringList{u"CA"_s, u"SE"_s}));
    // The original's two shares are still there after the copy.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoad WHERE idoe = ?"_s, {id}), 2);
}

TEST_P(WaitingWorksTest, ChangingTheDepositorMovesOnlyTheDepositingSubPublisherShare)
{
    const int oldSub = party(u"Ancien"_s, 0, u"SOUSED"_s);
    const int newSub = party(u"Nouveau"_s, 0, u"SOUSED"_s);
    db().exec(u"UPDATE extad SET codecae = '00012345' WHERE id = ?"_s, {newSub});
    const int id = work(u"La Valse"_s, 0);
    share(id, oldSub, 0, u"SE"_s);
    share(id, oldSub, 0, u"E"_s);
    // Only the SE share is marked as depositing; the E share of the same holder is not.
    db().exec(u"UPDATE extoad SET isdeposant = TRUE WHERE categorie = 'SE'"_s);
    WaitingWorkStore(db()).changeDepositor(id, newSub);
    // DESC puts SE before E, so the SE share now points to the new holder while the E share stays
    // with the old one, and the work takes the new holder's codecae as caesoused.
    EXPECT_EQ(column(u"SELECT idad FROM extoad ORDER BY categorie DESC"_s),
              (QStringList{QString::number(newSub), QString::number(oldSub)}));
    EXPECT_EQ(column(u"SELECT caesoused FROM extoe"_s), QStringList{u"00012345"_s});
}

// Instantiates the TEST_P cases above for each engine parameter the macro provides.
LIRADO_ON_EVERY_ENGINE(WaitingWorksTest);
