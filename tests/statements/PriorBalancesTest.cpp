// Prior balances and their two distribution lines, stored, edited, deleted
// and converted from francs together, on every engine.

#include "catalogue/WorkChoices.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "statements/PriorBalanceConversion.h"
#include "statements/PriorBalances.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The two lines signed by a prior balance, as stored.
struct Lines {
    int generalCount = 0;
    int phonoCount = 0;
    QVariant dgCocv, dep, drm, dgRepart;
    QVariant phonoCocv, phono, qte, phonoRepart;
};

class PriorBalancesTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().dialect().ensureFoldFunction(db());
        for (const auto& [cocv, title] : {std::pair{u"1000000001"_s, u"Automne"_s},
                                          std::pair{u"1000000002"_s, u"Bal du samedi"_s}})
            db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {cocv, title});
    }

    Lines linesOf(int id)
    {
        Lines l;
        l.generalCount = count(u"SELECT COUNT(*) FROM repartdg WHERE signnomfic = 'ANT' AND signnumligne = ?"_s, {id});
        l.phonoCount = count(u"SELECT COUNT(*) FROM repartphono WHERE signnomfic = 'ANT' AND signnumligne = ?"_s, {id});
        QSqlQuery g = db().select(u"SELECT cocv, montantdep, montantdrm, numrepart FROM repartdg "
                                  u"WHERE signnomfic = 'ANT' AND signnumligne = ?"_s,
                                  {id});
        if (g.next()) {
            l.dgCocv = g.value(0);
            l.dep = g.value(1);
            l.drm = g.value(2);
            l.dgRepart = g.value(3);
        }
        QSqlQuery p = db().select(u"SELECT cocv, montant, qte, numrepart FROM repartphono "
                                  u"WHERE signnomfic = 'ANT' AND signnumligne = ?"_s,
                                  {id});
        if (p.next()) {
            l.phonoCocv = p.value(0);
            l.phono = p.value(1);
            l.qte = p.value(2);
            l.phonoRepart = p.value(3);
        }
        return l;
    }

    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
    // The DEP of the general-rights line alone (the phono table may be gone).
    QVariant generalDep(int id)
    {
        return db().scalar(u"SELECT montantdep FROM repartdg WHERE signnomfic = 'ANT' AND signnumligne = ?"_s, {id});
    }

    // A prior balance written as an older program left it: amounts may be empty.
    int storedInFrancs(const QVariant& dep, const QVariant& drm, const QVariant& phono)
    {
        db().exec(u"INSERT INTO anteriorites (cocv, montantdep, montantdrm, montantphono, periode, qtphono) "
                  u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                  {u"1000000001"_s, dep, drm, phono, 100, 3});
        const int id = int(db().lastInsertId(u"anteriorites"_s, u"id"_s));
        db().exec(u"INSERT INTO repartdg (cocv, montantdep, montantdrm, numrepart, signnomfic, signnumligne) "
                  u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                  {u"1000000001"_s, dep, drm, 100, u"ANT"_s, id});
        db().exec(u"INSERT INTO repartphono (cocv, montant, qte, numrepart, signnomfic, signnumligne) "
                  u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                  {u"1000000001"_s, phono, 3, 100, u"ANT"_s, id});
        return id;
    }
};

} // namespace

TEST_P(PriorBalancesTest, ANewPriorBalanceWithOnlyDepWritesBothLines)
{
    priorbalances::PriorBalance b;
    b.cocv = u"1000000001"_s;
    b.montantdep = 120.5;
    b.periode = 101;
    b.libelle = u"Ancien système"_s;
    const int id = priorbalances::save(db(), b);
    ASSERT_EQ(b.id, id);

    const Lines l = linesOf(id);
    EXPECT_EQ(l.generalCount, 1);
    EXPECT_EQ(l.dgCocv.toString(), u"1000000001"_s);
    EXPECT_DOUBLE_EQ(l.dep.toDouble(), 120.5);
    EXPECT_FALSE(l.drm.isNull()) << "a zero amount is written as zero";
    EXPECT_DOUBLE_EQ(l.drm.toDouble(), 0.0);
    EXPECT_EQ(l.dgRepart.toInt(), 101);
    ASSERT_EQ(l.phonoCount, 1) << "the phono line exists even without a phono amount";
    EXPECT_FALSE(l.phono.isNull());
    EXPECT_DOUBLE_EQ(l.phono.toDouble(), 0.0);
    EXPECT_EQ(l.qte.toInt(), 0);
    EXPECT_FALSE(l.qte.isNull());
    EXPECT_EQ(l.phonoRepart.toInt(), 101);

    const std::optional<priorbalances::PriorBalance> read = priorbalances::find(db(), id);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->libelle, u"Ancien système"_s);
    EXPECT_DOUBLE_EQ(read->montantdep, 120.5);
}

TEST_P(PriorBalancesTest, EditingTheWorkAndPeriodMovesBothLines)
{
    priorbalances::PriorBalance b;
    b.cocv = u"1000000001"_s;
    b.montantdep = 10;
    b.montantdrm = 20;
    b.montantphono = 30;
    b.qtphono = 4;
    b.periode = 101;
    const int id = priorbalances::save(db(), b);

    b.cocv = u"1000000002"_s;
    b.periode = 120;
    b.montantphono = 35;
    b.qtphono = 5;
    EXPECT_EQ(priorbalances::save(db(), b), id);

    const Lines l = linesOf(id);
    EXPECT_EQ(l.generalCount, 1) << "the line is rewritten, not appended again";
    EXPECT_EQ(l.phonoCount, 1);
    EXPECT_EQ(l.dgCocv.toString(), u"1000000002"_s);
    EXPECT_EQ(l.phonoCocv.toString(), u"1000000002"_s);
    EXPECT_EQ(l.dgRepart.toInt(), 120);
    EXPECT_EQ(l.phonoRepart.toInt(), 120);
    EXPECT_DOUBLE_EQ(l.phono.toDouble(), 35.0);
    EXPECT_EQ(l.qte.toInt(), 5);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM anteriorites"_s), 1);
}

TEST_P(PriorBalancesTest, ALineRemovedByOtherMeansIsWrittenAgain)
{
    priorbalances::PriorBalance b;
    b.cocv = u"1000000001"_s;
    b.montantphono = 7;
    const int id = priorbalances::save(db(), b);
    db().exec(u"DELETE FROM repartphono"_s);
    priorbalances::save(db(), b);
    EXPECT_EQ(linesOf(id).phonoCount, 1);
    EXPECT_DOUBLE_EQ(linesOf(id).phono.toDouble(), 7.0);
}

TEST_P(PriorBalancesTest, NothingIsHalfWrittenWhenALineCannotBeWritten)
{
    priorbalances::PriorBalance kept;
    kept.cocv = u"1000000001"_s;
    kept.montantdep = 5;
    const int keptId = priorbalances::save(db(), kept);

    // Without its phono table the database refuses the second line.
    db().exec(u"DROP TABLE repartphono"_s);
    priorbalances::PriorBalance b;
    b.cocv = u"1000000002"_s;
    b.montantdep = 50;
    EXPECT_THROW(priorbalances::save(db(), b), DatabaseError);
    EXPECT_FALSE(b.id.has_value()) << "the record learns no id that was never stored";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM anteriorites"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM repartdg WHERE cocv = ?"_s, {u"1000000002"_s}), 0);

    kept.montantdep = 6;
    EXPECT_THROW(priorbalances::save(db(), kept), DatabaseError);
    EXPECT_DOUBLE_EQ(priorbalances::find(db(), keptId)->montantdep, 5.0);
    EXPECT_DOUBLE_EQ(generalDep(keptId).toDouble(), 5.0);

    EXPECT_THROW(priorbalances::remove(db(), keptId), DatabaseError);
    EXPECT_TRUE(priorbalances::find(db(), keptId).has_value());
    EXPECT_DOUBLE_EQ(generalDep(keptId).toDouble(), 5.0) << "the general-rights line is back";
}

TEST_P(PriorBalancesTest, DeletingRemovesTheLinesOfThatPriorBalanceOnly)
{
    priorbalances::PriorBalance a;
    a.cocv = u"1000000001"_s;
    const int first = priorbalances::save(db(), a);
    priorbalances::PriorBalance b;
    b.cocv = u"1000000002"_s;
    const int second = priorbalances::save(db(), b);
    // An imported line that happens to carry the same line number.
    db().exec(u"INSERT INTO repartdg (signnomfic, signnumligne, cocv) VALUES (?, ?, ?)"_s,
              {u"F0593DG.TXT"_s, first, u"1000000001"_s});

    priorbalances::remove(db(), first);
    EXPECT_FALSE(priorbalances::find(db(), first).has_value());
    EXPECT_EQ(linesOf(first).generalCount, 0);
    EXPECT_EQ(linesOf(first).phonoCount, 0);
    EXPECT_EQ(linesOf(second).generalCount, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM repartdg WHERE signnomfic = ?"_s, {u"F0593DG.TXT"_s}), 1);

    // Its lines were removed by other means: the prior balance still goes.
    db().exec(u"DELETE FROM repartdg"_s);
    db().exec(u"DELETE FROM repartphono"_s);
    EXPECT_NO_THROW(priorbalances::remove(db(), second));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM anteriorites"_s), 0);
}

TEST_P(PriorBalancesTest, AWorkIsRequiredAndMustBeKnownUnlessAlreadyStored)
{
    priorbalances::PriorBalance b;
    EXPECT_EQ(priorbalances::refusal(db(), b), u"Choisissez l'oeuvre de cette antériorité."_s);
    b.cocv = u"9999999999"_s;
    EXPECT_EQ(priorbalances::refusal(db(), b), u"Aucune oeuvre n'a le code 9999999999."_s);
    EXPECT_EQ(priorbalances::refusal(db(), b, u"9999999999"_s), QString()) << "its work left the catalogue since";
    b.cocv = u"1000000002"_s;
    EXPECT_EQ(priorbalances::refusal(db(), b), QString());
}

TEST_P(PriorBalancesTest, TheWorkLookupFindsCodesThenTitles)
{
    db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {u"2000000001"_s, u"10 000 lieues"_s});
    const auto codes = [this](const QString& typed) {
        QStringList found;
        for (const WorkMatch& w : workchoices::matching(db(), typed))
            found << w.cocv;
        return found;
    };
    EXPECT_EQ(codes(u"1000"_s), (QStringList{u"1000000001"_s, u"1000000002"_s}));
    EXPECT_EQ(codes(u"bal"_s), QStringList{u"1000000002"_s});
    EXPECT_EQ(codes(u"10"_s), (QStringList{u"1000000001"_s, u"1000000002"_s, u"2000000001"_s}))
        << "codes first, then titles, each work once";
    EXPECT_EQ(codes(QString()), QStringList{});
    EXPECT_EQ(workchoices::matching(db(), u"1"_s, 1).size(), 1);
    EXPECT_EQ(workchoices::title(db(), u"1000000001"_s), std::optional<QString>(u"Automne"_s));
    EXPECT_FALSE(workchoices::title(db(), u"0"_s).has_value());
}

TEST_P(PriorBalancesTest, FrancsBecomeEurosOnceWithTheirLines)
{
    const int full = storedInFrancs(100.0, 1000.0, 50.0);
    const int noDrm = storedInFrancs(200.0, QVariant(QMetaType::fromType<double>()), 6.55957);
    priorbalances::PriorBalance euros;
    euros.cocv = u"1000000002"_s;
    euros.montantdep = 100;
    euros.periode = 101;
    const int alreadyEuros = priorbalances::save(db(), euros);
    // The line of the prior balance without DRM holds a DRM of its own.
    db().exec(u"UPDATE repartdg SET montantdrm = ? WHERE signnomfic = 'ANT' AND signnumligne = ?"_s, {42.0, noDrm});

    SilentProgress progress;
    EXPECT_EQ(priorbalances::convertFrancsToEuros(db(), progress), 2);

    const std::optional<priorbalances::PriorBalance> converted = priorbalances::find(db(), full);
    ASSERT_TRUE(converted.has_value());
    EXPECT_EQ(converted->periode, 101);
    EXPECT_DOUBLE_EQ(converted->montantdep, 15.25) << "100 / 6.55957 = 15.2449..., + 0.005, to the cent";
    EXPECT_DOUBLE_EQ(converted->montantdrm, 152.45);
    EXPECT_DOUBLE_EQ(converted->montantphono, 7.63);
    const Lines lines = linesOf(full);
    EXPECT_DOUBLE_EQ(lines.dep.toDouble(), 15.25);
    EXPECT_DOUBLE_EQ(lines.drm.toDouble(), 152.45);
    EXPECT_DOUBLE_EQ(lines.phono.toDouble(), 7.63);
    EXPECT_EQ(lines.dgRepart.toInt(), 100) << "the lines keep their distribution number";
    EXPECT_EQ(lines.phonoRepart.toInt(), 100);

    EXPECT_TRUE(db().scalar(u"SELECT montantdrm FROM anteriorites WHERE id = ?"_s, {noDrm}).isNull());
    EXPECT_DOUBLE_EQ(linesOf(noDrm).drm.toDouble(), 42.0) << "no DRM amount: the line's DRM is left as it is";
    EXPECT_DOUBLE_EQ(linesOf(noDrm).dep.toDouble(), 30.49);
    EXPECT_DOUBLE_EQ(linesOf(noDrm).phono.toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(priorbalances::find(db(), alreadyEuros)->montantdep, 100.0);
    EXPECT_DOUBLE_EQ(linesOf(alreadyEuros).dep.toDouble(), 100.0);

    EXPECT_EQ(priorbalances::convertFrancsToEuros(db(), progress), 0) << "a second run changes nothing";
    EXPECT_DOUBLE_EQ(priorbalances::find(db(), full)->montantdep, 15.25);
    EXPECT_DOUBLE_EQ(linesOf(full).dep.toDouble(), 15.25);
}

TEST_P(PriorBalancesTest, AConversionThatFailsConvertsNothing)
{
    const int id = storedInFrancs(100.0, 100.0, 100.0);
    storedInFrancs(300.0, 300.0, 300.0);
    db().exec(u"DROP TABLE repartphono"_s);
    SilentProgress progress;
    EXPECT_THROW(priorbalances::convertFrancsToEuros(db(), progress), DatabaseError);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM anteriorites WHERE periode = 100"_s), 2);
    EXPECT_DOUBLE_EQ(priorbalances::find(db(), id)->montantdep, 100.0);
    EXPECT_DOUBLE_EQ(generalDep(id).toDouble(), 100.0);
}

LIRADO_ON_EVERY_ENGINE(PriorBalancesTest);
