// The catalogue sent to a partner publisher, byte by byte, on every engine.
#include "core/Cp1252.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "partners/CatalogShipmentExport.h"
#include "partners/CatalogShipmentWriter.h"
#include "support/CurrentDatabaseTest.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the fixed-width records sent to a partner publisher: first the catalogshipment field and
// record functions on their own, then CatalogShipmentExport over a fixture database. The fixture
// holds two works of company 1 and one of company 2, three holders of shares on the first two
// works, and a code "SOUSED" already held by the sub-publisher with partner 7. exportTo() runs an
// export for company 1 to the given partner with a fixed date; codes() reads "key=value" pairs
// from a query, and linesOf() splits the written file at LF. The tests cover code allocation from
// 9999999 downwards, reuse of codes on a repeated shipment, a catalogue spanning many blocks, and
// refusals that leave the file and the code tables untouched.
TEST(CatalogShipmentWriter, SharesAndCodesFitTheirFieldsOrAreRefused)
{
    struct Case {
        double percent;
        const char* field;
    };
    // A percentage is written times 100 as seven digits: 12.5 gives 1250, then "0001250"; 100000
    // needs eight digits and a negative value has no field, so both give an empty string.
    const Case shares[] = {{12.5, "0001250"},  {33.333, "0003333"}, {0, "0000000"},      {100, "0010000"},
                           {0.125, "0000012"}, {0.135, "0000014"},  {99999.99, "9999999"}, {100000, ""},
                           {-0.5, ""}};
    for (const Case& c : shares) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(catalogshipment::shareField(c.percent), QString::fromLatin1(c.field));
    }
    // Codes are zero-padded to seven digits; an eight-digit code does not fit and gives an empty
    // string.
    EXPECT_EQ(catalogshipment::codeField(u"12"_s), u"0000012"_s) << "a bulk code shifts no field";
    EXPECT_EQ(catalogshipment::codeField(u"9999999"_s), u"9999999"_s);
    EXPECT_EQ(catalogshipment::codeField(u"12345678"_s), QString());
}

TEST(CatalogShipmentWriter, RecordsStandWhereThePartnersReadThem)
{
    const QByteArray header = catalogshipment::header(u"Éditions du Lirado"_s, QDate(2026, 3, 5));
    // A 212-character record followed by CR LF.
    EXPECT_EQ(header.size(), 212 + 2);
    EXPECT_TRUE(header.startsWith("000000000000FR\xC9" "ditions du Lirado"));
    // The date is written as day, month, year at offset 54: 5 March 2026 gives "05032026".
    EXPECT_EQ(header.mid(54, 16), "05032026P1000001");
    EXPECT_TRUE(header.endsWith(QByteArray(QByteArray(142, ' ') + "\r\n")));

    catalogshipment::Work work;
    work.code = u"12"_s;
    work.title = u"Un titre bien plus long que les cinquante caractères du champ prévu"_s;
    work.created = QDate(2001, 12, 31);
    work.sacemShares << catalogshipment::SacemShare{u"9999998"_s, u"CA"_s, 33.333, 50};
    work.sacemShares << catalogshipment::SacemShare{u"9999997"_s, u"E"_s, 66.667, 50};
    work.contractShares << catalogshipment::ContractShare{u"9999998"_s, u"Dupont"_s, 40, 12.5};
    work.composers << catalogshipment::Party{u"9999998"_s, u"Dupont"_s, u"123456789"_s};
    work.publishers << catalogshipment::Party{u"9999997"_s, u"Éditions Ŵ"_s, {}};
    // 1000 is the work's index; the sequence field holds three digits, so 1000 is cut to its
    // leading "100", as the first record shows.
    const catalogshipment::WorkRecords written = catalogshipment::workRecords(work, 1000);
    ASSERT_TRUE(written.refusal.isEmpty()) << qPrintable(written.refusal);
    const QList<QByteArray> lines = written.bytes.split('\n');
    // Six records each ending in CR LF; splitting at LF leaves one empty piece after the last.
    ASSERT_EQ(lines.size(), 6 + 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(lines.at(i).endsWith('\r')) << i;
    const QByteArray& record10 = lines.at(0);
    EXPECT_EQ(record10.left(12), "000001210100") << "the 1001st work keeps the first digits of its number";
    // The title is cut to the 50 characters of its field and written in CP1252.
    EXPECT_EQ(record10.mid(12, 50), cp1252::encode(work.title.left(50)));
    EXPECT_EQ(record10.mid(62, 19), "NFR0000000031122001");
    EXPECT_EQ(record10.size(), 212 + 1);
    EXPECT_EQ(lines.at(1).left(26), "000001211001FRC9999998CA  ");
    // 33.333 and 50 written as "0003333" and "0005000".
    EXPECT_EQ(lines.at(1).mid(64, 14), "00033330005000");
    EXPECT_EQ(lines.at(2).mid(12, 3), "FRP");
    EXPECT_EQ(lines.at(3).left(22), "0000012140019999998Dup");
    // The contract percentages 40 and 12.5 appear as "0004000" and "0001250".
    EXPECT_EQ(lines.at(3).mid(69, 16), "0100040000001250");
    // The CAE number is padded with spaces to 15 characters.
    EXPECT_EQ(lines.at(4).mid(119, 15), "123456789      ");
    EXPECT_EQ(lines.at(5).mid(19, 10), "\xC9" "ditions W") << "a letter outside the character set becomes its base letter";
}

TEST(CatalogShipmentWriter, AWorkThatCannotBeWrittenIsRefusedWithItsCause)
{
    catalogshipment::Work work;
    work.code = u"1234567"_s;
    // 150000 percent cannot fit a share field, so the work is refused and the cause names the
    // value.
    work.sacemShares << catalogshipment::SacemShare{u"9999998"_s, u"C"_s, 150000, 0};
    const catalogshipment::WorkRecords written = catalogshipment::workRecords(work, 0);
    EXPECT_TRUE(written.bytes.isEmpty());
    EXPECT_TRUE(written.refusal.contains(u"150000"_s)) << qPrintable(written.refusal);
}

TEST(CatalogShipmentWriter, RecordsAppendedToAFileAreTheWorksOwnAndARefusalLeavesNothing)
{
    catalogshipment::Work good;
    good.code = u"12"_s;
    good.title = u"Œuvre"_s;
    good.sacemShares << catalogshipment::SacemShare{u"9999998"_s, u"CA"_s, 50, 50};
    good.composers << catalogshipment::Party{u"9999998"_s, u"Dupont"_s, u"123456789"_s};
    catalogshipment::Work bad = good;
    // An eight-digit holder code cannot be written, so this copy is refused.
    bad.contractShares << catalogshipment::ContractShare{u"12345678"_s, u"Trop long"_s, 10, 10};

    const QByteArray before = catalogshipment::header(u"Éditions du Lirado"_s, QDate(2026, 3, 5));
    QByteArray file = before;
    EXPECT_FALSE(catalogshipment::appendWorkRecords(file, bad, 0).isEmpty());
    EXPECT_EQ(file, before) << "a refused work leaves no record behind, not even those before its fault";
    EXPECT_TRUE(catalogshipment::appendWorkRecords(file, good, 1).isEmpty());
    // Records appended to a file are the same bytes workRecords gives for that work and index.
    EXPECT_EQ(file, before + catalogshipment::workRecords(good, 1).bytes);
}

class CatalogShipmentExportTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        // A skipped engine has no database to fill.
        if (IsSkipped())
            return;
        ASSERT_TRUE(dir.isValid());
        db().exec(u"INSERT INTO societes (id, nom) VALUES (1, 'Éditions du Lirado'), (2, 'Autre')"_s);
        db().exec(u"INSERT INTO tiers (id, nom) VALUES (7, 'Harbour Lane Music'), (8, 'Autre tiers')"_s);
        // Work ...01 has no long title and no creation date; ...09 belongs to company 2 and so is
        // not exported for company 1.
        db().exec(u"INSERT INTO oeu (cocv, titrelong, titresacem, societe, datecrea) VALUES "
                  u"('1000000002', 'Deuxième', 'DEUXIEME', 1, '2020-05-01'), "
                  u"('1000000001', NULL, 'PREMIERE', 1, NULL), "
                  u"('1000000009', 'Ailleurs', NULL, 2, NULL)"_s);
        db().exec(u"INSERT INTO ad (codecle, nom, codecae) VALUES ('NS1', 'Auteur', '111'), "
                  u"('NS2', 'Éditeur', '222'), ('NS3', 'Sous-éditeur', '333')"_s);
        for (const char* cocv : {"1000000001", "1000000002"}) {
            const QString work = QString::fromLatin1(cocv);
            db().exec(u"INSERT INTO oad (cocv, codecle, categorie, qpdepsacem, qpdrmsacem, qpdep, qpdrm, qpphono) "
                      u"VALUES (?, 'NS1', 'CA', 50, 50, 50, 50, 50)"_s,
                      {work});
            db().exec(u"INSERT INTO oad (cocv, codecle, categorie, qpdepsacem, qpdrmsacem, qpdep, qpdrm, qpphono) "
                      u"VALUES (?, 'NS2', 'E', 25, 25, 25, 25, 25)"_s,
                      {work});
            db().exec(u"INSERT INTO oad (cocv, codecle, categorie, qpdepsacem, qpdrmsacem, qpdep, qpdrm, qpphono) "
                      u"VALUES (?, 'NS3', 'SE', 25, 25, 25, 25, 25)"_s,
                      {work});
        }
        // The sub-publisher already holds a code with partner 7; its share has category SE.
        db().exec(u"INSERT INTO corad (codecle, num, idexpediteur) VALUES ('NS3', 'SOUSED', 7)"_s);
    }

    CatalogShipmentExport::Result exportTo(const QString& path, qint64 partner = 7)
    {
        SilentProgress progress;
        CatalogShipmentExport shipment(db(), prompter, progress);
        // Company 1, the partner, the output path and the shipment date.
        return shipment.run({1, partner, path, QDate(2026, 12, 1)});
    }

    QStringList codes(const QString& sql)
    {
        QStringList found;
        for (QSqlQuery query = db().select(sql); query.next();)
            found << query.value(0).toString() + u'=' + query.value(1).toString();
        return found;
    }

    static QList<QByteArray> linesOf(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        // The file ends with CR LF, so the last piece is empty; removing it leaves only records.
        EXPECT_EQ(lines.takeLast(), QByteArray()) << "CR LF after the last record too";
        return lines;
    }

    QTemporaryDir dir;
    // One prompter for the fixture: an answer planned before a run is used by that run's overwrite
    // question.
    ScriptedPrompter prompter;
};

TEST_P(CatalogShipmentExportTest, AFirstShipmentGivesCodesDownwardsAndASecondReusesThem)
{
    const QString path = dir.filePath(u"catship.txt"_s);
    const CatalogShipmentExport::Result first = exportTo(path);
    ASSERT_TRUE(first.written) << qPrintable(first.message);
    EXPECT_EQ(first.works, 2);
    // New codes are given from 9999999 downwards in cocv order: ...01 gets 9999999 and ...02 gets
    // 9999998, and holders NS1 and NS2 are coded the same way.
    EXPECT_EQ(codes(u"SELECT cocv, num FROM coroe WHERE idexpediteur = 7 ORDER BY num DESC"_s),
              (QStringList{u"1000000001=9999999"_s, u"1000000002=9999998"_s}));
    EXPECT_EQ(codes(u"SELECT codecle, num FROM corad WHERE idexpediteur = 7 AND num <> 'SOUSED' ORDER BY num DESC"_s),
              (QStringList{u"NS1=9999999"_s, u"NS2=9999998"_s}));

    const QList<QByteArray> lines = linesOf(path);
    QByteArrayList types;
    for (const QByteArray& line : lines) {
        // The SE holder appears in no record.
        EXPECT_FALSE(line.contains("Sous")) << "the sub-publisher is written nowhere";
        types << line.mid(7, 2);
    }
    // The header, then seven records for each of the two works.
    EXPECT_EQ(types.size(), 1 + 2 * 7);
    EXPECT_EQ(lines.at(1).left(12), "999999910000");
    EXPECT_EQ(lines.at(1).mid(12, 8), "PREMIERE") << "no long title: the SACEM title";
    EXPECT_EQ(lines.at(1).mid(73, 8), "00000000") << "no creation date";
    EXPECT_EQ(lines.at(8).left(12), "999999810001");
    EXPECT_EQ(lines.at(8).mid(73, 8), "01052020");
    EXPECT_EQ(db().scalar(u"SELECT observations FROM exports"_s).toString(),
              u"EXPORT pour tiers Harbour Lane Music et société Éditions du Lirado"_s);

    prompter.planAnswer(Answer::Yes); // replace the file
    const CatalogShipmentExport::Result second = exportTo(path);
    ASSERT_TRUE(second.written);
    // A repeated shipment finds every code already given, creates none, and writes the same bytes.
    EXPECT_EQ(second.newWorkCodes + second.newHolderCodes, 0);
    EXPECT_EQ(linesOf(path), lines);
}

// A catalogue larger than the blocks the file is written in, its shares
// stored out of the order of the works: each work keeps its own shares, in
// the order they were stored, and no record is lost or written twice.
TEST_P(CatalogShipmentExportTest, ALargeCatalogueKeepsEachWorksSharesInTheirOrder)
{
    constexpr int kWorks = 1200;
    // Codes 2000000000 upwards keep these works apart from the fixture's.
    const auto cocv = [](int w) { return QString::number(2000000000 + w); };
    {
        Transaction transaction(db());
        for (int w = 0; w < kWorks; ++w)
            db().exec(u"INSERT INTO oeu (cocv, titresacem, societe) VALUES (?, ?, 2)"_s,
                      {cocv(w), QString(u"TITRE "_s + QString::number(w))});
        // Every publisher's share first, then every writer's: the rows of a work lie far apart.
        for (const auto& [holder, category] : {std::pair{u"NS2"_s, u"E"_s}, std::pair{u"NS1"_s, u"CA"_s}}) {
            for (int w = kWorks - 1; w >= 0; --w)
                db().exec(u"INSERT INTO oad (cocv, codecle, categorie, qpdepsacem, qpdrmsacem, qpdep, qpdrm, qpphono) "
                          u"VALUES (?, ?, ?, 50, 50, 50, 50, 50)"_s,
                          {cocv(w), holder, category});
        }
        transaction.commit();
    }
    SilentProgress progress;
    CatalogShipmentExport shipment(db(), prompter, progress);
    const QString path = dir.filePath(u"large.txt"_s);
    const CatalogShipmentExport::Result result = shipment.run({2, 7, path, QDate(2026, 12, 1)});
    ASSERT_TRUE(result.written) << qPrintable(result.message);
    // Company 2 also owns fixture work 1000000009, which has no shares.
    EXPECT_EQ(result.works, kWorks + 1); // and the work of the fixture, without shares

    const QList<QByteArray> lines = linesOf(path);
    // More than 1 MiB, so the file spans many write blocks.
    ASSERT_GT(QFileInfo(path).size(), 1 << 20);
    // Per work with shares: its record, two SACEM shares, two contract shares, a writer, a publisher.
    ASSERT_EQ(lines.size(), 1 + 1 + kWorks * 7);
    int works = 0;
    QByteArrayList categories;
    for (const QByteArray& line : lines) {
        // Exactly one CR per line, at its end: no record is split or merged with another.
        ASSERT_TRUE(line.endsWith('\r') && line.indexOf('\r') == line.size() - 1) << line.constData();
        if (line.mid(7, 2) == "10") {
            // The sequence is the work's index cut to its leading three digits: work 5 gives
            // "005", work 1000 gives "100".
            EXPECT_EQ(line.mid(9, 3), QString::number(works).rightJustified(3, u'0', true).toLatin1());
            ++works;
        } else if (line.mid(7, 2) == "11") {
            categories << line.mid(22, 4).trimmed();
        }
    }
    EXPECT_EQ(works, kWorks + 1);
    ASSERT_EQ(categories.size(), 2 * kWorks);
    for (int i = 0; i < categories.size(); i += 2)
        ASSERT_EQ(QByteArray(categories.at(i) + '/' + categories.at(i + 1)), "E/CA") << "work " << i / 2;
}

TEST_P(CatalogShipmentExportTest, NewCodesStayBelowThePartnersOwnAndSkipTakenOnes)
{
    // Partner 7 already uses 9500000 and 9499999, plus a non-numeric code; the code with partner 8
    // belongs to another partner. Work ...01 then gets 9499998, one below the taken 9499999.
    db().exec(u"INSERT INTO coroe (cocv, num, idexpediteur) VALUES ('1000000002', '9500000', 7), "
              u"('9999999999', '9499999', 7), ('8888888888', 'ABC', 7), ('1000000001', '0000005', 8)"_s);
    ASSERT_TRUE(exportTo(dir.filePath(u"a.txt"_s)).written);
    EXPECT_EQ(db().scalar(u"SELECT num FROM coroe WHERE cocv = '1000000001' AND idexpediteur = 7"_s).toString(),
              u"9499998"_s);
}

TEST_P(CatalogShipmentExportTest, AWorkThatCannotBeWrittenRefusesTheWholeExport)
{
    const QString path = dir.filePath(u"catship.txt"_s);
    {
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("ancien");
    }
    // An eight-digit work code cannot be written, so the export is refused.
    db().exec(u"INSERT INTO coroe (cocv, num, idexpediteur) VALUES ('1000000002', '12345678', 7)"_s);
    prompter.planAnswer(Answer::Yes);
    const CatalogShipmentExport::Result refused = exportTo(path);
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(refused.message.contains(u"1000000002"_s)) << qPrintable(refused.message);
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    // The file already there keeps its contents.
    EXPECT_EQ(existing.readAll(), "ancien");
    // Codes allocated during the refused export are not kept, and no export row is recorded.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM coroe WHERE num <> '12345678'"_s).toInt(), 0)
        << "no code kept from a refused export";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM exports"_s).toInt(), 0);
}

TEST_P(CatalogShipmentExportTest, MissingChoicesAndAnUnwantedOverwriteStopBeforeWriting)
{
    SilentProgress progress;
    CatalogShipmentExport shipment(db(), prompter, progress);
    // Company 0 means none was chosen; the export stops with this message.
    EXPECT_EQ(shipment.run({0, 7, dir.filePath(u"x.txt"_s), QDate(2026, 1, 1)}).message,
              u"Pas de société selectionnée, Export impossible"_s);
    EXPECT_EQ(shipment.run({1, 0, dir.filePath(u"x.txt"_s), QDate(2026, 1, 1)}).message,
              u"Pas de Tiers éditeur selectionné, Export impossible"_s);
    const QString path = dir.filePath(u"kept.txt"_s);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    // No answers the overwrite question, so the empty file stays as it was and no code is
    // allocated.
    prompter.planAnswer(Answer::No);
    EXPECT_FALSE(shipment.run({1, 7, path, QDate(2026, 1, 1)}).written);
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM coroe"_s).toInt(), 0);
}

} // namespace

LIRADO_ON_EVERY_ENGINE(CatalogShipmentExportTest);
