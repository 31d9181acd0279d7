// IRIS and Bucks music files imported through the import window's
// dispatcher, on every engine.

#include "core/Progress.h"
#include "partners/BucksReader.h"
#include "partners/IrisAndBucksReaders.h"
#include "sacem/ExternalImportChoice.h"
#include "sacem/HoldingTablesFixture.h"
#include "support/BucksReportWriter.h"
#include "support/IrisFileWriter.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class IrisAndBucksImportTest : public HoldingTablesTest {
protected:
    void SetUp() override
    {
        HoldingTablesTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_dir.isValid());
        installIrisAndBucksReaders(m_dir.path());
        db().exec(u"INSERT INTO extcg (code, codecess, nomcess) VALUES ('1', '00099', 'Sous-éditions Lirado')"_s);
    }
    void TearDown() override
    {
        externalformats::install(externalformats::Iris, {});
        externalformats::install(externalformats::BucksMusic, {});
        HoldingTablesTest::TearDown();
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    externalformats::ReaderOutcome import(int format, const QString& path, const QString& cae = u"00099"_s)
    {
        ExternalImportChoice choice;
        choice.format = format;
        choice.fileName = path;
        choice.subPublisherCae = cae;
        choice.subPublisherName = u"Sous-éditions Lirado"_s;
        choice.senderId = 4;
        choice.senderCompany = 1;
        SilentProgress progress;
        return ExternalImportDispatcher(db()).run(choice, progress);
    }
    // category name pcoll mcoll, in the order stored.
    QStringList sharesOf(const QString& cotage)
    {
        return column(u"SELECT s.categorie || ' ' || a.nom || ' ' || "
                      u"COALESCE(CAST(CAST(s.pcoll * 100 AS INTEGER) AS VARCHAR(20)), '-') || ' ' || "
                      u"COALESCE(CAST(CAST(s.mcoll * 100 AS INTEGER) AS VARCHAR(20)), '-') "
                      u"FROM extoad s JOIN extad a ON a.id = s.idad JOIN extoe o ON o.id = s.idoe "
                      u"WHERE o.cotage = ? ORDER BY s.idextoad"_s,
                      {cotage});
    }
    int rows(const char* table) { return count(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(table)); }

    QTemporaryDir m_dir;
};

irisfile::Party irisParty(const QString& name, const QString& role, const QString& control, const QString& collected)
{
    irisfile::Party p;
    p.name = name;
    p.role = role;
    p.control = control;
    p.mechOwned = p.perfOwned = u"100"_s;
    p.mechCollected = p.perfCollected = collected;
    return p;
}

irisfile::Work irisWork()
{
    irisfile::Work w;
    w.cotage = u"PM001"_s;
    w.title = u"Cielito"_s;
    w.nationality = u"VZ"_s;
    w.parties = {irisParty(u"Luis Pena"_s, u"W"_s, u"N"_s, u"20"_s),
                 irisParty(u"Peer Caracas"_s, u"OP"_s, u"Y"_s, u"30"_s),
                 irisParty(u"Peer Sub"_s, u"SP"_s, u"Y"_s, u"40"_s),
                 irisParty(u"Ediciones ROUX"_s, u"AD"_s, u"N"_s, u"10"_s)};
    return w;
}

} // namespace

TEST_P(IrisAndBucksImportTest, AnIrisFileStoresItsWorkSharesAndCappedSubPublisherRow)
{
    write(u"IRIS.txt"_s, "\r\n\r\nediciones roux\r\n");
    const auto outcome = import(externalformats::Iris, write(u"iris.txt"_s, irisfile::file({irisWork()})));
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.message, u"1 oeuvre(s) importée(s)"_s);
    EXPECT_EQ(column(u"SELECT typeimport FROM extimports"_s), QStringList{u"IR"_s});
    EXPECT_EQ(column(u"SELECT titre || ' ' || nationalite || ' ' || nomfichier FROM extoe"_s),
              QStringList{u"Cielito VE iris.txt"_s});
    EXPECT_EQ(sharesOf(u"PM001"_s), (QStringList{u"A Luis Pena 2000 2000"_s, u"E Peer Caracas 0 0"_s,
                                                 u"SE Peer Sub 0 0"_s, u"E Ediciones ROUX - -"_s,
                                                 u"SE Sous-éditions Lirado 5000 8000"_s}))
        << "30 + 40 + 10 handed over: performance capped at 50, mechanical not";
    EXPECT_EQ(column(u"SELECT \"type\" FROM extad WHERE nom = 'Peer Sub'"_s), QStringList{u"SE"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoad WHERE isdeposant = TRUE"_s), 1);
}

TEST_P(IrisAndBucksImportTest, ReimportingAnIrisFileReplacesTheSharesOfItsWorks)
{
    const QString path = write(u"iris.txt"_s, irisfile::file({irisWork()}));
    ASSERT_TRUE(import(externalformats::Iris, path).done);
    db().exec(u"UPDATE extoe SET numexport = 3"_s);
    irisfile::Work again = irisWork();
    again.parties.removeLast();
    again.parties.removeLast();
    write(u"iris.txt"_s, irisfile::file({again}));
    ASSERT_TRUE(import(externalformats::Iris, path).done);
    EXPECT_EQ(rows("extoe"), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE numexport IS NULL AND numimport = 2"_s), 1);
    EXPECT_EQ(sharesOf(u"PM001"_s), (QStringList{u"A Luis Pena 2000 2000"_s, u"E Peer Caracas 0 0"_s,
                                                 u"SE Sous-éditions Lirado 3000 3000"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extad WHERE nom = 'Luis Pena'"_s), 1) << "parties are found by name";
}

TEST_P(IrisAndBucksImportTest, RefusedFilesWriteNothing)
{
    irisfile::Work withoutSignature = irisWork();
    withoutSignature.signature.clear();
    EXPECT_EQ(import(externalformats::Iris, write(u"bad.txt"_s, irisfile::file({withoutSignature}))).message,
              u"Ce fichier ne semble pas provenir d'Iris. Import annulé."_s);
    EXPECT_EQ(import(externalformats::BucksMusic, write(u"bad.rpt"_s, "Some other report\r\n")).message,
              BucksReader::notBucksFile());
    EXPECT_EQ(import(externalformats::Iris, write(u"iris.txt"_s, irisfile::file({irisWork()})), u"  "_s).message,
              partnerimport::noSubPublisherCae());
    for (const char* table : {"extimports", "extoe", "extad", "extoad", "extmatch"})
        EXPECT_EQ(rows(table), 0) << table;
}

TEST_P(IrisAndBucksImportTest, ALongCatalogueNumberIsReportedAndTheOtherWorksStored)
{
    irisfile::Work tooLong = irisWork();
    tooLong.cotage = u"PM0000000001"_s;
    irisfile::Work emptyNumber = irisWork();
    emptyNumber.cotage.clear();
    const QString path = write(u"iris.txt"_s, irisfile::file({irisWork(), tooLong, emptyNumber}));
    const auto outcome = import(externalformats::Iris, path);
    EXPECT_EQ(outcome.message, u"2 oeuvre(s) importée(s)\nOeuvre \"Cielito\" non importée : numéro de catalogue "
                               u"trop long (PM0000000001)"_s);
    ASSERT_TRUE(import(externalformats::Iris, path).done);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE cotage IS NULL"_s), 2)
        << "a work without catalogue number is appended every time, never matched";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE cotage = 'PM001'"_s), 1);
}

TEST_P(IrisAndBucksImportTest, LongTextsAreCutToTheirColumns)
{
    irisfile::Work w = irisWork();
    w.title = QString(100, u'T');
    w.subtitle = QString(70, u'S');
    w.comments = QString(150, u'C');
    w.nationality = u"VENEZUELA"_s;
    w.parties.first().name = QString(60, u'N');
    const QString path = write(u"iris.txt"_s, irisfile::file({w}));
    ASSERT_TRUE(import(externalformats::Iris, path).done);
    EXPECT_EQ(column(u"SELECT titre || '|' || soustitre || '|' || commentaires || '|' || nationalite FROM extoe"_s),
              QStringList{QString(80, u'T') + u'|' + QString(50, u'S') + u'|' + QString(100, u'C') + u"|VEN"_s});
    ASSERT_TRUE(import(externalformats::Iris, path).done);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extad WHERE nom = ?"_s, {QString(50, u'N')}), 1)
        << "a long name is found again by its cut form";
}

TEST_P(IrisAndBucksImportTest, ABucksReportStoresItsWorksPartiesAndOriginalPublishers)
{
    bucksreport::Work w;
    w.cotage = u"0000042"_s;
    w.title = u"Midnight Train"_s;
    w.published = QString();
    bucksreport::Party writer;
    writer.name = u"Ann Writer"_s;
    writer.role = u"CA"_s;
    writer.mechOwned = writer.perfOwned = 50;
    writer.mechCollected = writer.perfCollected = 50;
    bucksreport::Party publisher;
    publisher.composer = false;
    publisher.controlled = true;
    publisher.name = u"Origin Music"_s;
    publisher.role = u"OP"_s;
    publisher.mechOwned = publisher.perfOwned = 50;
    publisher.mechCollected = 60;
    publisher.perfCollected = 55.5;
    w.parties = {writer, publisher};
    const QString path = write(u"bucks.rpt"_s, bucksreport::file({w}));

    const auto outcome = import(externalformats::BucksMusic, path);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.message, u"Import n°1 - BucksMusic effectué\n1 Dates nulles = 01/01/1900"_s);
    EXPECT_EQ(column(u"SELECT typeimport FROM extimports"_s), QStringList{u"BM"_s});
    EXPECT_EQ(sharesOf(u"0000042"_s), (QStringList{u"CA Ann Writer 5000 5000"_s, u"E Origin Music 0 0"_s,
                                                   u"SE Sous-éditions Lirado 5000 6000"_s}));
    EXPECT_EQ(column(u"SELECT \"type\" FROM extad WHERE nom IN ('Ann Writer', 'Origin Music') ORDER BY nom"_s),
              (QStringList{u"Composer"_s, u"Publisher"_s}));
    EXPECT_EQ(count(u"SELECT nbrop FROM extoe"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE datepubli IS NOT NULL AND datecrea IS NOT NULL"_s), 1);

    ASSERT_TRUE(import(externalformats::BucksMusic, path).done);
    EXPECT_EQ(rows("extmatch"), 1) << "the original publisher is marked once";
    EXPECT_EQ(rows("extoe"), 1);
    EXPECT_EQ(sharesOf(u"0000042"_s).size(), 3);
}

TEST_P(IrisAndBucksImportTest, GeneratedFilesOfBothFormatsAreStoredWhole)
{
    ASSERT_TRUE(import(externalformats::Iris, write(u"gen-iris.txt"_s, irisfile::file(irisfile::generated(11, 25))))
                    .done);
    ASSERT_TRUE(
        import(externalformats::BucksMusic, write(u"gen.rpt"_s, bucksreport::file(bucksreport::generated(11, 25))))
            .done);
    EXPECT_EQ(rows("extoe"), 50);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoad WHERE isdeposant = TRUE"_s), 50);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoad WHERE isdeposant = TRUE AND pcoll > 50"_s), 0);
}

LIRADO_ON_EVERY_ENGINE(IrisAndBucksImportTest);
