/*
 * Runs DgImport against a freshly created database on each engine: every test writes statement
 * files from Line values through RecordBuilder, runs the importer with a ScriptedPrompter holding
 * planned answers, and then checks RepartDG, RepartDGmatched, OEU, Films, FOEU, Rubriques and
 * Groupes together with the questions and errors recorded. The fixture's import helper fixes
 * today's date and copies the counters after each run, so counters always describe the last
 * import. The tests cover refusals before any write, the short and long record layouts chosen by
 * distribution number, summing of records that share a key, new works, headings and groups,
 * reimport, interruption and resumption, and the lock held by an import running elsewhere.
 */
#include "core/OperationLock.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/schema/NewDatabase.h"
#include "distributions/DgImport.h"
#include "distributions/RecordBuilder.h"
#include "support/ScratchDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One statement record, with the values that the tests vary.
struct Line {
    QString title = u"LA CHANSON"_s;
    QString ordre;
    QString cocv = u"1000000001"_s;
    QString rubrique = u"0544"_s;
    QString origine = u"0601"_s;
    QString film = u"0000000000"_s;
    QString filmTitle;
    QString codeAd = u"000123456"_s;
    QString qpDep = u"00100001"_s;
    // Amounts are digit strings with two implied decimals: the default 00001000 plus 00000550
    // gives 15.50 in the summing test, and a sign "D" makes the amount negative, so "debit then
    // credit" gives -10.00 + 3.00 = -7.00.
    QString dep = u"00001000"_s;
    QString depSign;
    QString drm = u"00000000"_s;
    QString drmSign;
    // 1200-character records only.
    QString iswc;
    QString partyName;
    QString filmProducer;
    QString rubNom;
};

// Positions are 1-based: the title at 1 starts at byte 0, so record[3] in the NUL test is the C of
// "LA CHANSON", and the film title at 57 starts at byte 56.
QByteArray recordBytes(const Line& l, int length)
{
    recordtest::RecordBuilder b(length);
    b.putText(1, l.title).putText(26, l.ordre).putText(28, l.cocv).putText(38, l.rubrique).putText(42, l.origine);
    b.putText(46, u"1"_s).putText(47, l.film).putText(57, l.filmTitle).putText(91, l.codeAd);
    b.putText(101, l.qpDep).putText(109, l.dep).putText(117, l.depSign);
    b.putText(118, u"00100001"_s).putText(126, l.drm).putText(134, l.drmSign);
    b.putText(137, u"000000000"_s);
    // Only long records get the ISWC, party name, film producer and heading name; a 172-character
    // record carries none of them.
    if (length > 172) {
        b.putText(200, l.iswc).putText(211, u"CA"_s).putText(214, l.partyName);
        b.putText(620, l.filmProducer).putText(1100, l.rubNom);
    }
    return b.bytes();
}

// Scripted interruption: "Interrompre" clicked once `after` records were read.
class StopAfter final : public Progress {
public:
    // setProgress keeps the latest count, and cancelRequested turns true once that count reaches
    // after, so StopAfter(3) expects exactly three records read.
    explicit StopAfter(qint64 after) : after_(after) {}
    void setStep(const QString&) override {}
    void setProgress(qint64 value, qint64) override { read_ = value; }
    bool cancelRequested() const override { return read_ >= after_; }

private:
    qint64 after_;
    qint64 read_ = 0;
};

class DgImportTest : public EngineTest {
protected:
    void SetUp() override
    {
        // IsSkipped is true when this engine cannot run, and then no schema is created; otherwise
        // each test starts on a newly created, empty schema.
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        SilentProgress progress;
        NewDatabase(db(), progress).create();
    }

    // Every record is followed by lineBreak; an empty lineBreak writes the records back to back. A
    // failed open only fails the expectation, and the path is still returned.
    QString writeFile(const QString& name, const QList<Line>& lines, int length,
                      const QByteArray& lineBreak = "\r\n")
    {
        const QString path = dir.path() + u"/"_s + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const Line& l : lines)
            file.write(recordBytes(l, length) + lineBreak);
        return path;
    }

    // Options are taken by value, so callers' options are untouched. The fixed date makes default
    // group names stable, a null progress falls back to a silent one, and the counters are copied
    // because the importer is gone once this returns.
    DgImport::State import(const QString& path, const QString& number, DgImport::Options options = {},
                           Progress* progress = nullptr)
    {
        options.filePath = path;
        options.distributionNumber = number;
        options.today = QDate(2026, 12, 13);
        SilentProgress silent;
        DgImport importer(db(), prompter, progress ? *progress : silent);
        const DgImport::State state = importer.run(options);
        counters = importer.counters();
        return state;
    }

    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }

    // The matched lines and the distribution lines, as a statement would read them.
    QStringList snapshot()
    {
        // One row per matched key, with its amounts to two decimals, its cumul flag and the number
        // of lines pointing to it, then the OEU count; two equal snapshots mean the same totals
        // were reached.
        QStringList rows;
        QSqlQuery q = db().select(
            u"SELECT m.COCV, m.Rubrique, m.MontantDEP, m.MontantDRM, m.Cumul, COUNT(d.id) FROM RepartDGmatched m "
            "LEFT JOIN RepartDG d ON d.DGId = m.Id GROUP BY m.COCV, m.Rubrique, m.MontantDEP, m.MontantDRM, "
            "m.Cumul ORDER BY m.COCV, m.Rubrique"_s);
        while (q.next())
            rows << u"%1 %2 %3 %4 %5 %6"_s.arg(q.value(0).toString(), q.value(1).toString())
                        .arg(q.value(2).toDouble(), 0, 'f', 2)
                        .arg(q.value(3).toDouble(), 0, 'f', 2)
                        .arg(q.value(4).toBool())
                        .arg(q.value(5).toLongLong());
        rows << u"works %1"_s.arg(count(u"SELECT COUNT(*) FROM OEU"_s));
        return rows;
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    DgImport::Counters counters;
};

TEST_P(DgImportTest, DistributionNumberOutsideRangeIsRefusedBeforeAnyWrite)
{
    const QString shortFile = writeFile(u"F500.DG"_s, {Line{}}, 172);
    const QString longFile = writeFile(u"F700.DG"_s, {Line{}}, 1200);
    // Each bad number gets a new prompter through swap, so the error list holds only this attempt,
    // and all four tables, Groupes included, must still be empty.
    for (const QString& bad : {u"499"_s, u"701"_s, u"5a0"_s, u"ABC"_s, u""_s}) {
        ScriptedPrompter fresh;
        std::swap(prompter, fresh);
        EXPECT_EQ(import(shortFile, bad), DgImport::State::NotStarted) << bad.toStdString();
        EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error), QStringList{u"Le numéro de répartition n'est pas correct"_s});
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDGmatched"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Groupes"_s), 0);
    }
    // 500 and 700 are both accepted, with a short file for 500 and a long one for 700, and both
    // lines are stored.
    EXPECT_EQ(import(shortFile, u"500"_s), DgImport::State::Finished);
    EXPECT_EQ(import(longFile, u"700"_s), DgImport::State::Finished);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG WHERE NumRepart IN (500, 700)"_s), 2);
}

TEST_P(DgImportTest, MissingOrReadOnlyFileIsReported)
{
    // A missing path and a read-only file both stop before starting, with one error each, in the
    // order tried.
    EXPECT_EQ(import(dir.path() + u"/absent.DG"_s, u"560"_s), DgImport::State::NotStarted);
    const QString readOnly = writeFile(u"F560.DG"_s, {Line{}}, 172);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(import(readOnly, u"560"_s), DgImport::State::NotStarted);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              (QStringList{u"Fichier "_s + dir.path() + u"/absent.DG introuvable"_s,
                           u"Le fichier "_s + readOnly + u" est en mode \"lecture seule\"."_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG"_s), 0);
}

TEST_P(DgImportTest, ShortRecordsBelow593AndLongRecordsWithDetailsFrom593)
{
    Line l;
    l.cocv = u"2000000001"_s;
    l.iswc = u"T1234567890"_s;
    l.partyName = u"DUPONT JEAN"_s;
    l.rubNom = u"RADIO NATIONALE"_s;
    l.film = u"0000012345"_s;
    l.filmTitle = u"LE FILM"_s;
    l.filmProducer = u"PRODUCTIONS DU NORD"_s;
    // The same record written long: under 592 only its first 172 characters are read.
    Line second = l;
    second.cocv = u"2000000002"_s;
    const QString file592 = writeFile(u"F592.DG"_s, {l}, 172);
    const QString file593 = writeFile(u"F593.DG"_s, {second}, 1200);

    // Number 592 reads the short layout and 593 the long one, so only the second work gets its
    // ISWC and party name.
    ASSERT_EQ(import(file592, u"592"_s), DgImport::State::Finished);
    ASSERT_EQ(import(file593, u"593"_s), DgImport::State::Finished);

    QSqlQuery w = db().select(u"SELECT Cocv, ISWC, repNom1, TitreSacem FROM OEU ORDER BY Cocv"_s);
    ASSERT_TRUE(w.next());
    EXPECT_TRUE(w.value(1).toString().isEmpty());
    EXPECT_TRUE(w.value(2).toString().isEmpty());
    EXPECT_EQ(w.value(3).toString(), u"LA CHANSON"_s);
    ASSERT_TRUE(w.next());
    EXPECT_EQ(w.value(1).toString(), u"T1234567890"_s);
    EXPECT_EQ(w.value(2).toString(), u"DUPONT JEAN"_s);

    // SignNomFic is the file name without its extension and SignNumLigne the record's 1-based
    // number in its file; only the long record brings a heading name.
    QSqlQuery d = db().select(u"SELECT NumRepart, RubNom, SignNomFic, SignNumLigne FROM RepartDG ORDER BY NumRepart"_s);
    ASSERT_TRUE(d.next());
    EXPECT_TRUE(d.value(1).toString().isEmpty());
    EXPECT_EQ(d.value(2).toString(), u"F592"_s);
    EXPECT_EQ(d.value(3).toInt(), 1);
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(1).toString(), u"RADIO NATIONALE"_s);

    // One film, refreshed by the long record, linked to both works.
    EXPECT_EQ(db().scalar(u"SELECT NomProd FROM Films WHERE CodeFilm = ?"_s, {u"0000012345"_s}).toString(),
              u"PRODUCTIONS DU NORD"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Films"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM FOEU WHERE CodeFilm = ?"_s, {u"0000012345"_s}), 2);
}

// A film's details follow the last record naming it, within one import as
// across imports, whether or not a later record goes back to details the
// table already holds.
TEST_P(DgImportTest, AFilmKeepsTheDetailsOfTheLastRecordNamingIt)
{
    const auto filmed = [](const QString& cocv, const QString& producer) {
        Line l;
        l.cocv = cocv;
        l.film = u"0000077777"_s;
        l.filmTitle = u"LE FILM"_s;
        l.filmProducer = producer;
        return l;
    };
    const auto producer = [this] {
        return db().scalar(u"SELECT NomProd FROM Films WHERE CodeFilm = ?"_s, {u"0000077777"_s}).toString();
    };
    // Within one file the last record wins: TROISIEME. The second file ends on TROISIEME again,
    // and the third ends on DERNIER, so the producer changes only then.
    const QString first = writeFile(u"F601A.DG"_s,
                                     {filmed(u"1000000001"_s, u"PREMIER"_s), filmed(u"1000000002"_s, u"SECOND"_s),
                                      filmed(u"1000000003"_s, u"TROISIEME"_s)},
                                     1200);
    ASSERT_EQ(import(first, u"601"_s), DgImport::State::Finished);
    EXPECT_EQ(producer(), u"TROISIEME"_s);

    const QString second = writeFile(u"F601B.DG"_s,
                                     {filmed(u"1000000001"_s, u"AUTRE"_s), filmed(u"1000000004"_s, u"TROISIEME"_s)},
                                     1200);
    ASSERT_EQ(import(second, u"601"_s), DgImport::State::Finished);
    EXPECT_EQ(producer(), u"TROISIEME"_s);

    const QString third = writeFile(u"F601C.DG"_s,
                                    {filmed(u"1000000002"_s, u"TROISIEME"_s), filmed(u"1000000005"_s, u"DERNIER"_s)},
                                    1200);
    ASSERT_EQ(import(third, u"601"_s), DgImport::State::Finished);
    EXPECT_EQ(producer(), u"DERNIER"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Films"_s), 1);
    // Works 1000000001 to 1000000005 each link once; the records that name 1000000001 and
    // 1000000002 again add no second link, which gives five.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM FOEU WHERE CodeFilm = ?"_s, {u"0000077777"_s}), 5);
}

TEST_P(DgImportTest, RecordsOfOneKeyAreSummedWithCumulAndBothLinesPointToTheSum)
{
    // a and b share COCV, heading and order, so they form one key: 10.00 + 5.50 = 15.50 and 0 +
    // 2.00 = 2.00, Cumul is set, and the matched line keeps the first record's title.
    Line a;
    Line b;
    b.title = u"AUTRE TITRE"_s;
    b.dep = u"00000550"_s;
    b.drm = u"00000200"_s;
    ASSERT_EQ(import(writeFile(u"F600.DG"_s, {a, b}, 1200), u"600"_s), DgImport::State::Finished);

    QSqlQuery m = db().select(u"SELECT Id, MontantDEP, MontantDRM, Cumul, TitreOeuvre FROM RepartDGmatched"_s);
    ASSERT_TRUE(m.next());
    EXPECT_NEAR(m.value(1).toDouble(), 15.50, 1e-9);
    EXPECT_NEAR(m.value(2).toDouble(), 2.00, 1e-9);
    EXPECT_TRUE(m.value(3).toBool());
    EXPECT_EQ(m.value(4).toString(), u"LA CHANSON"_s);
    const qint64 id = m.value(0).toLongLong();
    EXPECT_FALSE(m.next());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG WHERE DGId = ?"_s, {id}), 2);
    // Each line keeps its own amount and the title of its matched line.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG WHERE TitreOeuvre = ?"_s, {u"LA CHANSON"_s}), 2);
    EXPECT_NEAR(db().scalar(u"SELECT SUM(MontantDEP) FROM RepartDG"_s).toDouble(), 15.50, 1e-9);
}

TEST_P(DgImportTest, StoredAmountIsSummedUnlessItIsZero)
{
    struct Case {
        const char* name;
        QString firstDigits;
        QString firstSign;
        QString secondDigits;
        double sum;
        bool cumul;
    };
    // The second record is always a credit of 3.00. A zero first amount gives 3.00 without Cumul,
    // while a debit or credit first amount gives a sum with Cumul.
    const Case cases[] = {
        {"debit then credit", u"00001000"_s, u"D"_s, u"00000300"_s, -7.00, true},
        {"zero then credit", u"00000000"_s, u""_s, u"00000300"_s, 3.00, false},
        {"credit then credit", u"00000100"_s, u""_s, u"00000300"_s, 4.00, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        Line first;
        // Each case gets its own COCV, "3000000000", "3000000001"…, so the three imports under
        // number 580 never share a key.
        first.cocv = u"300000000"_s + QString::number(n);
        first.dep = c.firstDigits;
        first.depSign = c.firstSign;
        Line second = first;
        second.dep = c.secondDigits;
        second.depSign.clear();
        ASSERT_EQ(import(writeFile(u"F%1.DG"_s.arg(n), {first, second}, 172), u"580"_s), DgImport::State::Finished);
        QSqlQuery m = db().select(u"SELECT MontantDEP, Cumul FROM RepartDGmatched WHERE COCV = ?"_s, {first.cocv});
        ASSERT_TRUE(m.next()) << c.name;
        EXPECT_NEAR(m.value(0).toDouble(), c.sum, 1e-9) << c.name;
        EXPECT_EQ(m.value(1).toBool(), c.cumul) << c.name;
        ++n;
    }
}

TEST_P(DgImportTest, NewWorksFollowThePrefixRuleAndTheNoNewWorksOption)
{
    // An existing work stored as "12345678*"; the test expects 1234567890 to count as that work,
    // so no work is created for it.
    db().exec(u"INSERT INTO OEU (Cocv, TitreSacem) VALUES (?, ?)"_s, {u"12345678*"_s, u"FAMILLE"_s});
    Line known;
    known.cocv = u"1234567890"_s;
    Line unknown;
    unknown.cocv = u"5555555555"_s;
    Line unknownToo;
    unknownToo.cocv = u"5555555555"_s;
    // Same COCV as unknown but another heading: two lines for a single new work, so newWorks is 1.
    unknownToo.rubrique = u"0838"_s;
    ASSERT_EQ(import(writeFile(u"F561.DG"_s, {known, unknown, unknownToo}, 172), u"561"_s),
              DgImport::State::Finished);
    EXPECT_EQ(counters.newWorks, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU WHERE Cocv = ?"_s, {u"5555555555"_s}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU WHERE Cocv = ?"_s, {u"1234567890"_s}), 0);

    Line other;
    other.cocv = u"7777777777"_s;
    DgImport::Options noWorks;
    noWorks.noNewWorks = true;
    noWorks.groupName = u"Inexistant"_s; // no group is looked at either
    ASSERT_EQ(import(writeFile(u"F562.DG"_s, {other}, 172), u"562"_s, noWorks), DgImport::State::Finished);
    EXPECT_EQ(counters.newWorks, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU WHERE Cocv = ?"_s, {u"7777777777"_s}), 0);
    // With noNewWorks set, the unknown group is not asked about, no work is created, and the
    // distribution line is still stored.
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG WHERE COCV = ?"_s, {u"7777777777"_s}), 1);
}

TEST_P(DgImportTest, DefaultGroupGetsTheNumberAndCollectsTheNewWorks)
{
    DgImport::Options options;
    options.groupName = DgImport::defaultGroupName(QDate(2026, 12, 13));
    // The default name carries the date fixed by the helper; the group actually created also gets
    // "-563", the distribution number, and both new works join it.
    EXPECT_EQ(options.groupName, u"ImportDg_13-12-2026"_s);
    Line a;
    Line b;
    b.cocv = u"1000000002"_s;
    ASSERT_EQ(import(writeFile(u"F563.DG"_s, {a, b}, 172), u"563"_s, options), DgImport::State::Finished);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).isEmpty());
    const QVariant id = db().scalar(u"SELECT id FROM Groupes WHERE nom = ?"_s, {u"ImportDg_13-12-2026-563"_s});
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OeGroupes WHERE idgr = ?"_s, {id}), 2);
}

TEST_P(DgImportTest, UnknownGroupIsCreatedOnlyWhenTheUserAgrees)
{
    DgImport::Options options;
    options.groupName = u"Nouveautés"_s;
    const QString path = writeFile(u"F564.DG"_s, {Line{}}, 172);
    // Refusing the new group stops everything, so neither the group nor any line is written; with
    // Yes the group gets the one new work.
    prompter.planAnswer(Answer::No);
    EXPECT_EQ(import(path, u"564"_s, options), DgImport::State::NotStarted);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              QStringList{u"Le groupe Nouveautés n'existe pas, voulez vous le créer ?"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Groupes"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG"_s), 0);

    prompter.planAnswer(Answer::Yes);
    EXPECT_EQ(import(path, u"564"_s, options), DgImport::State::Finished);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OeGroupes g JOIN Groupes n ON n.id = g.idgr WHERE n.nom = ?"_s,
                    {u"Nouveautés"_s}),
              1);
}

TEST_P(DgImportTest, ReimportAsksOnceAndAddsNothing)
{
    Line a;
    Line b;
    b.cocv = u"1000000002"_s;
    // c repeats a's key, so the first import stores three lines on two matched keys.
    Line c = a;
    const QString path = writeFile(u"F565.DG"_s, {a, b, c}, 172);
    ASSERT_EQ(import(path, u"565"_s), DgImport::State::Finished);
    const QStringList before = snapshot();

    // The second run asks its one "already imported" question; Yes reads all three records again
    // but stores nothing new, so the snapshot is unchanged.
    prompter.planAnswer(Answer::Yes);
    EXPECT_EQ(import(path, u"565"_s), DgImport::State::Finished);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              QStringList{u"Il semble que ce feuillet ait déjà été importé (mais peut-être avez-vous interrompu cet "
                          "import ?).\r\nSouhaitez-vous continuer ?"_s});
    EXPECT_EQ(counters.recordsRead, 3);
    EXPECT_EQ(counters.newWorks, 0);
    EXPECT_EQ(snapshot(), before);

    // Cancel stops at the first stored record.
    prompter.planAnswer(Answer::Cancel);
    // Cancel to the same question stops after one record read, with the data left as it was.
    EXPECT_EQ(import(path, u"565"_s), DgImport::State::Interrupted);
    EXPECT_EQ(counters.recordsRead, 1);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(DgImportTest, MissingHeadingIsAddedOnceWithItsName)
{
    // Precondition: neither code exists yet, since the counts below assume they are added here.
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM Rubriques WHERE scode IN ('9998', '9999')"_s), 0);
    const qint64 headings = count(u"SELECT COUNT(*) FROM Rubriques"_s);
    Line a;
    a.rubrique = u"9999"_s;
    a.rubNom = u"NOUVELLE RUBRIQUE"_s;
    Line b = a;
    b.cocv = u"1000000002"_s;
    Line known; // 0544 is known, or is added the first time only
    ASSERT_EQ(import(writeFile(u"F600.DG"_s, {a, b, known}, 1200), u"600"_s), DgImport::State::Finished);
    // 0544 may be added by this first import as well, so the total is checked against the counter
    // rather than a fixed number.
    const int addedFirst = counters.headingsAdded;
    EXPECT_EQ(db().scalar(u"SELECT nom FROM Rubriques WHERE scode = ?"_s, {u"9999"_s}).toString(),
              u"NOUVELLE RUBRIQUE"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Rubriques WHERE scode = ?"_s, {u"9999"_s}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Rubriques"_s), headings + addedFirst);

    // A short record has no heading name: the code stands for it.
    Line shortOne;
    shortOne.rubrique = u"9998"_s;
    // The short record adds 9998 under its own code as name; a's 9999 already exists, so only one
    // heading is added.
    ASSERT_EQ(import(writeFile(u"F566.DG"_s, {shortOne, a}, 172), u"566"_s), DgImport::State::Finished);
    EXPECT_EQ(counters.headingsAdded, 1);
    EXPECT_EQ(db().scalar(u"SELECT nom FROM Rubriques WHERE scode = ?"_s, {u"9998"_s}).toString(), u"9998"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Rubriques WHERE scode = ?"_s, {u"9999"_s}), 1);
}

TEST_P(DgImportTest, InterruptedImportKeepsWhatItDidAndResumesToTheCleanTotals)
{
    QList<Line> lines;
    // Seven records on three keys, i % 3 giving COCV 4000000000 to 4000000002; amounts are 100 ×
    // (i + 1) cents, so i = 0 is 1.00, and i = 4 is a 5.00 debit.
    for (int i = 0; i < 7; ++i) {
        Line l;
        l.cocv = u"400000000"_s + QString::number(i % 3);
        l.dep = u"%1"_s.arg(100 * (i + 1), 8, 10, QChar(u'0'));
        l.depSign = i == 4 ? u"D"_s : QString();
        lines << l;
    }
    const QString path = writeFile(u"F570.DG"_s, lines, 172);

    StopAfter stop(3);
    EXPECT_EQ(import(path, u"570"_s, {}, &stop), DgImport::State::Interrupted);
    EXPECT_EQ(DgImport::stateText(DgImport::State::Interrupted), u"Import interrompu"_s);
    EXPECT_EQ(counters.recordsRead, 3);
    // Committed: another connection sees exactly the three lines.
    {
        // A second connection sees only committed rows, so the three lines read before the stop
        // were committed, numbered up to 3.
        const std::unique_ptr<Database> other = scratch->reopen();
        EXPECT_EQ(other->scalar(u"SELECT COUNT(*) FROM RepartDG"_s).toLongLong(), 3);
        EXPECT_EQ(other->scalar(u"SELECT MAX(SignNumLigne) FROM RepartDG"_s).toLongLong(), 3);
    }

    // Resuming answers Yes to the reimport question; the result must equal a clean import of the
    // whole file from emptied tables, with seven lines and nothing counted twice.
    prompter.planAnswer(Answer::Yes);
    EXPECT_EQ(import(path, u"570"_s), DgImport::State::Finished);
    EXPECT_EQ(DgImport::stateText(DgImport::State::Finished), u"Import terminé"_s);
    const QStringList resumed = snapshot();

    db().exec(u"DELETE FROM RepartDG"_s);
    db().exec(u"DELETE FROM RepartDGmatched"_s);
    db().exec(u"DELETE FROM OEU"_s);
    ASSERT_EQ(import(path, u"570"_s), DgImport::State::Finished);
    EXPECT_EQ(snapshot(), resumed);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG"_s), 7);
}

TEST_P(DgImportTest, LargeFileCommitsInBatchesAndStopsCleanlyBetweenThem)
{
    QList<Line> lines;
    // COCV is "5" plus i % 40 on nine digits (i = 41 gives "5000000001"), and order switches every
    // 40 records, so there are 40 works × 2 orders = 80 matched keys and 1100 × 10.00 = 11000.00.
    for (int i = 0; i < 1100; ++i) {
        Line l;
        l.cocv = u"5%1"_s.arg(i % 40, 9, 10, QChar(u'0'));
        l.ordre = QString::number((i / 40) % 2);
        lines << l;
    }
    // Only "\n" ends each line here, and the import reads the file all the same.
    const QString path = writeFile(u"F590.DG"_s, lines, 172, "\n");
    StopAfter stop(750);
    // Stopped after 750 records, another connection sees exactly 750 lines; resuming with Yes
    // completes the other 350.
    EXPECT_EQ(import(path, u"590"_s, {}, &stop), DgImport::State::Interrupted);
    {
        const std::unique_ptr<Database> other = scratch->reopen();
        EXPECT_EQ(other->scalar(u"SELECT COUNT(*) FROM RepartDG"_s).toLongLong(), 750);
    }
    prompter.planAnswer(Answer::Yes);
    EXPECT_EQ(import(path, u"590"_s), DgImport::State::Finished);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG"_s), 1100);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDGmatched"_s), 80);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU"_s), 40);
    EXPECT_NEAR(db().scalar(u"SELECT SUM(MontantDEP) FROM RepartDGmatched"_s).toDouble(), 11000.0, 1e-6);
}

// A part of a record that the database refuses (here the film link) leaves
// the rest of its record, the work it created included, counted once; a
// refused sum, the record's one mandatory write, stops the import with the
// records before it kept and nothing of its own.
TEST_P(DgImportTest, ARefusedPartLeavesItsRecordAndARefusedSumStopsCleanly)
{
    // Without FOEU, linking a work to its film fails while the rest of the record is still
    // written.
    db().exec(u"DROP TABLE FOEU"_s);
    Line filmed;
    filmed.cocv = u"1000000002"_s;
    filmed.film = u"1234567890"_s;
    filmed.filmTitle = u"LES VOISINS"_s;
    filmed.rubrique = u"9901"_s; // unknown heading, added by this record
    Line third;
    third.cocv = u"1000000003"_s;
    Line sameWork; // the work the film record created, named again
    sameWork.cocv = filmed.cocv;
    // Line{} is 1000000001, filmed and sameWork share 1000000002 under different headings, and
    // third is 1000000003: four keys and three new works, and the film's work joins the group
    // once.
    const QString linked = writeFile(u"F580A"_s, {Line{}, filmed, third, sameWork}, 172);
    DgImport::Options grouped;
    grouped.groupName = DgImport::defaultGroupName(QDate(2026, 12, 13));
    EXPECT_EQ(import(linked, u"580"_s, grouped), DgImport::State::Finished)
        << qPrintable(prompter.allTexts().join(u"\n"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG"_s), 4);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDGmatched"_s), 4);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Films WHERE CodeFilm = ?"_s, {filmed.film}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU WHERE Cocv = ?"_s, {filmed.cocv}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OeGroupes WHERE cocv = ?"_s, {filmed.cocv}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Rubriques WHERE scode = ?"_s, {filmed.rubrique}), 1);
    EXPECT_EQ(counters.newWorks, 3);
    EXPECT_EQ(counters.headingsAdded, 1);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty());

    // A trigger that refuses the matched row of 2000000002, written as RAISE(ABORT) on SQLite and
    // as a PL/pgSQL trigger function on PostgreSQL.
    if (db().engine() == SqlEngine::Sqlite) {
        db().exec(u"CREATE TRIGGER refus BEFORE INSERT ON RepartDGmatched WHEN NEW.COCV = '2000000002' "
                  "BEGIN SELECT RAISE(ABORT, 'somme refusée'); END"_s);
    } else {
        db().exec(u"CREATE FUNCTION refus() RETURNS trigger AS $$ BEGIN IF NEW.cocv = '2000000002' THEN "
                  "RAISE EXCEPTION 'somme refusée'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"_s);
        db().exec(u"CREATE TRIGGER refus BEFORE INSERT ON RepartDGmatched FOR EACH ROW EXECUTE FUNCTION refus()"_s);
    }
    Line kept;
    kept.cocv = u"2000000001"_s;
    Line refused;
    refused.cocv = u"2000000002"_s;
    Line after;
    after.cocv = u"2000000003"_s;
    const QString summed = writeFile(u"F581A"_s, {kept, refused, after}, 172);
    // The refused sum interrupts the import: the first record stays, the refused and following
    // records leave no line, sum or work, and the one error carries the trigger's message.
    EXPECT_EQ(import(summed, u"581"_s), DgImport::State::Interrupted);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG WHERE NumRepart = 581"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG WHERE COCV = ?"_s, {kept.cocv}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDGmatched WHERE COCV IN (?, ?)"_s, {refused.cocv, after.cocv}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU WHERE Cocv IN (?, ?)"_s, {refused.cocv, after.cocv}), 0);
    const QStringList errors = prompter.texts(ScriptedPrompter::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(u"somme refusée"_s)) << qPrintable(errors.first());
}

TEST_P(DgImportTest, LinesOfAnotherLengthAskBeforeImporting)
{
    // Number 580 expects short records, so 1200-character lines raise a question naming that
    // length, and Cancel writes nothing.
    const QString longFile = writeFile(u"F580.DG"_s, {Line{}, Line{}}, 1200);
    prompter.planAnswer(Answer::Cancel);
    EXPECT_EQ(import(longFile, u"580"_s), DgImport::State::NotStarted);
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).size(), 1);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).first().contains(u"1200"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDGmatched"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU"_s), 0);

    // Lines of the right length, or no line breaks at all, go through without a question.
    ScriptedPrompter fresh;
    std::swap(prompter, fresh);
    EXPECT_EQ(import(writeFile(u"F581.DG"_s, {Line{}}, 172), u"581"_s), DgImport::State::Finished);
    // An empty line break writes two records with no separator, and they are still read as two
    // records without a question, which makes three lines in all.
    EXPECT_EQ(import(writeFile(u"F582.DG"_s, {Line{}, Line{}}, 172, QByteArray()), u"582"_s),
              DgImport::State::Finished);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG"_s), 3);
}

// A file that cannot be a statement stops before anything is written, each
// with a message of its own: no line, no sum, no work, and no group either.
TEST_P(DgImportTest, FilesThatHoldNoStatementAreRefusedBeforeAnyWrite)
{
    // Writes the bytes exactly as given, with no record layout or line breaks added.
    const auto raw = [this](const QString& name, const QByteArray& bytes) {
        const QString path = dir.path() + u"/"_s + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // A folder bearing a statement file's name.
    QDir(dir.path()).mkdir(u"F600.DG"_s);
    // One line of 10 × 1024 × 1024 = 10485760 characters, which the question must quote as the
    // line length.
    const QByteArray xLine = QByteArray(10 * 1024 * 1024, 'x') + "\r\n";
    struct Case {
        QString path;
        QString message; // the start of the one error shown; empty: a question, answered "Annuler"
    };
    // 600 spaces are fewer than a long record holds, which numbers from 593 on use.
    const QList<Case> cases{
        {dir.path() + u"/F600.DG"_s, u"Le chemin "_s + dir.path() + u"/F600.DG est un dossier"_s},
        {raw(u"EMPTY.DG"_s, {}), u"Le fichier "_s + dir.path() + u"/EMPTY.DG ne contient aucun enregistrement."_s},
        {raw(u"BREAKS.DG"_s, "\r\n\r\n"), u"Le fichier "_s + dir.path() + u"/BREAKS.DG ne contient aucun enregistrement."_s},
        {raw(u"HALF.DG"_s, QByteArray(600, ' ')), u"Le fichier "_s + dir.path() + u"/HALF.DG ne contient aucun enregistrement complet."_s},
        {raw(u"NUL.DG"_s, QByteArray(12000, '\0')), u"Le fichier "_s + dir.path() + u"/NUL.DG n'est pas un feuillet"_s},
        {raw(u"NULLINES.DG"_s, QByteArray(QByteArray(1200, '\0') + "\r\n").repeated(3)),
         u"Le fichier "_s + dir.path() + u"/NULLINES.DG n'est pas un feuillet"_s},
        {raw(u"XLINE.DG"_s, xLine), QString()},
        {raw(u"XNOBREAK.DG"_s, xLine.chopped(2)), QString()},
    };
    DgImport::Options grouped;
    grouped.groupName = DgImport::defaultGroupName(QDate(2026, 12, 13));
    // The default group option is set so that a group created too early would show up in Groupes;
    // each case starts with a new prompter.
    for (const Case& c : cases) {
        ScriptedPrompter fresh;
        std::swap(prompter, fresh);
        EXPECT_EQ(import(c.path, u"600"_s, grouped), DgImport::State::NotStarted) << qPrintable(c.path);
        const QStringList errors = prompter.texts(ScriptedPrompter::Kind::Error);
        const QStringList questions = prompter.texts(ScriptedPrompter::Kind::Ask);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
            ASSERT_EQ(questions.size(), 1) << qPrintable(c.path);
            EXPECT_TRUE(questions.first().contains(u" ont 10485760 caractères"_s)) << qPrintable(questions.first());
        } else {
            EXPECT_TRUE(questions.isEmpty()) << qPrintable(questions.join(u'\n'));
            ASSERT_EQ(errors.size(), 1) << qPrintable(c.path);
            EXPECT_TRUE(errors.first().startsWith(c.message)) << qPrintable(errors.first());
        }
        for (const QString& table : {u"RepartDG"_s, u"RepartDGmatched"_s, u"OEU"_s, u"Groupes"_s, u"Films"_s})
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + table), 0) << qPrintable(table + u" " + c.path);
    }
}

TEST_P(DgImportTest, AFileThatCannotBeOpenedIsAnError)
{
    const QString path = writeFile(u"F560.DG"_s, {Line{}}, 172);
    // Write permission only, so reading must fail, unless this user reads every file anyway, in
    // which case the test is skipped.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files whatever their permissions (root)";
    EXPECT_EQ(import(path, u"560"_s), DgImport::State::NotStarted);
    const QStringList errors = prompter.texts(ScriptedPrompter::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(u"Le fichier "_s + path + u" ne peut pas être lu."_s))
        << qPrintable(errors.first());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG"_s), 0);
}

// The records before a damaged one are kept, and the end says what was lost.
TEST_P(DgImportTest, ATruncatedOrDamagedRecordIsReportedAndNothingOfItIsWritten)
{
    Line a;
    Line b;
    b.cocv = u"1000000002"_s;
    const QString truncated = writeFile(u"F580.DG"_s, {a, b}, 172);
    {
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // 100 bytes of a third record with no line break: the note names record 3 and its 100 of
        // 172 characters, and the run still finishes with two lines.
        file.write(recordBytes(Line{}, 172).left(100));
    }
    DgImport::Options options;
    options.filePath = truncated;
    options.distributionNumber = u"580"_s;
    SilentProgress progress;
    // Built directly rather than through import, because note() is read from the importer after
    // the run.
    DgImport importer(db(), prompter, progress);
    EXPECT_EQ(importer.run(options), DgImport::State::Finished);
    EXPECT_EQ(importer.note(),
              u"Le dernier enregistrement du fichier (n° 3) est incomplet : 100 caractères au lieu de 172. "
              "Il n'a pas été importé."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG"_s), 2);

    // A record of control characters in the middle of a file is not a
    // statement record: the import stops before it.
    const QString damaged = dir.path() + u"/F581.DG"_s;
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        Line c;
        c.cocv = u"1000000003"_s;
        file.write(recordBytes(c, 172) + "\r\n");
        QByteArray bad = recordBytes(Line{}, 172);
        // Byte 30 from 0 is 1-based position 31, inside COCV at positions 28 to 37.
        bad[30] = '\x01'; // inside the work code
        file.write(bad + "\r\n");
        file.write(recordBytes(Line{}, 172) + "\r\n");
    }
    // The import stops before record 2, so only record 1 is stored under 581 and the valid third
    // record is never read.
    EXPECT_EQ(import(damaged, u"581"_s), DgImport::State::Interrupted);
    const QStringList errors = prompter.texts(ScriptedPrompter::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first(), u"L'enregistrement n° 2 n'est pas un enregistrement de feuillet : l'import s'arrête "
                              "avant lui.\nCaractères de contrôle dans les champs clés : COCV."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG WHERE NumRepart = 581"_s), 1);
}

// A NUL byte in a text is stored as a space on both engines: the server
// refuses it, and the embedded engine would cut the text there.
TEST_P(DgImportTest, NulBytesInTextsBecomeSpaces)
{
    QByteArray record = recordBytes(Line{}, 172);
    record[3] = '\0';                          // in the title: "LA \0HANSON"
    record.replace(56, 3, QByteArray(3, '\0')); // the start of the film title
    const QString path = dir.path() + u"/F580.DG"_s;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(record + "\r\n");
    }
    ASSERT_EQ(import(path, u"580"_s), DgImport::State::Finished) << qPrintable(prompter.allTexts().join(u'\n'));
    // Two spaces: the one already there plus the NUL that replaced the C.
    EXPECT_EQ(db().scalar(u"SELECT TitreOeuvre FROM RepartDG"_s).toString(), u"LA  HANSON"_s);
    EXPECT_EQ(db().scalar(u"SELECT TitreSacem FROM OEU"_s).toString(), u"LA  HANSON"_s);
    // COALESCE turns a NULL film title into an empty string, so an empty and a NULL title both
    // pass.
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(TitreFilm, '') FROM RepartDG"_s).toString(), QString());
}

// What the window does while another workstation imports into the database:
// the user is told who imports and asked whether to wait; giving up writes
// nothing, waiting imports once the other import is over.
TEST_P(DgImportTest, AnImportRunningElsewhereIsNamedAndWaitedForOnRequest)
{
    // A second connection holds the import lock, so this connection cannot take it.
    const std::unique_ptr<Database> other = scratch->reopen();
    std::unique_ptr<OperationLock> elsewhere = OperationLock::tryTake(*other, importbatch::importLockName());
    ASSERT_TRUE(elsewhere);
    EXPECT_FALSE(OperationLock::tryTake(db(), importbatch::importLockName()));

    const QString path = writeFile(u"F580.DG"_s, {Line{}}, 172);
    DgImport::Options grouped;
    grouped.groupName = DgImport::defaultGroupName(QDate(2026, 12, 13));
    // Declining to wait writes nothing, not even the default group, and the single question names
    // who holds the lock.
    prompter.planAnswer(Answer::No);
    EXPECT_EQ(import(path, u"580"_s, grouped), DgImport::State::NotStarted);
    const QStringList questions = prompter.texts(ScriptedPrompter::Kind::Ask);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().startsWith(u"Un import de feuillet est déjà en cours sur cette base ("_s))
        << qPrintable(questions.first());
    // Who: the program and the workstation (the server), or the process (the
    // lock file beside the embedded database).
    EXPECT_TRUE(questions.first().contains(GetParam() == SqlEngine::Postgres
                                               ? u"lirado_core_tests@"_s
                                               : u"processus "_s + QString::number(QCoreApplication::applicationPid())))
        << qPrintable(questions.first());
    EXPECT_TRUE(questions.first().endsWith(u"\r\nAttendre qu'il se termine pour lancer celui-ci ?"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Groupes"_s), 0);

    // The other import ends while this one waits.
    class EndsElsewhere final : public Progress {
    public:
        explicit EndsElsewhere(std::unique_ptr<OperationLock>& lock) : lock_(lock) {}
        void setStep(const QString&) override {}
        // On the fifth call the other import's lock is released, as if that import ended while
        // this one waits; the run must therefore call keepAlive at least five times.
        void keepAlive() override
        {
            if (++calls_ == 5)
                lock_.reset();
        }
        int calls_ = 0;

    private:
        std::unique_ptr<OperationLock>& lock_;
    } endsElsewhere(elsewhere);
    prompter.planAnswer(Answer::Yes);
    EXPECT_EQ(import(path, u"580"_s, grouped, &endsElsewhere), DgImport::State::Finished);
    EXPECT_GE(endsElsewhere.calls_, 5);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartDG"_s), 1);
    // Over, the import leaves the lock to the next one.
    EXPECT_TRUE(OperationLock::tryTake(*other, importbatch::importLockName()));
}

} // namespace

// Instantiates the parameterised suite, and GetParam() in the tests gives the SqlEngine in use.
LIRADO_ON_EVERY_ENGINE(DgImportTest);
