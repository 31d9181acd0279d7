#include "catalogue/Cat1Records.h"
#include "catalogue/CatalogueImport.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "support/CurrentDatabaseTest.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace cat1test;

namespace {

// "Interrompre" clicked once `after` records were read.
class StopAfter final : public Progress {
public:
    explicit StopAfter(qint64 after) : after_(after) {}
    void setStep(const QString&) override {}
    void setProgress(qint64 value, qint64) override { read_ = value; }
    bool cancelRequested() const override { return read_ >= after_; }

private:
    qint64 after_;
    qint64 read_ = 0;
};

const QDate kToday(2026, 3, 9);

// What the window lets the user choose.
struct ImportChoices {
    QString group;
    bool noNewWorks = false;
    std::optional<int> company;
};

class CatalogueImportTest : public CurrentDatabaseTest {
protected:
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    CatalogueImport::State import(const QString& path, const ImportChoices& choices = {}, Progress* progress = nullptr,
                                  int worksPerRun = -1)
    {
        SilentProgress silent;
        CatalogueImport importer(db(), prompter, progress ? *progress : silent);
        CatalogueImport::Options options;
        options.filePath = path;
        options.groupName = choices.group;
        options.noNewWorks = choices.noNewWorks;
        options.companyId = choices.company;
        options.today = kToday;
        options.worksPerRun = worksPerRun;
        const CatalogueImport::State state = importer.run(options);
        counters = importer.counters();
        groupName = importer.groupName();
        return state;
    }

    // cocv|codecle|categorie|dep|drm|phono|creator of every share, in order.
    QStringList shares()
    {
        QStringList rows;
        QSqlQuery q = db().select(u"SELECT Cocv, CodeCle, Categorie, QPDepSacem, QPDrmSacem, QPPhonoSacem, Creator "
                                  u"FROM OAd ORDER BY Cocv, CodeCle, Categorie"_s);
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                QString::number(q.value(3).toDouble(), 'f', 3),
                                QString::number(q.value(4).toDouble(), 'f', 3),
                                QString::number(q.value(5).toDouble(), 'f', 3), q.value(6).toString()}
                        .join(u'|');
        return rows;
    }

    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    CatalogueImport::Counters counters;
    QString groupName;
};

const QList<QByteArray> kCatalogue = {
    typed("00"),
    work(u"1000000001"_s, u"LA  CHANSON   DU  PORT"_s),
    share(u"CA"_s, u"DURAND JEAN"_s, u"000011"_s),
    share(u"E"_s, u"EDITIONS DU PORT"_s, u"000022"_s, u"000100003"_s),
    work(u"1000000002"_s, u"SECONDE"_s),
    share(u"A"_s, u"DURAND JEAN"_s, u"000011"_s),
    share(u"C"_s, u"MARTIN PAUL"_s, u"000033"_s, u"005000000"_s),
    typed("99"),
};

} // namespace

TEST_P(CatalogueImportTest, ImportingTheSameFileTwiceGivesTheSameSharesAndNothingNew)
{
    const QString path = writeFile(u"CATALOG"_s, joined(kCatalogue));
    ASSERT_EQ(import(path, ImportChoices{CatalogueImport::defaultGroupName(kToday), false, {}}),
              CatalogueImport::State::Finished);
    EXPECT_EQ(counters.works, 2);
    EXPECT_EQ(counters.holders, 3);
    EXPECT_EQ(counters.links, 4);
    EXPECT_EQ(counters.recordsRead, 8);
    EXPECT_EQ(counters.skipped, 0);
    EXPECT_EQ(groupName, u"ImportCatSacem_09-03-2026CATALOG"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OeGroupes g JOIN Groupes n ON n.id = g.idgr WHERE n.nom = ?"_s,
                    {groupName}),
              2);
    EXPECT_EQ(db().scalar(u"SELECT TitreLong FROM OEU WHERE Cocv = '1000000001'"_s).toString(),
              u"LA CHANSON DU PORT"_s);
    EXPECT_EQ(db().scalar(u"SELECT TitreSacem FROM OEU WHERE Cocv = '1000000001'"_s).toString(),
              u"LA CHANSON DU PORT"_s);
    EXPECT_EQ(db().scalar(u"SELECT Nom FROM AD WHERE CodeCle = 'SA000033'"_s).toString(), u"MARTIN PAUL"_s);
    const QStringList first = shares();
    EXPECT_EQ(first,
              (QStringList{u"1000000001|SA000011|CA|50.000|25.000|20.000|C"_s,
                           u"1000000001|SA000022|E|33.333|25.000|20.000|C"_s,
                           u"1000000002|SA000011|A|50.000|25.000|20.000|C"_s,
                           u"1000000002|SA000033|C|5000.000|25.000|20.000|C"_s}));

    ASSERT_EQ(import(path, ImportChoices{CatalogueImport::defaultGroupName(kToday), false, {}}),
              CatalogueImport::State::Finished);
    EXPECT_EQ(counters.works, 0);
    EXPECT_EQ(counters.holders, 0);
    EXPECT_EQ(counters.links, 4);
    EXPECT_EQ(shares(), first);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Groupes"_s), 1);
}

TEST_P(CatalogueImportTest, AShareMissingFromTheNextFileKeepsItsRowWithZeroSacemShares)
{
    ASSERT_EQ(import(writeFile(u"A"_s, joined(kCatalogue))), CatalogueImport::State::Finished);
    db().exec(u"UPDATE OAd SET QPDep = 40 WHERE CodeCle = 'SA000022'"_s);
    QList<QByteArray> next = kCatalogue;
    next.removeAt(3); // the publisher of the first work
    ASSERT_EQ(import(writeFile(u"B"_s, joined(next))), CatalogueImport::State::Finished);
    EXPECT_EQ(shares().at(1), u"1000000001|SA000022|E|0.000|0.000|0.000|C"_s);
    // The publisher's own rates are not the society's: they stay.
    EXPECT_EQ(db().scalar(u"SELECT QPDep FROM OAd WHERE CodeCle = 'SA000022'"_s).toDouble(), 40);
}

// On a server the works are read and written by runs: a work met again, a
// holder named twice, rows a work holds twice and new holders named in several
// works must come out as they do record by record.
TEST_P(CatalogueImportTest, TheTablesDoNotDependOnTheLengthOfTheRuns)
{
    const QByteArray file = joined({
        typed("00"),
        work(u"1000000001"_s, u"PREMIERE"_s),
        share(u"CA"_s, u"DURAND JEAN"_s, u"000011"_s),
        share(u"E"_s, u"EDITIONS DU PORT"_s, u"000022"_s),
        share(u"E"_s, u"EDITIONS DU PORT"_s, u"000022"_s, u"000200000"_s), // the same row, written again
        work(u"1000000002"_s, u"CONNUE"_s),
        share(u"A"_s, u"NOUVEAU"_s, u"000044"_s),
        work(u"1000000001"_s, u"PREMIERE"_s), // again: its shares as the first list left them
        share(u"CA"_s, u"DURAND JEAN"_s, u"000011"_s, u"000300010"_s),
        share(u"A"_s, u"NOUVEAU"_s, u"000044"_s),
        work(u"1000000003"_s, u"TROISIEME"_s),
        share(u"C"_s, u"EDITIONS DU PORT"_s, u"000022"_s),
        typed("99"),
    });
    const auto prepare = [this] {
        for (const QString& sql : {u"DELETE FROM OEU"_s, u"DELETE FROM OAd"_s, u"DELETE FROM AD"_s,
                                   u"DELETE FROM OeGroupes"_s, u"DELETE FROM Groupes"_s})
            db().exec(sql);
        db().exec(u"INSERT INTO OEU (Cocv, TitreLong) VALUES ('1000000002', 'CONNUE')"_s);
        db().exec(u"INSERT INTO AD (CodeCle, Nom) VALUES ('SA000011', 'DURAND JEAN')"_s);
        // A row held twice (a damaged catalogue) and a row the file does not name.
        const QString row = u"INSERT INTO OAd (Cocv, CodeCle, Categorie, Creator, QPDepSacem, QPDrmSacem, "
                            u"QPPhonoSacem, QPDep) VALUES ('1000000002', ?, ?, 'X', 9, 9, 9, ?)"_s;
        db().exec(row, {u"SA000044"_s, u"A"_s, 0});
        db().exec(row, {u"SA000044"_s, u"A"_s, 0});
        db().exec(row, {u"SA000011"_s, u"C"_s, 50});
    };
    const auto contents = [this] {
        QStringList rows = shares();
        for (const QString& sql : {u"SELECT Cocv, TitreLong, NatSacem, Societe FROM OEU ORDER BY Cocv"_s,
                                   u"SELECT CodeCle, Nom, CodeCAE FROM AD ORDER BY CodeCle"_s,
                                   u"SELECT g.cocv, n.nom FROM OeGroupes g JOIN Groupes n ON n.id = g.idgr "
                                   u"ORDER BY g.cocv"_s}) {
            QSqlQuery q = db().select(sql);
            while (q.next())
                rows << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString()
                        + (q.record().count() > 3 ? u'|' + q.value(3).toString() : QString());
        }
        return rows.join(u'\n').toStdString();
    };

    prepare();
    ASSERT_EQ(import(writeFile(u"R"_s, file), ImportChoices{CatalogueImport::defaultGroupName(kToday), false, 3}, nullptr, 0),
              CatalogueImport::State::Finished);
    const std::string oneByOne = contents();
    const CatalogueImport::Counters first = counters;
    // The first work's publisher is not in its second list: put to 0. The
    // row held twice takes the share twice; the row the file does not name
    // keeps its creator.
    const std::string expected = QStringList{u"1000000001|SA000011|CA|30.000|25.000|20.000|C"_s,
                                             u"1000000001|SA000022|E|0.000|0.000|0.000|C"_s,
                                             u"1000000001|SA000044|A|50.000|25.000|20.000|C"_s,
                                             u"1000000002|SA000011|C|0.000|0.000|0.000|X"_s,
                                             u"1000000002|SA000044|A|50.000|25.000|20.000|C"_s,
                                             u"1000000002|SA000044|A|50.000|25.000|20.000|C"_s,
                                             u"1000000003|SA000022|C|50.000|25.000|20.000|C"_s}
                                     .join(u'\n')
                                     .toStdString();
    EXPECT_EQ(shares().join(u'\n').toStdString(), expected);
    EXPECT_EQ(first.holders, 2);
    EXPECT_EQ(first.works, 2);
    EXPECT_EQ(first.links, 7);
    for (const int worksPerRun : {1, 2, 250}) {
        prepare();
        ASSERT_EQ(import(writeFile(u"R"_s, file), ImportChoices{CatalogueImport::defaultGroupName(kToday), false, 3}, nullptr, worksPerRun),
                  CatalogueImport::State::Finished);
        EXPECT_EQ(contents(), oneByOne) << worksPerRun << " works per run";
        EXPECT_EQ(counters.holders, first.holders);
        EXPECT_EQ(counters.works, first.works);
        EXPECT_EQ(counters.links, first.links);
    }
}

TEST_P(CatalogueImportTest, CompanyIsSetOnEveryWorkAndNationalityOnlyWhenMissing)
{
    db().exec(u"INSERT INTO OEU (Cocv, TitreLong, NatSacem) VALUES ('1000000001', 'ANCIEN', 'BE')"_s);
    db().exec(u"INSERT INTO OEU (Cocv, TitreLong) VALUES ('1000000002', 'SANS NATIONALITE')"_s);
    ASSERT_EQ(import(writeFile(u"C"_s, joined(kCatalogue)), ImportChoices{{}, false, 3}), CatalogueImport::State::Finished);
    EXPECT_EQ(counters.works, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU WHERE Societe = 3"_s), 2);
    EXPECT_EQ(db().scalar(u"SELECT NatSacem FROM OEU WHERE Cocv = '1000000001'"_s).toString(), u"BE"_s);
    EXPECT_EQ(db().scalar(u"SELECT NatSacem FROM OEU WHERE Cocv = '1000000002'"_s).toString(), u"FR"_s);
    EXPECT_EQ(db().scalar(u"SELECT TitreLong FROM OEU WHERE Cocv = '1000000001'"_s).toString(), u"ANCIEN"_s);
}

TEST_P(CatalogueImportTest, RecordsThatCannotBePlacedAreSkippedAndCounted)
{
    const QByteArray bytes = joined({
        share(u"A"_s, u"AVANT TOUTE OEUVRE"_s, u"000044"_s),
        work(u"1000000001"_s, u"T"_s),
        share(u"A"_s, u"SANS NUMERO"_s, u"      "_s),
        share(u"C"_s, u"BON"_s, u"000055"_s),
        typed("30"),
    });
    ASSERT_EQ(import(writeFile(u"D"_s, bytes)), CatalogueImport::State::Finished);
    EXPECT_EQ(counters.skipped, 3);
    EXPECT_EQ(counters.links, 1);
    EXPECT_EQ(counters.holders, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD WHERE CodeCle IN ('SA', 'SA000044')"_s), 0);
}

TEST_P(CatalogueImportTest, UnknownWorksAreLeftAloneWhenNewWorksAreNotCreated)
{
    db().exec(u"INSERT INTO OEU (Cocv, TitreLong) VALUES ('1000000002', 'CONNUE')"_s);
    ASSERT_EQ(import(writeFile(u"E"_s, joined(kCatalogue)),
                     ImportChoices{CatalogueImport::defaultGroupName(kToday), true, {}}),
              CatalogueImport::State::Finished);
    EXPECT_EQ(counters.works, 0);
    EXPECT_EQ(counters.links, 2);
    EXPECT_EQ(counters.skipped, 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OAd WHERE Cocv = '1000000001'"_s), 0);
    // The publisher of the unknown work only: no holder for it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD WHERE CodeCle = 'SA000022'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Groupes"_s), 0);
    EXPECT_TRUE(groupName.isEmpty());
}

TEST_P(CatalogueImportTest, AnInterruptionStopsBetweenWorksAndARunAgainCompletesTheImport)
{
    const QString path = writeFile(u"F"_s, joined(kCatalogue));
    ASSERT_EQ(import(path), CatalogueImport::State::Finished);
    const QStringList complete = shares();
    db().exec(u"UPDATE OAd SET QPDepSacem = 1, QPDrmSacem = 1, QPPhonoSacem = 1"_s);

    // Asked while the first work's shares are read: they are all written.
    StopAfter stop(3);
    EXPECT_EQ(import(path, {}, &stop), CatalogueImport::State::Interrupted);
    EXPECT_EQ(counters.recordsRead, 4);
    const QStringList after = shares();
    EXPECT_EQ(after.mid(0, 2), complete.mid(0, 2));
    EXPECT_EQ(after.at(2), u"1000000002|SA000011|A|1.000|1.000|1.000|C"_s);

    ASSERT_EQ(import(path), CatalogueImport::State::Finished);
    EXPECT_EQ(shares(), complete);
}

TEST_P(CatalogueImportTest, AFailedWriteUndoesTheWholeBatchOfWorks)
{
    db().exec(u"INSERT INTO OEU (Cocv, TitreLong) VALUES ('1000000001', 'CONNUE')"_s);
    db().exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, QPDepSacem) VALUES ('1000000001', 'SA000011', 'CA', 77)"_s);
    // The second work is new; its group link cannot be written.
    db().exec(u"INSERT INTO Groupes (nom) VALUES ('G')"_s);
    db().execSchema(u"DROP TABLE OeGroupes"_s);
    EXPECT_EQ(import(writeFile(u"G"_s, joined(kCatalogue)), ImportChoices{u"G"_s, false, {}}), CatalogueImport::State::Failed);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
    EXPECT_EQ(db().scalar(u"SELECT QPDepSacem FROM OAd WHERE Cocv = '1000000001'"_s).toDouble(), 77);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OAd"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU"_s), 1);
}

TEST_P(CatalogueImportTest, MissingAndHrf2FilesAreRefusedBeforeAnythingIsWritten)
{
    EXPECT_EQ(import(dir.filePath(u"ABSENT"_s)), CatalogueImport::State::NotStarted);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).value(0),
              u"Fichier "_s + dir.filePath(u"ABSENT"_s) + u" introuvable"_s);

    QByteArray header = blank();
    put(header, 21, u"HRF2"_s);
    EXPECT_EQ(import(writeFile(u"H"_s, joined({header, work(u"1000000001"_s, u"T"_s)})),
                     ImportChoices{CatalogueImport::defaultGroupName(kToday), false, {}}),
              CatalogueImport::State::NotStarted);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error)
                    .value(1)
                    .contains(u"« Importer un catalogue SACEM au format HRF2 »"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Groupes"_s), 0);
}

TEST_P(CatalogueImportTest, AnotherGroupNameIsCreatedOnlyWhenTheUserAgrees)
{
    const QString path = writeFile(u"I"_s, joined(kCatalogue));
    prompter.planAnswer(Answer::No);
    EXPECT_EQ(import(path, ImportChoices{u"Mon groupe"_s, false, {}}), CatalogueImport::State::NotStarted);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).value(0),
              u"Le groupe Mon groupe n'existe pas, voulez vous le créer ?"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU"_s), 0);

    prompter.planAnswer(Answer::Yes);
    EXPECT_EQ(import(path, ImportChoices{u"Mon groupe"_s, false, {}}), CatalogueImport::State::Finished);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OeGroupes"_s), 2);
}

TEST_P(CatalogueImportTest, TheDefaultGroupNameWithALongFileNameIsCutToTheColumn)
{
    const QString path = writeFile(QString(120, u'n'), joined(kCatalogue));
    ASSERT_EQ(import(path, ImportChoices{CatalogueImport::defaultGroupName(kToday), false, {}}),
              CatalogueImport::State::Finished);
    EXPECT_EQ(groupName.size(), 100);
    EXPECT_EQ(db().scalar(u"SELECT nom FROM Groupes"_s).toString(), groupName);
}

TEST_P(CatalogueImportTest, PackedFilesAndLinesAfterAnEmptyLine)
{
    QByteArray packed = kCatalogue.join(QByteArray()) + QByteArray(30, ' ');
    ASSERT_EQ(import(writeFile(u"J"_s, packed)), CatalogueImport::State::Finished);
    EXPECT_EQ(counters.links, 4);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Warn).size(), 1);

    const QByteArray stopped = joined(kCatalogue.mid(0, 3)) + "\r\n" + joined(kCatalogue.mid(3));
    ASSERT_EQ(import(writeFile(u"K"_s, stopped)), CatalogueImport::State::Finished);
    EXPECT_EQ(counters.recordsRead, 3);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Warn).value(1).contains(u"les 5 ligne(s)"_s));
}

LIRADO_ON_EVERY_ENGINE(CatalogueImportTest);
