// The partners' catalogue files loaded into the holding tables, through the
// readers the program installs.
#include "core/Cp1252.h"
#include "core/Progress.h"
#include "partners/CafeConcertoImport.h"
#include "partners/CatalogShipmentImport.h"
#include "partners/CatalogueReaders.h"
#include "partners/PartnerCatalogueLines.h"
#include "sacem/ExternalImportChoice.h"
#include "sacem/HoldingTablesFixture.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
namespace cs = partnerlines::catship;
namespace cc = partnerlines::cafeconcerto;

namespace {

// Fixture over the holding-tables database. Each helper feeds the importers a written file or
// reads back what they stored.
class PartnerCatalogueImportTest : public HoldingTablesTest {
protected:
    // Each call gets a new numbered file in the temporary directory, so one test can import
    // several files. Lines are joined with CR LF, the last one included, and encoded as
    // Windows-1252. The prefix goes in as raw bytes before them, which is how a byte order mark is
    // placed.
    QString write(const QStringList& lines, const QByteArray& prefix = {})
    {
        const QString path = m_dir.filePath(u"catalogue"_s + QString::number(++m_files) + u".txt"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(prefix + cp1252::encode(QString(lines.join(u"\r\n"_s) + u"\r\n"_s)));
        return path;
    }
    // The sub-publisher's name and CAE are what the imports store as the depositor share. The
    // sender defaults to 2, which the extimports checks expect.
    ExternalImportFile file(const QString& path, int sender = 2) const
    {
        ExternalImportFile f;
        f.fileName = path;
        f.senderId = sender;
        f.senderCompany = 1;
        f.subPublisherName = u"Sous-éditions Lirado"_s;
        f.subPublisherCae = u"00099"_s;
        return f;
    }
    // The listed names are the partners whose collected shares go to the sub-publisher.
    externalformats::ReaderOutcome cafe(const QString& path, const QStringList& listed = {})
    {
        SilentProgress progress;
        return cafeconcertoimport::run(db(), file(path), listed, progress);
    }
    externalformats::ReaderOutcome shipment(const QString& path, int sender = 2)
    {
        SilentProgress progress;
        return catalogshipmentimport::run(db(), file(path, sender), progress);
    }
    // category, name, owned and collected shares, "D" for the depositor
    QStringList sharesOf(const QString& cotage)
    {
        QStringList rows;
        // ORDER BY s.idextoad keeps the order in which the importer inserted the shares, which
        // puts the depositor row last.
        QSqlQuery q = db().select(u"SELECT s.categorie, a.nom, s.pown, s.pcoll, s.mown, s.mcoll, s.isdeposant "
                                  u"FROM extoad s JOIN extad a ON a.id = s.idad JOIN extoe o ON o.id = s.idoe "
                                  u"WHERE o.cotage = ? ORDER BY s.idextoad"_s,
                                  {cotage});
        // A NULL share prints as "-", which is how a share handed to the sub-publisher shows.
        // Other values go through QString::number, so 50.0 prints as 50.
        const auto number = [](const QVariant& v) { return v.isNull() ? u"-"_s : QString::number(v.toDouble()); };
        // Fields are joined by spaces, with an empty last field when the row is not the
        // depositor's, so such expected rows end with a space.
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), number(q.value(2)),
                                number(q.value(3)), number(q.value(4)), number(q.value(5)),
                                q.value(6).toBool() ? u"D"_s : QString()}
                        .join(u' ');
        return rows;
    }
    // Holds the files written by write and removes them when the fixture ends.
    QTemporaryDir m_dir;
    int m_files = 0;
};

QStringList valseAndTango()
{
    // Two works: La Valse, with a subtitle and three parties, two of them named with "Roux"; and
    // Le Tango, with one party whose role XX is unknown. As the reader test shows, a party's
    // fourth and fifth numbers form a fraction for the performance share, and the last two give a
    // whole part and thousandths for the mechanical share, so Anne's 1, 2 and 50, 0 give 50 and
    // 50.
    return {cc::signatureLine(),
            cc::work(u"La Valse"_s, u"V1"_s),
            cc::subtitle(u"lente"_s),
            cc::party({u"Anne"_s, u"Marchand"_s, u"CA"_s, 1, 2, 50, 0}),
            cc::party({QString(), u"ROUX MUSIC"_s, u"EO"_s, 30, 100, 20, 0}),
            cc::party({QString(), u"Editions Roux bis"_s, u"SE"_s, 40, 100, 30, 0}),
            cc::work(u"Le Tango"_s, u"T1"_s),
            cc::party({u"Paul"_s, u"Leclerc"_s, u"XX"_s, 1, 1, 100, 0})};
}

} // namespace

TEST_P(PartnerCatalogueImportTest, CafeConcertoListedPartiesGoToTheSubPublisherCappedAtFifty)
{
    // "roux" matches both ROUX MUSIC and Editions Roux bis regardless of case, and Anne Marchand
    // is not listed. The listed rows keep their owned shares but show "-" for collected, and the
    // depositor row, marked D, comes last.
    const externalformats::ReaderOutcome outcome = cafe(write(valseAndTango()), {u"roux"_s});
    ASSERT_TRUE(outcome.done) << outcome.message.toStdString();
    EXPECT_EQ(outcome.message, u"2 oeuvre(s) importée(s)"_s);
    // 30 + 40 of performance handed over: the sub-publisher collects 50; the
    // mechanical shares add up without limit.
    EXPECT_EQ(sharesOf(u"V1"_s), (QStringList{u"CA Anne Marchand 50 50 50 50 "_s, u"E ROUX MUSIC 30 - 20 - "_s,
                                              u"SE Editions Roux bis 40 - 30 - "_s,
                                              u"SE Sous-éditions Lirado 0 50 0 50 D"_s}));
    // The unknown role XX gives category "?". With nothing handed over, the depositor row is still
    // written, with all four shares at 0.
    EXPECT_EQ(sharesOf(u"T1"_s), (QStringList{u"? Paul Leclerc 100 100 100 100 "_s,
                                              u"SE Sous-éditions Lirado 0 0 0 0 D"_s}));
    EXPECT_EQ(column(u"SELECT typeimport || ' ' || idexpediteur FROM extimports"_s), QStringList{u"CA 2"_s});
    EXPECT_EQ(column(u"SELECT soustitre FROM extoe WHERE cotage = 'V1'"_s), QStringList{u"lente"_s});
    // The party type follows the category: E for the EO role.
    EXPECT_EQ(column(u"SELECT \"type\" FROM extad WHERE nom = 'ROUX MUSIC'"_s), QStringList{u"E"_s});
}

TEST_P(PartnerCatalogueImportTest, CafeConcertoReimportReplacesSharesAndDeclaresAgain)
{
    ASSERT_TRUE(cafe(write(valseAndTango())).done);
    // Marking every work as exported lets the test see which works the reimport touches.
    db().exec(u"UPDATE extoe SET numexport = 4"_s);
    // La Valse comes again, now with a single party under role AO.
    const QStringList second{cc::signatureLine(), cc::work(u"La Valse"_s, u"V1"_s),
                             cc::party({u"Claire"_s, u"Fontaine"_s, u"AO"_s, 1, 1, 100, 0})};
    ASSERT_TRUE(cafe(write(second)).done);
    // The three old parties are replaced, not merged, and AO gives category A.
    EXPECT_EQ(sharesOf(u"V1"_s), (QStringList{u"A Claire Fontaine 100 100 100 100 "_s,
                                              u"SE Sous-éditions Lirado 0 0 0 0 D"_s}));
    // The reimport updates rows rather than adding them: there are still 2 works, V1's numexport
    // is back to NULL while T1 keeps 4, and the sub-publisher party exists once.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe"_s), 2);
    EXPECT_EQ(column(u"SELECT cotage FROM extoe WHERE numexport IS NULL"_s), QStringList{u"V1"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extad WHERE \"type\" = 'SOUSED'"_s), 1);
}

TEST_P(PartnerCatalogueImportTest, RefusedFilesWriteNothing)
{
    QStringList badSignature = valseAndTango();
    // Changing only the first character of the signature line is enough to refuse the file.
    badSignature[0] = u"X"_s + badSignature[0].mid(1);
    const externalformats::ReaderOutcome cafeRefused = cafe(write(badSignature));
    EXPECT_FALSE(cafeRefused.done);
    EXPECT_EQ(cafeRefused.message, u"Ce fichier ne semble pas provenir de Cafe'Concerto. Import annulé."_s);

    // A shipment made of a work line with no header is refused.
    EXPECT_FALSE(shipment(write({cs::work({u"1"_s, u"Sans en-tête"_s, {}, {}, {}, false})})).done);

    SilentProgress progress;
    ExternalImportFile noCae = file(write(valseAndTango()));
    // A CAE of spaces counts as missing and refuses the import even though the file is valid.
    noCae.subPublisherCae = u"  "_s;
    EXPECT_FALSE(cafeconcertoimport::run(db(), noCae, {}, progress).done);

    // Each refusal above happens before anything is written, so all four tables stay empty.
    for (const char* table : {"extimports", "extoe", "extad", "extoad"})
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(table)), 0) << table;
}

TEST_P(PartnerCatalogueImportTest, ByteOrderMarkIsNotPartOfTheSignature)
{
    // The mark is written before the signature line; the import must skip it and still find both
    // works.
    EXPECT_TRUE(cafe(write(valseAndTango(), "\xEF\xBB\xBF")).done);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe"_s), 2);
}

TEST_P(PartnerCatalogueImportTest, CatalogShipmentSharesPartiesAndSubPublisher)
{
    // A share line holds work, party code, role, control flag, then mechanical owned, performance
    // owned, performance collected and mechanical collected. P1 is controlled, so its 30 and 40 go
    // to Lirado, below the cap. P2 is not controlled and keeps its 20 and 10 under ES; with no
    // publisher line its name is empty, which gives the double space in its row.
    const QStringList lines{
        cs::header(u"000042"_s),
        cs::work({u"1234"_s, u"La Valse"_s, u"FR"_s, QDate(2001, 2, 3), {}, false}),
        cs::share({u"1234"_s, u"W1"_s, u"CA"_s, true, 50, 50, 50, 50}),
        cs::share({u"1234"_s, u"P1"_s, u"OP"_s, true, 50, 50, 30, 40}),
        cs::share({u"1234"_s, u"P2"_s, u"SP"_s, false, 0, 0, 20, 10}),
        cs::composer(u"1234"_s, u"W1"_s, u"Anne"_s, u"Marchand"_s, u"111"_s),
        cs::publisher(u"1234"_s, u"P1"_s, u"Roux Music"_s, u"222"_s),
        cs::work({u"55"_s, u"Le Tango"_s, {}, {}, {}, false}),
        cs::share({u"55"_s, u"P1"_s, u"OP"_s, true, 100, 100, 60, 100}),
    };
    const externalformats::ReaderOutcome outcome = shipment(write(lines));
    ASSERT_TRUE(outcome.done) << outcome.message.toStdString();
    EXPECT_EQ(outcome.message, u"2 oeuvre(s) importée(s)"_s);
    // A controlled publisher's collection passes to the sub-publisher, capped
    // at 50 for the performance share; a controlled writer keeps it.
    EXPECT_EQ(sharesOf(u"1234"_s), (QStringList{u"CA Anne Marchand 50 50 50 50 "_s, u"E Roux Music 50 - 50 - "_s,
                                                u"ES  0 20 0 10 "_s, u"SE Sous-éditions Lirado 0 30 0 40 D"_s}));
    // For work 55, the 60 of performance collected is capped at 50, while the mechanical 100
    // passes whole.
    EXPECT_EQ(sharesOf(u"55"_s), (QStringList{u"E Roux Music 100 - 100 - "_s,
                                              u"SE Sous-éditions Lirado 0 50 0 100 D"_s}));
    // The import records the header's sending number.
    EXPECT_EQ(column(u"SELECT typeimport || ' ' || idmaestro FROM extimports"_s), QStringList{u"CA 000042"_s});
    EXPECT_EQ(column(u"SELECT nom || ' ' || codecae || ' ' || \"type\" FROM extad WHERE codemaestro = 'W1'"_s),
              QStringList{u"Anne Marchand 111 Composer"_s});
    EXPECT_EQ(column(u"SELECT formatimport || ' ' || territoire FROM extoe WHERE cotage = '1234'"_s),
              QStringList{u"CS FR"_s});
    // One original-publisher row for the publisher of both works.
    EXPECT_EQ(column(u"SELECT a.nom FROM extmatch m JOIN extad a ON a.id = m.idad"_s), QStringList{u"Roux Music"_s});
}

TEST_P(PartnerCatalogueImportTest, CatalogShipmentSendingNumberAndWorksOfTheSamePartner)
{
    const QStringList first{cs::header(u"000001"_s), cs::work({u"1"_s, u"Un"_s, {}, {}, {}, false}),
                            cs::share({u"1"_s, u"W1"_s, u"CA"_s, false, 100, 100, 100, 100}),
                            cs::composer(u"1"_s, u"W1"_s, u"Anne"_s, u"Marchand"_s, {})};
    ASSERT_TRUE(shipment(write(first)).done);
    // The same file carries the same sending number from the same sender, so it is refused with a
    // message.
    const externalformats::ReaderOutcome again = shipment(write(first));
    EXPECT_FALSE(again.done);
    EXPECT_EQ(again.message, u"Vous avez dejà importé ce fichier !"_s);

    // A new sending: the known work stays as it is, its known party is reused.
    const QStringList second{cs::header(u"000002"_s), cs::work({u"1"_s, u"Un modifié"_s, {}, {}, {}, false}),
                             cs::share({u"1"_s, u"W9"_s, u"CA"_s, false, 100, 100, 100, 100}),
                             cs::work({u"2"_s, u"Deux"_s, {}, {}, {}, false}),
                             cs::share({u"2"_s, u"W1"_s, u"A"_s, false, 100, 100, 100, 100})};
    // Known work 1 keeps "Un" and is reported after the count. Its share for the new party W9 is
    // not stored, since only one of W1 and W9 exists in extad. Work 2's share names W1 with no
    // composer line, and the stored Anne Marchand party is used.
    const externalformats::ReaderOutcome outcome = shipment(write(second));
    ASSERT_TRUE(outcome.done);
    EXPECT_TRUE(outcome.message.startsWith(u"1 oeuvre(s) importée(s)\r\nOeuvre 1 "_s)) << outcome.message.toStdString();
    EXPECT_EQ(column(u"SELECT titre FROM extoe ORDER BY cotage"_s), (QStringList{u"Un"_s, u"Deux"_s}));
    EXPECT_EQ(sharesOf(u"2"_s).first(), u"A Anne Marchand 100 100 100 100 "_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extad WHERE codemaestro IN ('W1', 'W9')"_s), 1);

    // Another partner may send the same sending number.
    EXPECT_TRUE(shipment(write(first), 3).done);
}

TEST_P(PartnerCatalogueImportTest, TheDispatcherRunsTheInstalledReaders)
{
    // Installs the program's readers into the dispatcher's format table.
    installCatalogueReaders();
    // The dispatcher's table outlives the test: later tests meet the formats
    // without reader.
    const auto uninstall = qScopeGuard([] {
        // Installing an empty reader leaves the format without a reader again.
        externalformats::install(externalformats::Counterpoint, {});
        externalformats::install(externalformats::CafeConcerto, {});
    });
    // This catalogue row carries the same CAE and name that the choice gives for the
    // sub-publisher.
    db().exec(u"INSERT INTO extcg (code, codecess, nomcess) VALUES ('C1', '00099', 'Sous-éditions Lirado')"_s);
    ExternalImportChoice choice;
    choice.format = externalformats::CafeConcerto;
    choice.fileName = write(valseAndTango());
    choice.subPublisherCae = u"00099"_s;
    choice.subPublisherName = u"Sous-éditions Lirado"_s;
    choice.senderId = 2;
    SilentProgress progress;
    // The dispatcher picks the reader installed for choice.format and runs it on the file.
    const externalformats::ReaderOutcome outcome = ExternalImportDispatcher(db()).run(choice, progress);
    EXPECT_TRUE(outcome.done) << outcome.message.toStdString();
    // Installation also gave Counterpoint a reader, which the guard above clears.
    EXPECT_TRUE(externalformats::readerFor(externalformats::Counterpoint));
}

LIRADO_ON_EVERY_ENGINE(PartnerCatalogueImportTest);
