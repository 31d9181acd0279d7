// The frame the partner readers store a catalogue file through, and the
// checks of the import window before a reader gets the file.

#include "core/Progress.h"
#include "sacem/ExternalCatalogueStore.h"
#include "sacem/ExternalImportChoice.h"
#include "sacem/HoldingTablesFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class ExternalCatalogueStoreTest : public HoldingTablesTest {
protected:
    ExternalImportFile file() const
    {
        ExternalImportFile f;
        f.typeImport = u"CA"_s;
        f.fileName = u"/chez/partenaire/catalogue.txt"_s;
        f.senderId = 2;
        f.senderCompany = 1;
        f.subPublisherName = u"Sous-éditions Lirado"_s;
        f.subPublisherCae = u"00099"_s;
        return f;
    }
    // A work of a writer and a publisher whose collected share the
    // sub-publisher takes over.
    ExternalWork valse(ExternalCatalogueStore& store, double handed)
    {
        ExternalWork w;
        w.cotage = u"V001"_s;
        w.titre = u"La Valse"_s;
        w.sousTitre = u"lente"_s;
        ExternalShare writer;
        writer.idAd = store.partyNamed({u"Marchand"_s, u"CA"_s, {}, {}});
        writer.categorie = u"CA"_s;
        writer.pOwn = writer.pColl = writer.mOwn = writer.mColl = 50.0;
        ExternalShare publisher;
        publisher.idAd = store.partyNamed({u"Roux Music"_s, u"E"_s, {}, {}});
        publisher.categorie = u"E"_s;
        publisher.pOwn = publisher.mOwn = 50.0;
        publisher.pHanded = handed;
        publisher.mHanded = handed;
        w.shares = {writer, publisher};
        return w;
    }
    QStringList sharesOf(const QString& cotage)
    {
        return column(u"SELECT s.categorie || ' ' || a.nom || ' ' || COALESCE(CAST(s.pcoll AS VARCHAR(20)), '-') "
                      u"|| ' ' || COALESCE(CAST(s.mcoll AS VARCHAR(20)), '-') || ' ' || "
                      u"CASE WHEN s.isdeposant THEN 'D' ELSE '' END "
                      u"FROM extoad s JOIN extad a ON a.id = s.idad JOIN extoe o ON o.id = s.idoe "
                      u"WHERE o.cotage = ? ORDER BY s.idextoad"_s,
                      {cotage});
    }
};

} // namespace

TEST_P(ExternalCatalogueStoreTest, AFileIsStoredWithItsImportRowSubPublisherAndClosingRows)
{
    {
        ExternalCatalogueStore store(db(), file());
        EXPECT_TRUE(store.storeWork(valse(store, 70)));
        ExternalWork untitled;
        untitled.cotage = u"X"_s;
        EXPECT_FALSE(store.storeWork(untitled));
        EXPECT_EQ(store.worksStored(), 1);
        store.commit();
    }
    EXPECT_EQ(column(u"SELECT typeimport || ' ' || nomfichier || ' ' || CAST(idexpediteur AS VARCHAR(9)) "
                     u"FROM extimports"_s),
              QStringList{u"CA /chez/partenaire/catalogue.txt 2"_s});
    EXPECT_EQ(column(u"SELECT titre || ' ' || soustitre || ' ' || nomfichier || ' ' || caesoused || ' ' || "
                     u"CAST(idsociete AS VARCHAR(9)) FROM extoe WHERE numexport IS NULL"_s),
              QStringList{u"La Valse lente catalogue.txt 00099 1"_s});
    EXPECT_EQ(column(u"SELECT nom FROM extad WHERE \"type\" = 'SOUSED' AND codecae = '00099'"_s),
              QStringList{u"Sous-éditions Lirado"_s});
    const QStringList shares = sharesOf(u"V001"_s);
    ASSERT_EQ(shares.size(), 3);
    EXPECT_EQ(shares[1], u"E Roux Music - - "_s) << "the collected share handed over stays empty on its row";
    EXPECT_TRUE(shares[2].startsWith(u"SE Sous-éditions Lirado 50"_s)) << shares[2].toStdString();
    EXPECT_TRUE(shares[2].endsWith(u" 70 D"_s) || shares[2].endsWith(u" 70.0 D"_s))
        << "performance capped at 50, mechanical not: " << shares[2].toStdString();
}

TEST_P(ExternalCatalogueStoreTest, ARepeatedCatalogueNumberReplacesTheWorkToDeclareItAgain)
{
    {
        ExternalCatalogueStore store(db(), file());
        store.storeWork(valse(store, 30));
        store.commit();
    }
    db().exec(u"UPDATE extoe SET numexport = 9, codecontrat = '123'"_s);
    {
        ExternalCatalogueStore store(db(), file());
        ExternalWork again = valse(store, 20);
        again.titre = u"La Valse (nouvelle)"_s;
        again.shares.removeFirst();
        store.storeWork(again);
        store.commit();
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE numexport IS NULL AND numimport = 2 AND codecontrat = '123'"_s),
              1);
    EXPECT_EQ(column(u"SELECT titre FROM extoe"_s), QStringList{u"La Valse (nouvelle)"_s});
    EXPECT_EQ(sharesOf(u"V001"_s).size(), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extad WHERE \"type\" = 'SOUSED'"_s), 1)
        << "the sub-publisher is found again by its CAE number";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extad WHERE nom = 'Roux Music'"_s), 1);
}

TEST_P(ExternalCatalogueStoreTest, AFileNotCommittedLeavesNothing)
{
    {
        ExternalCatalogueStore store(db(), file());
        store.storeWork(valse(store, 10));
    }
    for (const char* table : {"extimports", "extoe", "extad", "extoad"})
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(table)), 0) << table;
}

TEST_P(ExternalCatalogueStoreTest, ImportingChecksInOrderThenHandsTheFileToItsReader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cat.txt"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("M1120001289400000000000000000000000\n");
    f.close();

    ExternalImportDispatcher dispatcher(db());
    SilentProgress progress;
    ExternalImportChoice choice;
    choice.fileName = path;
    EXPECT_EQ(dispatcher.run(choice, progress).message, u"Vous devez choisir un type d'import"_s);
    choice.format = externalformats::CafeConcerto;
    choice.fileName = dir.filePath(u"absent.txt"_s);
    EXPECT_EQ(dispatcher.run(choice, progress).message, u"Vous devez choisir un fichier"_s);
    choice.fileName = path;
    EXPECT_EQ(dispatcher.run(choice, progress).message,
              u"La table des Contrats Généraux est vide, l'import est impossible"_s);
    db().exec(u"INSERT INTO extcg (code, codecess, nomcess) VALUES ('1', '00099', 'Sous-éditions Lirado')"_s);
    EXPECT_EQ(dispatcher.run(choice, progress).message, u"Ce format d'import n'est pas encore disponible."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extimports"_s), 0);

    choice.subPublisherCae = u"00099"_s;
    choice.senderId = 5;
    ExternalImportFile received;
    externalformats::install(externalformats::CafeConcerto,
                             [&](Database&, const ExternalImportFile& file, Progress&) {
                                 received = file;
                                 return externalformats::ReaderOutcome{true, u"1 oeuvre(s) importée(s)"_s};
                             });
    const externalformats::ReaderOutcome outcome = dispatcher.run(choice, progress);
    externalformats::install(externalformats::CafeConcerto, {});
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(received.fileName, path);
    EXPECT_EQ(received.typeImport, u"CA"_s);
    EXPECT_EQ(received.subPublisherCae, u"00099"_s);
    EXPECT_EQ(received.senderId, 5);
}

LIRADO_ON_EVERY_ENGINE(ExternalCatalogueStoreTest);
