/*
 * Checks the phono statement import on each database engine. Each test builds fixed-width records
 * from a Line of defaults, writes them to a temporary file and runs PhonoImport through the import
 * helper. It then checks the stored rows, the counters and the messages that reached the scripted
 * prompter. The helper sets the path, the distribution number and a fixed date, and copies the
 * counters after the run, so they describe only the last import. Answers are planned on the
 * fixture's prompter before a run that asks, and a fresh prompter is swapped in wherever earlier
 * messages must not be counted.
 */
#include "core/Progress.h"
#include "core/Prompter.h"
#include "distributions/PhonoImport.h"
#include "distributions/RecordBuilder.h"
#include "support/CurrentDatabaseTest.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One phono record, with the values that the tests vary.
struct Line {
    QString cocv = u"1000000001"_s;
    QString title = u"LA CHANSON"_s;
    QString reference = u"ABC1234567XY"_s;
    QString rubrique = u"501"_s;
    QString qte = u"00000010"_s;
    QString licence = u"012345"_s;
    QString qp = u"000100003"_s;
    QString montant = u"000001000"_s;
    // Empty by default; "D" makes the record a debit, so a montant of "000001000" is stored as
    // -10.00 rather than 10.00.
    QString sign;
    // "1" is read back as Remboursement true and "2" as false (see the short and long records
    // test).
    QString refund = u"1"_s;
    QString genre = u"VAR"_s;
    // 1200-character records only.
    QString iswc;
    QString partyName;
    QString isrc;
    QString discCode;
    QString ean;
    QString producer;
    QString label;
    QString discTitle;
    QString rubNom;
};

// Lays each value at its fixed column in a record of `length` characters. The details from column
// 200 on are written only when length exceeds 170, so a 170-character record carries none of them,
// whatever the Line holds.
QByteArray recordBytes(const Line& l, int length)
{
    recordtest::RecordBuilder b(length);
    b.putText(1, u"SDR"_s).putText(4, u"000123456"_s).putText(13, u"PROMAR"_s).putText(19, l.cocv);
    b.putText(29, u"FR"_s).putText(31, l.qte).putText(39, l.licence).putText(45, l.qp);
    b.putText(54, l.montant).putText(63, l.sign).putText(64, l.title).putText(89, l.reference);
    b.putText(107, l.genre).putText(110, u"E"_s).putText(111, l.rubrique).putText(114, u"000002000"_s);
    // Constant fields that tests read back: "000002000" at 114 gives MontantOeuvre 20.00, "2" at
    // 158 gives Perception 2, "3" at 161 gives TypeRepart 3 and "0580" at 162 gives RepartOrigine
    // 580.
    b.putText(124, u"000654321"_s).putText(133, u"EDITIONS ORIGINE"_s).putText(158, u"2"_s);
    b.putText(159, l.refund).putText(161, u"3"_s).putText(162, u"0580"_s).putText(166, u"P01"_s);
    b.putText(169, u"G1"_s);
    if (length > 170) {
        b.putText(200, l.iswc).putText(211, u"CA"_s).putText(214, l.partyName);
        b.putText(400, l.isrc).putText(412, l.discCode).putText(420, l.ean).putText(433, l.producer);
        b.putText(473, l.label).putText(513, l.discTitle).putText(1100, l.rubNom);
    }
    return b.bytes();
}

// Scripted interruption: "Interrompre" clicked once `after` records were read.
class StopAfter final : public Progress {
public:
    // cancelRequested turns true as soon as the last reported progress reaches `after`. A run
    // stopped this way is expected to keep exactly `after` records (750 in the interrupted import
    // test).
    explicit StopAfter(qint64 after) : after_(after) {}
    void setStep(const QString&) override {}
    void setProgress(qint64 value, qint64) override { read_ = value; }
    bool cancelRequested() const override { return read_ >= after_; }

private:
    qint64 after_;
    qint64 read_ = 0;
};

class PhonoImportTest : public CurrentDatabaseTest {
protected:
    // Writes every record followed by lineBreak. An empty lineBreak leaves the records as one
    // unbroken run of bytes, which the length test expects to import without a question.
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

    // Takes options by value, so the caller's copy keeps its groupName and flags while the path,
    // number and date are overwritten here. Messages pile up on the fixture's prompter across
    // every run of a test.
    PhonoImport::State import(const QString& path, const QString& number, PhonoImport::Options options = {},
                              Progress* progress = nullptr)
    {
        options.filePath = path;
        options.distributionNumber = number;
        options.today = QDate(2026, 12, 13);
        SilentProgress silent;
        // The fallback progress lives on this stack frame and outlives the run, which returns
        // before the frame ends.
        PhonoImport importer(db(), prompter, progress ? *progress : silent);
        const PhonoImport::State state = importer.run(options);
        // Copied after each run, so a test that imports twice sees only the second run's counts.
        counters = importer.counters();
        return state;
    }

    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }

    // Every table the import writes, as the statements and the disc windows read them.
    QStringList snapshot()
    {
        // Montant is printed with two decimals, so two runs that store the same cents compare
        // equal even if the stored doubles differ in their last bits. Lines are ordered by file
        // name and line number, so snapshots taken after different runs can be compared as lists.
        QStringList rows;
        QSqlQuery q = db().select(u"SELECT SignNomFic, SignNumLigne, Cocv, Montant, RefPrefixe, RefSuffixe "
                                  "FROM RepartPhono ORDER BY SignNomFic, SignNumLigne"_s);
        while (q.next())
            rows << u"%1 %2 %3 %4 %5/%6"_s.arg(q.value(0).toString())
                        .arg(q.value(1).toLongLong())
                        .arg(q.value(2).toString())
                        .arg(q.value(3).toDouble(), 0, 'f', 2)
                        .arg(q.value(4).toString(), q.value(5).toString());
        QSqlQuery d = db().select(u"SELECT RefPrefixe, RefSuffixe, Cocv, NbOccurences FROM DOEU "
                                  "ORDER BY RefPrefixe, RefSuffixe, Cocv"_s);
        while (d.next())
            rows << u"doeu %1/%2 %3 %4"_s.arg(d.value(0).toString(), d.value(1).toString(), d.value(2).toString())
                        .arg(d.value(3).toInt());
        rows << u"works %1"_s.arg(count(u"SELECT COUNT(*) FROM OEU"_s));
        rows << u"discs %1"_s.arg(count(u"SELECT COUNT(*) FROM Disques"_s));
        rows << u"headings %1"_s.arg(count(u"SELECT COUNT(*) FROM Rubriques"_s));
        return rows;
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    PhonoImport::Counters counters;
};

// Numbers below 500, above 700, not all digits, or empty must be refused before anything is
// written. 500 and 700 are then accepted, so both bounds are inclusive.
TEST_P(PhonoImportTest, DistributionNumberOutsideRangeIsRefusedBeforeAnyWrite)
{
    const QString shortFile = writeFile(u"F500.PHO"_s, {Line{}}, 170);
    const QString longFile = writeFile(u"F700.PHO"_s, {Line{}}, 1200);
    PhonoImport::Options withGroup;
    withGroup.groupName = PhonoImport::defaultGroupName(QDate(2026, 12, 13));
    for (const QString& bad : {u"499"_s, u"701"_s, u"5a0"_s, u"ABC"_s, u""_s}) {
        ScriptedPrompter fresh;
        // A fresh prompter for each bad number, so that each run is checked for exactly its one
        // error message.
        std::swap(prompter, fresh);
        EXPECT_EQ(import(shortFile, bad, withGroup), PhonoImport::State::NotStarted) << bad.toStdString();
        EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
                  QStringList{u"Le numéro de répartition n'est pas correct"_s});
        for (const QString& table : {u"RepartPhono"_s, u"OEU"_s, u"Disques"_s, u"DOEU"_s, u"Groupes"_s})
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + table), 0) << table.toStdString();
    }
    EXPECT_EQ(import(shortFile, u"500"_s), PhonoImport::State::Finished);
    EXPECT_EQ(import(longFile, u"700"_s), PhonoImport::State::Finished);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartPhono WHERE NumRepart IN (500, 700)"_s), 2);
}

TEST_P(PhonoImportTest, MissingOrReadOnlyFileIsReported)
{
    EXPECT_EQ(import(dir.path() + u"/absent.PHO"_s, u"560"_s), PhonoImport::State::NotStarted);
    const QString readOnly = writeFile(u"F560.PHO"_s, {Line{}}, 170);
    // Only read permissions are left, so the import must report the file as read-only and not
    // begin.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(import(readOnly, u"560"_s), PhonoImport::State::NotStarted);
    // Both errors in the order of the two runs: the missing file first, then the read-only one.
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              (QStringList{u"Fichier "_s + dir.path() + u"/absent.PHO introuvable"_s,
                           u"Le fichier "_s + readOnly + u" est en mode \"lecture seule\"."_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartPhono"_s), 0);
}

TEST_P(PhonoImportTest, ShortRecordsBelow593AndLongRecordsWithDetailsFrom593)
{
    Line l;
    l.sign = u"D"_s;
    l.refund = u"2"_s;
    l.iswc = u"T1234567890"_s;
    l.partyName = u"DUPONT JEAN"_s;
    l.isrc = u"FRZ031200001"_s;
    l.discCode = u"12345678"_s;
    l.ean = u"3123456789012"_s;
    l.producer = u"PRODUCTIONS DU SUD"_s;
    l.label = u"ÉTIQUETTE BLEUE"_s;
    l.discTitle = u"LE DISQUE"_s;
    l.rubNom = u"PHONO NATIONAL"_s;
    // The same record written long: under 592 only its first 170 characters are read.
    Line second = l;
    second.cocv = u"1000000002"_s;
    second.reference = u"DEF9876543ZZ"_s;
    second.refund = u"1"_s;
    ASSERT_EQ(import(writeFile(u"F592.PHO"_s, {l}, 170), u"592"_s), PhonoImport::State::Finished);
    ASSERT_EQ(import(writeFile(u"F593.PHO"_s, {second}, 1200), u"593"_s), PhonoImport::State::Finished);

    QSqlQuery r = db().select(
        u"SELECT NumRepart, Cocv, RefPrefixe, RefSuffixe, Qte, Licence, QP, Montant, MontantOeuvre, Remboursement, "
        "Producteur, Marque, Perception, TypeRepart, RepartOrigine, RubNom, SignNomFic, SignNumLigne "
        "FROM RepartPhono ORDER BY NumRepart"_s);
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(1).toString(), u"1000000001"_s);
    // The reference "ABC1234567XY" is split into a 10-character prefix "ABC1234567" and the rest,
    // "XY", as suffix.
    EXPECT_EQ(r.value(2).toString(), u"ABC1234567"_s);
    EXPECT_EQ(r.value(3).toString(), u"XY"_s);
    EXPECT_EQ(r.value(4).toInt(), 10);
    // Licence "012345" is read with four decimals, 1.2345, and QP "000100003" is expected as
    // 100/3.
    EXPECT_NEAR(r.value(5).toDouble(), 1.2345, 1e-9);
    EXPECT_NEAR(r.value(6).toDouble(), 100.0 / 3.0, 1e-9);
    // Montant "000001000" is read with two decimals as 10.00; the "D" sign makes it negative.
    EXPECT_NEAR(r.value(7).toDouble(), -10.00, 1e-9);
    EXPECT_NEAR(r.value(8).toDouble(), 20.00, 1e-9);
    EXPECT_FALSE(r.value(9).toBool());
    // "PROMAR" at column 13 is split into a producer "PRO" and a label "MAR".
    EXPECT_EQ(r.value(10).toString(), u"PRO"_s);
    EXPECT_EQ(r.value(11).toString(), u"MAR"_s);
    EXPECT_EQ(r.value(12).toInt(), 2);
    EXPECT_EQ(r.value(13).toInt(), 3);
    EXPECT_EQ(r.value(14).toInt(), 580);
    EXPECT_TRUE(r.value(15).toString().isEmpty());
    // The signature is the file name without its extension plus the record's line number, counted
    // from 1.
    EXPECT_EQ(r.value(16).toString(), u"F592"_s);
    EXPECT_EQ(r.value(17).toLongLong(), 1);
    ASSERT_TRUE(r.next());
    EXPECT_TRUE(r.value(9).toBool());
    EXPECT_EQ(r.value(15).toString(), u"PHONO NATIONAL"_s);
    EXPECT_EQ(r.value(16).toString(), u"F593"_s);

    QSqlQuery w = db().select(u"SELECT Cocv, ISWC, repNom1, TitreSacem, TitreLong, Genre FROM OEU ORDER BY Cocv"_s);
    ASSERT_TRUE(w.next());
    // The short record's work has no ISWC nor party name, and its long title repeats the title.
    EXPECT_TRUE(w.value(1).toString().isEmpty());
    EXPECT_TRUE(w.value(2).toString().isEmpty());
    EXPECT_EQ(w.value(3).toString(), u"LA CHANSON"_s);
    EXPECT_EQ(w.value(4).toString(), u"LA CHANSON"_s);
    EXPECT_EQ(w.value(5).toString(), u"VAR"_s);
    ASSERT_TRUE(w.next());
    EXPECT_EQ(w.value(1).toString(), u"T1234567890"_s);
    EXPECT_EQ(w.value(2).toString(), u"DUPONT JEAN"_s);

    // The short record makes a bare disc; the long one a disc with its details.
    QSqlQuery d = db().select(u"SELECT RefPrefixe, RefSuffixe, isrc, CodeDisqueSacem, EAN, NomProd, Marque, Nom "
                              "FROM Disques ORDER BY RefPrefixe"_s);
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toString(), u"ABC1234567"_s);
    // The bare disc from the short record has no ISRC and no title.
    EXPECT_TRUE(d.value(2).toString().isEmpty());
    EXPECT_TRUE(d.value(7).toString().isEmpty());
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toString(), u"DEF9876543"_s);
    EXPECT_EQ(d.value(1).toString(), u"ZZ"_s);
    EXPECT_EQ(d.value(2).toString(), u"FRZ031200001"_s);
    EXPECT_EQ(d.value(3).toString(), u"12345678"_s);
    EXPECT_EQ(d.value(4).toString(), u"3123456789012"_s);
    EXPECT_EQ(d.value(5).toString(), u"PRODUCTIONS DU SUD"_s);
    EXPECT_EQ(d.value(6).toString(), u"ÉTIQUETTE BLEUE"_s);
    EXPECT_EQ(d.value(7).toString(), u"LE DISQUE"_s);
    EXPECT_FALSE(d.next());
}

TEST_P(PhonoImportTest, FrancsDistributionConvertsAmountsAndLicence)
{
    Line francs;
    // Distribution 576 divides by the fixed rate of 6.55957 francs to the euro. 1000.00 / 6.55957
    // = 152.449, stored as 152.45, and 1.2345 / 6.55957 = 0.18820, stored as 0.1882; distribution
    // 577 keeps both values unchanged.
    francs.montant = u"000100000"_s; // 1000.00 francs
    ASSERT_EQ(import(writeFile(u"F576.PHO"_s, {francs}, 170), u"576"_s), PhonoImport::State::Finished);
    ASSERT_EQ(import(writeFile(u"F577.PHO"_s, {francs}, 170), u"577"_s), PhonoImport::State::Finished);
    QSqlQuery r = db().select(u"SELECT Licence, Montant FROM RepartPhono ORDER BY NumRepart"_s);
    ASSERT_TRUE(r.next());
    EXPECT_NEAR(r.value(0).toDouble(), 0.1882, 1e-9);
    EXPECT_NEAR(r.value(1).toDouble(), 152.45, 1e-9);
    ASSERT_TRUE(r.next());
    EXPECT_NEAR(r.value(0).toDouble(), 1.2345, 1e-9);
    EXPECT_NEAR(r.value(1).toDouble(), 1000.00, 1e-9);
}

TEST_P(PhonoImportTest, ExistingDiscKeepsItsIsrcAndTitleAndTakesTheLatestDetails)
{
    // A disc already entered with an ISRC and title must keep them. Its code, EAN, producer and
    // label must take the values of the last record of the file that names it.
    db().exec(u"INSERT INTO Disques (RefPrefixe, RefSuffixe, isrc, Nom, CodeDisqueSacem, EAN) "
              "VALUES (?, ?, ?, ?, ?, ?)"_s,
              {u"ABC1234567"_s, u"XY"_s, u"FRAAA0000001"_s, u"TITRE SAISI"_s, u"00000001"_s, u"1"_s});
    // A disc entered without ISRC nor title gets those of the statement.
    db().exec(u"INSERT INTO Disques (RefPrefixe, RefSuffixe, isrc, Nom) VALUES (?, ?, ?, ?)"_s,
              {u"GHI0000001"_s, u"A"_s, u""_s, QVariant()});
    Line first;
    first.isrc = u"FRZZZ9999999"_s;
    first.discTitle = u"TITRE DU FEUILLET"_s;
    first.discCode = u"11111111"_s;
    first.ean = u"1111111111111"_s;
    first.producer = u"PREMIER"_s;
    first.label = u"LABEL UN"_s;
    Line last = first;
    last.cocv = u"1000000002"_s;
    last.discCode = u"22222222"_s;
    last.ean = u"2222222222222"_s;
    last.producer = u"DERNIER"_s;
    last.label = u"LABEL DEUX"_s;
    Line bare = first;
    // "GHI0000001A" splits into the prefix "GHI0000001" and the suffix "A", so this record reaches
    // the second disc already entered.
    bare.reference = u"GHI0000001A"_s;
    ASSERT_EQ(import(writeFile(u"F600.PHO"_s, {first, last, bare}, 1200), u"600"_s), PhonoImport::State::Finished);

    // Both references already exist, so the statement adds no disc.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Disques"_s), 2);
    QSqlQuery d = db().select(u"SELECT isrc, Nom, CodeDisqueSacem, EAN, NomProd, Marque FROM Disques "
                              "WHERE RefPrefixe = ? AND RefSuffixe = ?"_s,
                              {u"ABC1234567"_s, u"XY"_s});
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toString(), u"FRAAA0000001"_s);
    EXPECT_EQ(d.value(1).toString(), u"TITRE SAISI"_s);
    EXPECT_EQ(d.value(2).toString(), u"22222222"_s);
    EXPECT_EQ(d.value(3).toString(), u"2222222222222"_s);
    EXPECT_EQ(d.value(4).toString(), u"DERNIER"_s);
    EXPECT_EQ(d.value(5).toString(), u"LABEL DEUX"_s);
    QSqlQuery b = db().select(u"SELECT isrc, Nom FROM Disques WHERE RefPrefixe = ?"_s, {u"GHI0000001"_s});
    ASSERT_TRUE(b.next());
    EXPECT_EQ(b.value(0).toString(), u"FRZZZ9999999"_s);
    EXPECT_EQ(b.value(1).toString(), u"TITRE DU FEUILLET"_s);
}

TEST_P(PhonoImportTest, OneDiscLinkPerWorkAndDisc)
{
    Line a;
    // Same work and same disc under another heading: it adds a line but not a second link, and
    // NbOccurences stays 1.
    Line sameWorkSameDisc = a;
    sameWorkSameDisc.rubrique = u"502"_s;
    Line otherDisc = a;
    // A different suffix makes a different disc, with its own link.
    otherDisc.reference = u"ABC1234567ZZ"_s;
    // Blank references still make one disc, not one per record.
    Line blank = a;
    blank.reference.clear();
    Line blankToo = blank;
    ASSERT_EQ(import(writeFile(u"F561.PHO"_s, {a, sameWorkSameDisc, otherDisc, blank, blankToo}, 170), u"561"_s),
              PhonoImport::State::Finished);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartPhono"_s), 5);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Disques"_s), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DOEU"_s), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DOEU WHERE RefPrefixe = ? AND RefSuffixe = ? AND Cocv = ? "
                    "AND NbOccurences = 1"_s,
                    {u"ABC1234567"_s, u"XY"_s, u"1000000001"_s}),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU"_s), 1);
}

// A disc link that the database refuses leaves the rest of its record: the
// line, the disc and the work it created, counted once and not created again
// by the next record of that work.
TEST_P(PhonoImportTest, ARefusedDiscLinkLeavesTheRestOfItsRecord)
{
    // With the link table gone, every link write fails. The line, the disc and the work of each
    // record must still be stored, with no error shown.
    db().exec(u"DROP TABLE DOEU"_s);
    Line a;
    a.cocv = u"5555555555"_s;
    Line again = a;
    again.rubrique = u"502"_s;
    ASSERT_EQ(import(writeFile(u"F564.PHO"_s, {a, again}, 170), u"564"_s), PhonoImport::State::Finished);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartPhono"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU WHERE Cocv = ?"_s, {a.cocv}), 1);
    EXPECT_EQ(counters.newWorks, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Disques"_s), 1);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty());
}

TEST_P(PhonoImportTest, NewWorksFollowThePrefixRuleTheOptionAndTheDefaultGroup)
{
    // A stored work "12345678*" is expected to cover "1234567890", so that number gets no work of
    // its own.
    db().exec(u"INSERT INTO OEU (Cocv, TitreSacem) VALUES (?, ?)"_s, {u"12345678*"_s, u"FAMILLE"_s});
    Line known;
    known.cocv = u"1234567890"_s;
    Line unknown;
    unknown.cocv = u"5555555555"_s;
    Line unknownToo = unknown;
    unknownToo.reference = u"OTHER"_s;
    PhonoImport::Options options;
    options.groupName = PhonoImport::defaultGroupName(QDate(2026, 12, 13));
    EXPECT_EQ(options.groupName, u"ImportPhono_13-12-2026"_s);
    // The two records of 5555555555 make a single new work, joined once to the group named from
    // the default name plus "-562".
    ASSERT_EQ(import(writeFile(u"F562.PHO"_s, {known, unknown, unknownToo}, 170), u"562"_s, options),
              PhonoImport::State::Finished);
    EXPECT_EQ(counters.newWorks, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU WHERE Cocv = ?"_s, {u"1234567890"_s}), 0);
    const QVariant id = db().scalar(u"SELECT id FROM Groupes WHERE nom = ?"_s, {u"ImportPhono_13-12-2026-562"_s});
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OeGroupes WHERE idgr = ? AND cocv = ?"_s, {id, u"5555555555"_s}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OeGroupes"_s), 1);
    // The link to the disc is made whether the work is known or not.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DOEU WHERE Cocv = ?"_s, {u"1234567890"_s}), 1);

    Line other;
    other.cocv = u"7777777777"_s;
    PhonoImport::Options noWorks;
    noWorks.noNewWorks = true;
    // With noNewWorks set, no work is created, no group is looked up, and nothing is asked, yet
    // the line is still stored.
    noWorks.groupName = u"Inexistant"_s; // no group is looked at either
    ASSERT_EQ(import(writeFile(u"F563.PHO"_s, {other}, 170), u"563"_s, noWorks), PhonoImport::State::Finished);
    EXPECT_EQ(counters.newWorks, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU WHERE Cocv = ?"_s, {u"7777777777"_s}), 0);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartPhono WHERE Cocv = ?"_s, {u"7777777777"_s}), 1);
}

TEST_P(PhonoImportTest, ReimportAsksOnceAndAddsNothing)
{
    Line a;
    Line b;
    b.cocv = u"1000000002"_s;
    b.reference = u"XYZ"_s;
    Line c = a;
    const QString path = writeFile(u"F565.PHO"_s, {a, b, c}, 170);
    // Record c repeats record a, so the file has three lines under two works.
    ASSERT_EQ(import(path, u"565"_s), PhonoImport::State::Finished);
    const QStringList before = snapshot();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartPhono"_s), 3);

    // A second import of the same file asks once whether to continue. With Yes, it reads the three
    // records again and changes nothing.
    prompter.planAnswer(Answer::Yes);
    EXPECT_EQ(import(path, u"565"_s), PhonoImport::State::Finished);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              QStringList{u"Il semble que ce feuillet ait déjà été importé (mais peut-être avez-vous interrompu cet "
                          "import ?).\r\nSouhaitez-vous continuer ?"_s});
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty());
    EXPECT_EQ(counters.recordsRead, 3);
    EXPECT_EQ(counters.newWorks, 0);
    EXPECT_EQ(snapshot(), before);

    // Cancel stops at the first stored record.
    prompter.planAnswer(Answer::Cancel);
    // Cancel ends the run as Interrupted after the first record, because that record's signature
    // is already stored.
    EXPECT_EQ(import(path, u"565"_s), PhonoImport::State::Interrupted);
    EXPECT_EQ(counters.recordsRead, 1);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(PhonoImportTest, SignatureIsStoredOnceWhateverWritesIt)
{
    ASSERT_EQ(import(writeFile(u"F566.PHO"_s, {Line{}}, 170), u"566"_s), PhonoImport::State::Finished);
    // A direct insert with a stored file name and line number must be refused by the database
    // itself, whatever code writes it.
    EXPECT_THROW(db().exec(u"INSERT INTO RepartPhono (NumRepart, SignNomFic, SignNumLigne) VALUES (?, ?, ?)"_s,
                           {566, u"F566"_s, 1}),
                 DatabaseError);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartPhono"_s), 1);
}

TEST_P(PhonoImportTest, MissingPhonoHeadingIsAddedOnceWithItsName)
{
    // Headings 998 and 999 must be absent at the start for the counts below to hold.
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM Rubriques WHERE smallscode IN ('998', '999')"_s), 0);
    const qint64 headings = count(u"SELECT COUNT(*) FROM Rubriques"_s);
    Line a;
    a.rubrique = u"999"_s;
    a.rubNom = u"NOUVELLE RUBRIQUE"_s;
    Line b = a;
    b.cocv = u"1000000002"_s;
    Line known;
    ASSERT_EQ(import(writeFile(u"F600.PHO"_s, {a, b, known}, 1200), u"600"_s), PhonoImport::State::Finished);
    // At least one heading, since the default 501 of `known` may be new as well; the total check
    // below ties the counter to the table.
    const int addedFirst = counters.headingsAdded;
    EXPECT_GE(addedFirst, 1);
    EXPECT_EQ(db().scalar(u"SELECT nom FROM Rubriques WHERE smallscode = ?"_s, {u"999"_s}).toString(),
              u"NOUVELLE RUBRIQUE"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Rubriques WHERE smallscode = ?"_s, {u"999"_s}), 1);
    // The phono code goes to smallscode only: a general-rights heading of that code is another heading.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Rubriques WHERE scode = ?"_s, {u"999"_s}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Rubriques"_s), headings + addedFirst);

    // A short record has no heading name: the code stands for it.
    Line shortOne;
    shortOne.rubrique = u"998"_s;
    // 998 comes from a short record, so its name is the code. The 999 record of `a` finds its
    // heading stored and adds nothing, which leaves the counter at 1.
    ASSERT_EQ(import(writeFile(u"F567.PHO"_s, {shortOne, a}, 170), u"567"_s), PhonoImport::State::Finished);
    EXPECT_EQ(counters.headingsAdded, 1);
    EXPECT_EQ(db().scalar(u"SELECT nom FROM Rubriques WHERE smallscode = ?"_s, {u"998"_s}).toString(), u"998"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Rubriques WHERE smallscode = ?"_s, {u"999"_s}), 1);
}

TEST_P(PhonoImportTest, InterruptedImportKeepsWhatItDidAndResumesToTheCleanTotals)
{
    QList<Line> lines;
    for (int i = 0; i < 1100; ++i) {
        Line l;
        // 30 works, 7 references and 4 headings from 900 to 903. Amounts run from 0.01 to 11.00,
        // and every eleventh record is a debit.
        l.cocv = u"4%1"_s.arg(i % 30, 9, 10, QChar(u'0'));
        l.reference = u"REF%1"_s.arg(i % 7);
        l.rubrique = u"9%1"_s.arg(i % 4, 2, 10, QChar(u'0'));
        l.montant = u"%1"_s.arg(i + 1, 9, 10, QChar(u'0'));
        l.sign = i % 11 == 0 ? u"D"_s : QString();
        lines << l;
    }
    // Bare "\n" line breaks, so the import must also cut records on a single line feed.
    const QString path = writeFile(u"F570.PHO"_s, lines, 170, "\n");

    StopAfter stop(750);
    EXPECT_EQ(import(path, u"570"_s, {}, &stop), PhonoImport::State::Interrupted);
    EXPECT_EQ(PhonoImport::stateText(PhonoImport::State::Interrupted), u"Import interrompu"_s);
    EXPECT_EQ(counters.recordsRead, 750);
    const qint64 worksFirst = counters.newWorks;
    const int headingsFirst = counters.headingsAdded;
    // Committed: another connection sees exactly the lines read.
    {
        // A second connection sees only committed rows, so the 750 lines and the highest line
        // number 750 show that the stopped run committed whole records.
        const std::unique_ptr<Database> other = scratch->reopen();
        EXPECT_EQ(other->scalar(u"SELECT COUNT(*) FROM RepartPhono"_s).toLongLong(), 750);
        EXPECT_EQ(other->scalar(u"SELECT MAX(SignNumLigne) FROM RepartPhono"_s).toLongLong(), 750);
    }

    prompter.planAnswer(Answer::Yes);
    EXPECT_EQ(import(path, u"570"_s), PhonoImport::State::Finished);
    EXPECT_EQ(PhonoImport::stateText(PhonoImport::State::Finished), u"Import terminé"_s);
    // The works made by the stopped run and by the resumed run must add up to the 30 made by a
    // full import.
    EXPECT_EQ(worksFirst + counters.newWorks, 30);
    const int headingsResumed = headingsFirst + counters.headingsAdded;
    const QStringList resumed = snapshot();
    const double total = db().scalar(u"SELECT SUM(Montant) FROM RepartPhono"_s).toDouble();

    for (const QString& table : {u"RepartPhono"_s, u"OEU"_s, u"Disques"_s, u"DOEU"_s})
        db().exec(u"DELETE FROM "_s + table);
    // Removes only the headings whose name equals their code, as the short records of this file
    // create them, so that the clean import below adds them again.
    db().exec(u"DELETE FROM Rubriques WHERE smallscode IN ('900', '901', '902', '903') AND nom = smallscode"_s);
    ASSERT_EQ(import(path, u"570"_s), PhonoImport::State::Finished);
    EXPECT_EQ(counters.recordsRead, 1100);
    EXPECT_EQ(counters.newWorks, 30);
    EXPECT_EQ(counters.headingsAdded, headingsResumed);
    EXPECT_EQ(snapshot(), resumed);
    EXPECT_NEAR(db().scalar(u"SELECT SUM(Montant) FROM RepartPhono"_s).toDouble(), total, 1e-6);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Disques"_s), 7);
    // 30 works and 7 discs, every pair met in the file.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DOEU"_s), 210);
}

TEST_P(PhonoImportTest, LinesOfAnotherLengthAskBeforeImporting)
{
    // A file of 1200-character lines for distribution 580 draws one question naming that length.
    // Cancel leaves the import not started, with nothing written.
    const QString longFile = writeFile(u"F580.PHO"_s, {Line{}, Line{}}, 1200);
    prompter.planAnswer(Answer::Cancel);
    EXPECT_EQ(import(longFile, u"580"_s), PhonoImport::State::NotStarted);
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).size(), 1);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).first().contains(u"1200"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartPhono"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Disques"_s), 0);

    // Lines of the right length, or no line breaks at all, go through without a question.
    ScriptedPrompter fresh;
    std::swap(prompter, fresh);
    EXPECT_EQ(import(writeFile(u"F581.PHO"_s, {Line{}}, 170), u"581"_s), PhonoImport::State::Finished);
    EXPECT_EQ(import(writeFile(u"F582.PHO"_s, {Line{}, Line{}}, 170, QByteArray()), u"582"_s),
              PhonoImport::State::Finished);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).isEmpty());
    // One record from F581 plus two from F582.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RepartPhono"_s), 3);
}

} // namespace

LIRADO_ON_EVERY_ENGINE(PhonoImportTest);
