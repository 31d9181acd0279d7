// Bringing the previous version's holders and works into the database, on
// every engine.
#include "core/Database.h"
#include "partners/ConversionFromPreviousVersion.h"
#include "support/CurrentDatabaseTest.h"
#include "support/OldDataFiles.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ConversionFromPreviousVersionTest : public CurrentDatabaseTest {
protected:
    ConversionFromPreviousVersion::Outcome convert()
    {
        SilentProgress progress;
        return ConversionFromPreviousVersion(db(), progress).run(dir.path());
    }

    qint64 count(const QString& table)
    {
        return db().scalar(u"SELECT COUNT(*) FROM "_s + table).toLongLong();
    }

    static OldShare share(const QString& key, double dep)
    {
        OldShare s;
        s.codeCle = key;
        s.qpDep = dep;
        s.qpEtranger = 12.5;
        s.categorie = u"CA"_s;
        return s;
    }

    void writeSmallCatalogue()
    {
        OldHolder dupont;
        dupont.codeCle = u"DUPONT"_s;
        dupont.nom = u"Dupont Hélène"_s;
        dupont.oldAlias = u"La Môme"_s;
        dupont.pTotalVerse = 655.957;
        dupont.totalFrais = 100.0;
        dupont.fraisEnCours = 6.55957;
        OldHolder deleted;
        deleted.codeCle = u"GONE"_s;
        OldHolder martin;
        martin.codeCle = u"MARTIN"_s;
        martin.adr1 = u"1 place Verte"_s;
        olddatafiles::writeFile(dir.filePath(u"Ad.Dat"_s), oldholderfile::kRecordSize,
                                {olddatafiles::holderRecord(dupont),
                                 olddatafiles::holderRecord(deleted, 0x0A0A0A0A),
                                 olddatafiles::holderRecord(martin)});

        OldWork cerises;
        cerises.cocv = u"1000000001"_s;
        cerises.titre = u"Le Temps des cerises"_s;
        cerises.territoire = QString(256, u'T');
        cerises.dateDepotSacem = QDate(1600, 1, 1).addDays(146097);
        cerises.shares = {share(u"DUPONT"_s, 33.333), share(u"MARTIN"_s, 66.667), share(u"TROPLONG01"_s, 1.0)};
        cerises.formats = {{QDate(1999, 3, 1), u"Partition"_s}};
        cerises.releases = {{QDate(2000, 1, 1), u"CD 12"_s, u"Disques"_s}};
        OldWork silent;
        silent.cocv = u"1000000002"_s;
        silent.titre = u"Sans parts"_s;
        OldWork gone;
        gone.cocv = u"1000000003"_s;
        olddatafiles::writeFile(dir.filePath(u"oeuvres.dat"_s), oldworkfile::kRecordSize,
                                {olddatafiles::workRecord(gone, 0x0D), olddatafiles::workRecord(cerises),
                                 olddatafiles::workRecord(silent)});
    }

    QTemporaryDir dir;
};

TEST_P(ConversionFromPreviousVersionTest, ConvertsHoldersWorksSharesFormatsAndReleases)
{
    writeSmallCatalogue();
    const ConversionFromPreviousVersion::Outcome outcome = convert();
    EXPECT_EQ(outcome.counts.holdersAdded, 2);
    EXPECT_EQ(outcome.counts.worksAdded, 2);
    EXPECT_EQ(outcome.counts.sharesAdded, 2);
    EXPECT_EQ(outcome.counts.sharesLeftOut, 1);
    EXPECT_EQ(count(u"AD"_s), 2) << "the deleted record starting with a line feed is left out";
    EXPECT_EQ(count(u"OEU"_s), 2);

    QSqlQuery h = db().select(u"SELECT Adr1, oldalias, PTotalVerse, TotalFrais, FraisEnCours, DecVoirDetail, "
                              u"DecVoirResume, DecVoirTotRub, DecVoirTotType, Nom FROM AD WHERE CodeCle = 'DUPONT'"_s);
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QString());
    EXPECT_EQ(h.value(1).toString(), u"La Môme"_s);
    EXPECT_DOUBLE_EQ(h.value(2).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(h.value(3).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(h.value(4).toDouble(), 1.0);
    EXPECT_TRUE(h.value(5).toBool());
    EXPECT_TRUE(h.value(6).toBool());
    EXPECT_FALSE(h.value(7).toBool());
    EXPECT_FALSE(h.value(8).toBool());
    EXPECT_EQ(h.value(9).toString(), u"Dupont Hélène"_s);

    QSqlQuery w = db().select(u"SELECT TitreSacem, TitreLong, Territoire, DateDepotSacem, DateCrea FROM OEU "
                              u"WHERE Cocv = '1000000001'"_s);
    ASSERT_TRUE(w.next());
    EXPECT_EQ(w.value(0).toString(), u"Le Temps des cerises"_s);
    EXPECT_EQ(w.value(1).toString(), u"Le Temps des cerises"_s);
    EXPECT_EQ(w.value(2).toString().size(), 255) << "cut to its column on both engines";
    EXPECT_EQ(w.value(3).toDate(), QDate(2000, 1, 1));
    EXPECT_EQ(w.value(4).toDate(), QDate::currentDate());

    QSqlQuery s = db().select(u"SELECT CodeCle, QPDep, QPEtranger, QPEtLicences, Creator, Categorie FROM OAd "
                              u"WHERE Cocv = '1000000001' ORDER BY CodeCle"_s);
    QStringList shares;
    while (s.next())
        shares << s.value(0).toString() + u' ' + QString::number(s.value(1).toDouble()) + u' '
                      + QString::number(s.value(2).toDouble()) + u' ' + QString::number(s.value(3).toDouble())
                      + u' ' + s.value(4).toString() + u' ' + s.value(5).toString();
    EXPECT_EQ(shares, (QStringList{u"DUPONT 33.33 12.5 12.5 3 CA"_s, u"MARTIN 66.67 12.5 12.5 3 CA"_s}));
    EXPECT_EQ(count(u"Formats"_s), 1);
    EXPECT_EQ(count(u"Commercialisations"_s), 1);

    EXPECT_TRUE(outcome.messages.contains(
        u"Oeuvre 1000000001 : la part de l'ayant droit TROPLONG01 n'est pas reprise, son code dépasse 8 caractères."_s))
        << outcome.messages.join(u'\n').toStdString();
    EXPECT_EQ(outcome.messages.last(), u"Formats repris : 1, commercialisations reprises : 1."_s);
    EXPECT_EQ(outcome.messages.at(outcome.messages.size() - 4), u"Ayants droit repris : 2, non repris : 0."_s);
}

TEST_P(ConversionFromPreviousVersionTest, ASecondRunAddsNothingAndListsWhatItLeftOut)
{
    writeSmallCatalogue();
    convert();
    const ConversionFromPreviousVersion::Outcome again = convert();
    EXPECT_EQ(again.counts.holdersAdded, 0);
    EXPECT_EQ(again.counts.worksAdded, 0);
    EXPECT_EQ(again.counts.holdersLeftOut, 2);
    EXPECT_EQ(again.counts.worksLeftOut, 2);
    EXPECT_EQ(count(u"AD"_s), 2);
    EXPECT_EQ(count(u"OAd"_s), 2) << "a doubled share would pay twice";
    EXPECT_EQ(count(u"Formats"_s), 1);
    EXPECT_EQ(count(u"Commercialisations"_s), 1);
    EXPECT_TRUE(again.messages.contains(u"Ayant droit DUPONT (Dupont Hélène) déjà présent : non repris."_s));
    EXPECT_TRUE(again.messages.contains(u"Oeuvre 1000000002 (Sans parts) déjà présente : non reprise."_s));
}

TEST_P(ConversionFromPreviousVersionTest, AWorkThatFailsLeavesNothingBehindAndTheRunGoesOn)
{
    writeSmallCatalogue();
    // Without its table the format of the first work cannot be stored.
    db().execSchema(u"DROP TABLE Formats"_s);
    const ConversionFromPreviousVersion::Outcome outcome = convert();
    EXPECT_EQ(outcome.counts.worksAdded, 1);
    EXPECT_EQ(outcome.counts.worksLeftOut, 1);
    EXPECT_EQ(outcome.counts.sharesAdded, 0) << "the shares of the failed work are not counted";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OEU WHERE Cocv = '1000000001'"_s).toInt(), 0);
    EXPECT_EQ(count(u"OAd"_s), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OEU WHERE Cocv = '1000000002'"_s).toInt(), 1);
    const QStringList failed = outcome.messages.filter(u"Oeuvre 1000000001 : "_s);
    ASSERT_EQ(failed.size(), 1) << outcome.messages.join(u'\n').toStdString();
    EXPECT_TRUE(failed.first().endsWith(u" ; non reprise."_s)) << failed.first().toStdString();
}

TEST_P(ConversionFromPreviousVersionTest, MissingFilesAndATrailingPieceAreListed)
{
    OldWork work;
    work.cocv = u"1000000009"_s;
    const QString works = dir.filePath(u"OEUVRES.DAT"_s);
    olddatafiles::writeFile(works, oldworkfile::kRecordSize, {olddatafiles::workRecord(work)});
    {
        QFile file(works);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray(100, '\0'));
    }
    const ConversionFromPreviousVersion::Outcome outcome = convert();
    EXPECT_EQ(outcome.messages.first(),
              u"Fichier "_s + QDir::toNativeSeparators(dir.path()) + QDir::separator() + u"AD.DAT ne peut être ouvert."_s);
    EXPECT_TRUE(outcome.messages.contains(
        u"OEUVRES.DAT : les 100 derniers octets ne forment pas un enregistrement complet ; ils sont ignorés."_s));
    EXPECT_EQ(outcome.counts.worksAdded, 1);
}

TEST_P(ConversionFromPreviousVersionTest, ASeededCatalogueConvertsWhole)
{
    const olddatafiles::Catalogue catalogue = olddatafiles::generate(19, 40, 120);
    olddatafiles::writeCatalogue(dir.path(), catalogue);
    qsizetype shares = 0, formats = 0, releases = 0;
    for (const OldWork& w : catalogue.works) {
        shares += w.shares.size();
        formats += w.formats.size();
        releases += w.releases.size();
    }
    const ConversionFromPreviousVersion::Outcome outcome = convert();
    EXPECT_EQ(count(u"AD"_s), 40);
    EXPECT_EQ(count(u"OEU"_s), 120);
    EXPECT_EQ(count(u"OAd"_s), shares);
    EXPECT_EQ(count(u"Formats"_s), formats);
    EXPECT_EQ(count(u"Commercialisations"_s), releases);
    EXPECT_EQ(outcome.messages.size(), 4) << outcome.messages.join(u'\n').toStdString();
    // Shares of a work add up as they did in the old file.
    EXPECT_NEAR(db().scalar(u"SELECT SUM(QPDep) FROM OAd WHERE Cocv = 'W000000001'"_s).toDouble(), 100.0, 0.02);
}

LIRADO_ON_EVERY_ENGINE(ConversionFromPreviousVersionTest);

} // namespace
