// The readers of the previous version's data files, on records written field
// by field and on literal bytes.
#include "partners/OldBinaryFields.h"
#include "partners/OldHolderFile.h"
#include "partners/OldRecordFile.h"
#include "partners/OldWorkFile.h"
#include "support/OldDataFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each int is cut to a char, so values of 0x80 and above can be written as plain numbers at the
// call site.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

TEST(OldBinaryFieldsTest, SixByteRealsDecodeAndEncodeTheKnownVectors)
{
    // Each case pairs six stored bytes with the value they read as.
    const struct {
        QByteArray stored;
        double value;
    } cases[] = {
        {bytes({0x81, 0, 0, 0, 0, 0}), 1.0},
        {bytes({0x84, 0, 0, 0, 0, 0x48}), 12.5},
        {bytes({0x82, 0, 0, 0, 0, 0x80}), -2.0},
        {bytes({0, 0, 0, 0, 0, 0}), 0.0},
        // Exponent 0 means zero whatever the fraction holds.
        {bytes({0, 0x12, 0x34, 0x56, 0x78, 0x9A}), 0.0},
    };
    // Every case is decoded, but only cases whose second byte is zero are encoded back, which
    // leaves out only the last one. A zero value encodes to the all-zero bytes of the fourth case,
    // not to the fraction of the fifth.
    for (const auto& c : cases) {
        EXPECT_EQ(oldfields::real6(c.stored, 0), c.value) << c.stored.toHex().constData();
        if (c.stored.at(1) == 0) {
            EXPECT_EQ(olddatafiles::real6(c.value), c.stored) << c.value;
        }
    }
    // A value with a long fraction survives the 39 bits to the cent.
    EXPECT_NEAR(oldfields::real6(olddatafiles::real6(6559.57), 0), 6559.57, 1e-8);
}

TEST(OldBinaryFieldsTest, DatesCountDaysFrom1600)
{
    // 146097 days is exactly 400 Gregorian years, so day 146097 lands on 2000-01-01. Day -1 checks
    // that counts before the start go backwards rather than being clamped.
    for (const auto& [days, expected] : {std::pair{0, QDate(1600, 1, 1)}, std::pair{146097, QDate(2000, 1, 1)},
                                         std::pair{-1, QDate(1599, 12, 31)}}) {
        // The record is eight bytes with the day count as a 32-bit integer at offset 4, so the
        // date is read away from the record's start.
        const QByteArray record = olddatafiles::RecordBuilder(8).int32(4, days).bytes();
        EXPECT_EQ(oldfields::date(record, 4), expected) << days;
    }
}

TEST(OldBinaryFieldsTest, DamagedLengthsNeverReadPastTheirField)
{
    // string[5] with a length byte of 200, followed by another field.
    const QByteArray record = bytes({200}) + "abcde" + bytes({9}) + "NE";
    // The length byte says 200 but the field holds 5, so only "abcde" is read and the next field's
    // length byte, 9 at offset 6, is left alone.
    EXPECT_EQ(oldfields::shortString(record, 0, 5), u"abcde"_s);
    // A field cut short by the end of the record gives what is there.
    EXPECT_EQ(oldfields::shortString(record, 6, 10), u"NE"_s);
    // The record is 9 bytes long, so offset 40 lies past its end and gives an empty string.
    EXPECT_EQ(oldfields::shortString(record, 40, 10), QString());
    // Text arrays stop at NUL or at their end; Windows-1252 is decoded.
    EXPECT_EQ(oldfields::textArray("Caf\xe9\0zz"_ba, 0, 7), u"Café"_s);
    // Offset 2 and length 3 read "cde"; the array ends at its length without needing a NUL.
    EXPECT_EQ(oldfields::textArray("abcdefgh"_ba, 2, 3), u"cde"_s);
}

TEST(OldHolderFileTest, FieldsAmountsAndTheAliasLine)
{
    // The amounts go in as stored values. The expectations below read them back divided by 6.55957
    // (655.957 gives 100, 65.5957 gives 10, 6.55957 gives 1), while totalFrais stays as stored.
    OldHolder h;
    h.codeCle = u"DUPONT"_s;
    h.nom = u"Dupont Hélène"_s;
    h.oldAlias = u"La Môme"_s;
    h.adr2 = u"12 rue des Lilas"_s;
    h.codeCae = u"123456789"_s;
    h.decede = true;
    h.trimestre = true;
    h.heritiers[5] = u"Fils"_s;
    // 33.335 reads back as 33.34, so heir percentages are rounded to two decimals.
    h.heritierPcts[5] = 33.335;
    h.pTotalVerse = 655.957;
    h.pTotalRembSacem = 65.5957;
    h.totalFrais = 100.0;
    h.fraisEnCours = 6.55957;
    h.prochainVersement = QDate(2001, 6, 30);
    // The record goes through the writer's field layout and back, so each expectation checks one
    // field's offset and conversion.
    const OldHolder read = oldholderfile::parse(olddatafiles::holderRecord(h));
    EXPECT_TRUE(read.active);
    EXPECT_EQ(read.codeCle, u"DUPONT"_s);
    EXPECT_EQ(read.nom, u"Dupont Hélène"_s);
    EXPECT_EQ(read.adr1, QString()) << "the first line is the alias when the flag at 1240 is set";
    EXPECT_EQ(read.oldAlias, u"La Môme"_s);
    EXPECT_EQ(read.adr2, u"12 rue des Lilas"_s);
    EXPECT_EQ(read.codeCae, u"123456789"_s);
    EXPECT_TRUE(read.decede);
    EXPECT_TRUE(read.trimestre);
    EXPECT_FALSE(read.preference);
    EXPECT_EQ(read.heritiers[5], u"Fils"_s);
    EXPECT_DOUBLE_EQ(read.heritierPcts[5], 33.34);
    EXPECT_DOUBLE_EQ(read.pTotalVerse, 100.0);
    EXPECT_DOUBLE_EQ(read.pTotalRembSacem, 10.0);
    EXPECT_DOUBLE_EQ(read.fraisEnCours, 1.0);
    EXPECT_DOUBLE_EQ(read.totalFrais, 100.0) << "copied as stored, not converted";
    EXPECT_EQ(read.prochainVersement, QDate(2001, 6, 30));
    // prochaineCessionCreance is never set, so it reads as day 0, 1600-01-01.
    EXPECT_EQ(read.prochaineCessionCreance, QDate(1600, 1, 1));

    // With the alias cleared, the flag is off and the first address line reads as adr1 again.
    h.oldAlias.clear();
    h.adr1 = u"1 place Verte"_s;
    const OldHolder plain = oldholderfile::parse(olddatafiles::holderRecord(h));
    EXPECT_EQ(plain.adr1, u"1 place Verte"_s);
    EXPECT_EQ(plain.oldAlias, QString());
    // A record built with 1 as its second argument reads as not active.
    EXPECT_FALSE(oldholderfile::parse(olddatafiles::holderRecord(h, 1)).active);
}

TEST(OldWorkFileTest, SharesFormatsAndReleases)
{
    OldWork w;
    w.cocv = u"1234567890"_s;
    w.titre = u"Le Temps des cerises"_s;
    // A 256-character territory checks that the long field comes back whole.
    w.territoire = QString(256, u'T');
    w.observations = u"Première ligne"_s;
    w.formatStock = 40000;
    // fraisEngages 65.5957 reads back as 10.0, the same division the holder amounts show.
    w.fraisEngages = 65.5957;
    w.genreInstru = u"Piano"_s;
    OldShare share;
    share.codeCle = u"DUPONT"_s;
    share.estGestionnaire = true;
    // qpDep 33.333 reads back as 33.33, while 12.5 and the negative -2.0 come back unchanged.
    share.qpDep = 33.333;
    share.qpEtranger = 12.5;
    share.qpPhonoSacem = -2.0;
    share.categorie = u"CA"_s;
    share.cg = u"CG1"_s;
    // The two shares differ only by code, which checks that the second entry is read from its own
    // slot.
    w.shares = {share, share};
    w.shares[1].codeCle = u"MARTIN"_s;
    // The second format's text is only spaces, and the second release below has no reference; both
    // are expected to vanish on reading.
    w.formats = {{QDate(1999, 3, 1), u"Partition"_s}, {QDate(1999, 4, 1), u"   "_s}};
    // The first release lies 5 days before 1600-01-01, which gives a negative day count.
    w.releases = {{QDate(1600, 1, 1).addDays(-5), u"CD 12"_s, u"Disques"_s}, {QDate(2000, 1, 1), u""_s, u"X"_s}};
    const OldWork read = oldworkfile::parse(olddatafiles::workRecord(w));
    EXPECT_EQ(read.cocv, u"1234567890"_s);
    EXPECT_EQ(read.titre, u"Le Temps des cerises"_s);
    EXPECT_EQ(read.territoire.size(), 256);
    EXPECT_EQ(read.observations, u"Première ligne"_s);
    EXPECT_EQ(read.formatStock, 40000);
    EXPECT_DOUBLE_EQ(read.fraisEngages, 10.0);
    EXPECT_EQ(read.genreInstru, u"Piano"_s);
    ASSERT_EQ(read.shares.size(), 2);
    EXPECT_EQ(read.shares[1].codeCle, u"MARTIN"_s);
    EXPECT_TRUE(read.shares[0].estGestionnaire);
    EXPECT_FALSE(read.shares[0].estCommercial);
    EXPECT_DOUBLE_EQ(read.shares[0].qpDep, 33.33);
    EXPECT_DOUBLE_EQ(read.shares[0].qpEtranger, 12.5);
    EXPECT_DOUBLE_EQ(read.shares[0].qpPhonoSacem, -2.0);
    EXPECT_EQ(read.shares[0].categorie, u"CA"_s);
    EXPECT_EQ(read.shares[0].cg, u"CG1"_s);
    ASSERT_EQ(read.formats.size(), 1) << "a blank format text is no format";
    EXPECT_EQ(read.formats[0].date, QDate(1999, 3, 1));
    ASSERT_EQ(read.releases.size(), 1) << "a release without reference is none";
    EXPECT_EQ(read.releases[0].date, QDate(1600, 1, 1)) << "a negative date counts as 0";
    EXPECT_EQ(read.releases[0].marque, u"Disques"_s);

    w.shares.clear();
    // With no shares, the stored count is 0 and nothing is read.
    EXPECT_TRUE(oldworkfile::parse(olddatafiles::workRecord(w)).shares.isEmpty());
    // A count above the 20 entries the record holds reads the 20.
    QByteArray record = olddatafiles::workRecord(w);
    // The parse takes the declared count from byte 5328: writing 25 there shows up in
    // declaredShareCount.
    record[5328] = char(25);
    const OldWork many = oldworkfile::parse(record);
    EXPECT_EQ(many.shares.size(), 20);
    EXPECT_EQ(many.declaredShareCount, 25);
}

TEST(OldRecordFileTest, ReadsWholeBlocksFindsNamesInAnyCaseAndReportsATrailingPiece)
{
    QTemporaryDir dir;
    OldHolder deleted;
    deleted.codeCle = u"GONE"_s;
    // 0x0A0D0A0A makes the record begin with a line-feed byte, as the assertion checks, so the
    // reader is shown to split by record size and not by line.
    QByteArray deletedRecord = olddatafiles::holderRecord(deleted, 0x0A0D0A0A);
    ASSERT_EQ(deletedRecord.at(0), '\n');
    OldHolder kept;
    kept.codeCle = u"KEPT"_s;
    const QString path = dir.filePath(u"ad.dat"_s);
    // The file holds two whole records of kRecordSize bytes. The appended CR, LF and 0x1A form a
    // three-byte piece shorter than a record.
    olddatafiles::writeFile(path, oldholderfile::kRecordSize, {deletedRecord, olddatafiles::holderRecord(kept)});
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\r\n\x1a");
    }
    // The name is asked for in upper case, while the file was written in lower case.
    EXPECT_EQ(OldRecordFile::locate(dir.path(), u"AD.DAT"_s), path);

    OldRecordFile file(OldRecordFile::locate(dir.path(), u"AD.DAT"_s), oldholderfile::kRecordSize);
    ASSERT_TRUE(file.open());
    // Only whole records count, so the three trailing bytes do not make a third.
    EXPECT_EQ(file.recordCount(), 2);
    QStringList keys;
    QList<bool> active;
    QByteArray record;
    // next fills record with one block at a time and returns false after the last whole record,
    // keeping the deleted record in the sequence.
    while (file.next(record)) {
        const OldHolder h = oldholderfile::parse(record);
        keys << h.codeCle;
        active << h.active;
    }
    EXPECT_EQ(keys, (QStringList{u"GONE"_s, u"KEPT"_s})) << "the record after a line-break byte stays aligned";
    EXPECT_EQ(active, (QList<bool>{false, true}));
    EXPECT_EQ(file.trailingBytes(), 3);
}

} // namespace
