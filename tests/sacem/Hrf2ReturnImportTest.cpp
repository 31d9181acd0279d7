/*
 * Tests the import of an HRF2 return file into the catalogue and holding tables, with each test
 * repeated on every database engine by the macro at the end. The fixture writes a return built
 * with ReturnFile into a temporary directory and seeds rows straight into AD, OAd, OEU, ExtImports
 * and ExtOE. It then runs Hrf2ReturnImport with a fixed clock and a chosen number of works per
 * run. It flattens the importer's report, integrated-work count and group name into members that
 * the tests compare as text. The tests check the tables afterwards through counts, per-work share
 * listings or full row dumps.
 */
#include "sacem/Hrf2ReturnImport.h"
#include "sacem/Hrf2ReturnRecords.h"

#include "core/Progress.h"
#include "core/Prompter.h"
#include "support/CurrentDatabaseTest.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using hrf2test::ReturnFile;

namespace {

// Lists compared as text, so that a failure shows them readably.
std::string lines(const QStringList& list)
{
    // Joined with newlines so that a failed EXPECT_EQ prints both lists one row per line.
    return list.join(u'\n').toStdString();
}

// A fixed clock keeps the group name and return dates predictable; this value gives the group
// "ImportHRF2-13-12-2026 14:05:09".
const QDateTime kNow(QDate(2026, 12, 13), QTime(14, 5, 9));

class Hrf2ReturnImportTest : public CurrentDatabaseTest {
protected:
    // Uses EXPECT rather than ASSERT, so a failed open still returns the path and the test goes on
    // to fail at the import.
    QString write(const QByteArray& bytes, const QString& name = u"retour.txt"_s)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Builds a new importer on each call but shares the fixture's prompter. The report is cleared
    // before refilling, so after a second import in one test it holds only that run's rows, each
    // as numligne|msg|titre|cocv.
    Hrf2ReturnImport::Outcome import(const QString& path, const QDateTime& now = kNow, int worksPerRun = 500)
    {
        SilentProgress progress;
        Hrf2ReturnImport importer(db(), prompter, progress);
        const Hrf2ReturnImport::Outcome outcome = importer.run({path, now, worksPerRun});
        report.clear();
        for (const Hrf2ReturnImport::ReportRow& row : importer.report())
            report << QString::number(row.numligne) + u'|' + row.msg + u'|' + row.titre + u'|' + row.cocv;
        works = importer.worksIntegrated();
        group = importer.groupName();
        return outcome;
    }

    // A waiting work sent by a partner's import, as the holding tables keep it.
    qint64 waitingWork(const QString& cotage, const QString& title, int company = 1, int sender = 7)
    {
        // Each waiting work gets its own valid ExtImports row carrying the sender, so the work's
        // NumImport leads the importer to the partner; NumExport is always 1.
        const qint64 numImport =
            db().insertReturningId(u"INSERT INTO ExtImports (Valide, idExpediteur, typeimport) VALUES (?, ?, ?)"_s,
                                   {true, sender, u"AM"_s}, u"ExtImports"_s, u"NumImport"_s);
        return db().insertReturningId(
            u"INSERT INTO ExtOE (idsociete, Cotage, Titre, NumImport, NumExport) VALUES (?, ?, ?, ?, ?)"_s,
            {company, cotage, title, numImport, 1}, u"ExtOE"_s, u"id"_s);
    }

    // Writes straight into the catalogue AD table; an invalid QVariant cae stores a NULL CodeCAE.
    void holder(const QString& key, const QString& name, const QVariant& cae)
    {
        db().exec(u"INSERT INTO AD (CodeCle, Nom, CodeCAE) VALUES (?, ?, ?)"_s, {key, name, cae});
    }

    // codecle|categorie|dep|drm|pho|creator|qpdep of a work's shares.
    QStringList shares(const QString& cocv)
    {
        QStringList rows;
        // Quotas are formatted to four decimals and QPDep to two, so a stored 33.33 reads
        // "33.3300" and the listing does not depend on how an engine prints doubles.
        QSqlQuery q = db().select(u"SELECT CodeCle, Categorie, QPDepSacem, QPDrmSacem, QPPhonoSacem, Creator, QPDep "
                                  u"FROM OAd WHERE Cocv = ? ORDER BY CodeCle, Categorie"_s,
                                  {cocv});
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(),
                                QString::number(q.value(2).toDouble(), 'f', 4),
                                QString::number(q.value(3).toDouble(), 'f', 4),
                                QString::number(q.value(4).toDouble(), 'f', 4), q.value(5).toString(),
                                QString::number(q.value(6).toDouble(), 'f', 2)}
                        .join(u'|');
        return rows;
    }

    // Every row of the tables a return writes, in a fixed order.
    QStringList everyRow(const QStringList& except = {})
    {
        // Rows are sorted within each table but tables keep the listed order, so the dump ignores
        // row order while still showing which table changed; except skips a table that a test has
        // dropped.
        QStringList rows;
        for (const QString& table : {u"OEU"_s, u"AD"_s, u"OAd"_s, u"ExtOE"_s, u"ExtAD"_s, u"CorOe"_s, u"Groupes"_s,
                                     u"OeGroupes"_s}) {
            if (except.contains(table))
                continue;
            QStringList tableRows;
            QSqlQuery q = db().select(u"SELECT * FROM "_s + table);
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toString();
                tableRows << table + u": "_s + values.join(u'|');
            }
            tableRows.sort();
            rows << tableRows;
        }
        return rows;
    }

    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }

    // Holds the written return files for the life of the fixture.
    QTemporaryDir dir;
    // Scripted so that error texts can be read back; a test that imports several times resets it
    // between imports.
    ScriptedPrompter prompter;
    QStringList report;
    int works = 0;
    QString group;
};

} // namespace

TEST_P(Hrf2ReturnImportTest, ASentWorkComesBackIntoTheCatalogueWithItsCodeGroupHoldersAndShares)
{
    // Company 1 and sender 7 are the values checked later in OEU.Societe and CorOe.idexpediteur.
    const qint64 sent = waitingWork(u"AM-77"_s, u"L'été indien"_s, 1, 7);
    // An existing HR000041 makes the two new holders get the next keys, HR000042 and HR000043.
    holder(u"HR000041"_s, u"ANCIEN RETOUR"_s, u"111"_s);
    ReturnFile file(u"20261201"_s);
    file.work(sent, u"T123456789"_s, u"L'été indien"_s, u"Version courte"_s)
        .party(u"CA"_s, u"Jean-Paul Dupont"_s, u"123456789"_s, 50, 33.33)
        .party(u"E"_s, u"Editions du Sud"_s, u"0"_s, 50, 66.67);

    ASSERT_EQ(import(write(file.bytes())), Hrf2ReturnImport::Outcome::Finished) << qPrintable(prompter.allTexts().join(u'\n'));

    EXPECT_EQ(works, 1);
    EXPECT_EQ(group, u"ImportHRF2-13-12-2026 14:05:09"_s);
    // The apostrophe in the title comes out as a space in the report and in both OEU titles, and
    // each new holder gets its own report line after the work's.
    EXPECT_EQ(lines(report), lines(QStringList{u"1|Oeuvre ajoutée|L été indien|T123456789"_s,
                                   u"2|L'AD n°HR000042 a été ajouté|L été indien|T123456789"_s,
                                   u"3|L'AD n°HR000043 a été ajouté|L été indien|T123456789"_s}));
    // The message keeps a trailing space after "intégrées".
    EXPECT_EQ(Hrf2ReturnImport::countMessage(works), u"1 oeuvres intégrées "_s);

    const auto waiting = db().firstRow(u"SELECT CodeSacem, DateRetourSacem FROM ExtOE WHERE id = ?"_s, {sent});
    EXPECT_EQ(waiting->at(0).toString(), u"T123456789"_s);
    EXPECT_EQ(waiting->at(1).toDateTime(), kNow);
    const auto work = db().firstRow(
        u"SELECT Societe, TitreLong, TitreSacem, SousTitre, DepotSacem, DateDepotSacem FROM OEU WHERE Cocv = ?"_s,
        {u"T123456789"_s});
    ASSERT_TRUE(work);
    EXPECT_EQ(work->at(0).toInt(), 1);
    EXPECT_EQ(work->at(1).toString(), u"L été indien"_s);
    EXPECT_EQ(work->at(2).toString(), u"L été indien"_s);
    EXPECT_EQ(work->at(3).toString(), u"Version courte"_s);
    EXPECT_EQ(work->at(4).toString(), u"HRF2"_s);
    EXPECT_EQ(work->at(5).toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CorOe WHERE cocv = 'T123456789' AND num = 'AM-77' AND idexpediteur = 7"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OeGroupes g JOIN Groupes n ON n.id = g.idgr "
                    u"WHERE g.cocv = 'T123456789' AND n.nom = ?"_s,
                    {group}),
              1);
    // The hyphen in the party's name is stored as a space, and the publisher's CAE "0" is stored
    // as NULL.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD WHERE CodeCle = 'HR000042' AND Nom = 'Jean Paul Dupont' "
                    u"AND CodeCAE = '123456789'"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD WHERE CodeCle = 'HR000043' AND CodeCAE IS NULL"_s), 1);
    // The first figure of each party fills QPDepSacem and the second fills both QPDrmSacem and
    // QPPhonoSacem; rows added by a return have Creator "H" and a QPDep of zero.
    EXPECT_EQ(lines(shares(u"T123456789"_s)), lines(QStringList{u"HR000042|CA|50.0000|33.3300|33.3300|H|0.00"_s,
                                                    u"HR000043|E|50.0000|66.6700|66.6700|H|0.00"_s}));
}

TEST_P(Hrf2ReturnImportTest, PartiesAreFoundByCaeAndNameThenByNameAsTheReturnCarriesThem)
{
    holder(u"SA000001"_s, u"Dupont-Durand (Marie)"_s, u"555"_s);
    // Stored as "000000042", so the return's CAE "42" matches it once zero padding is taken into
    // account.
    holder(u"SA000002"_s, u"DUPONT DURAND  MARIE"_s, u"000000042"_s);
    holder(u"SA000003"_s, u"Éditions Lointaines et Associées du Sud"_s, u"999"_s);
    // Its all-zero CAE is the one the import clears, as the count below expects.
    holder(u"SA000004"_s, u"Other"_s, u"000000000"_s);
    ReturnFile file;
    file.work(0, u"T000000001"_s, u"Titre"_s)
        .party(u"C"_s, u"DUPONT DURAND  MARIE"_s, u"42"_s, 10, 10)            // CAE and name: the second
        .party(u"A"_s, u"dupont-durand (marie)"_s, u"777"_s, 10, 10)          // another CAE: the first by name
        .party(u"E"_s, u"ÉDITIONS LOINTAINES ET ASSOCIÉES"_s, u"1"_s, 80, 80); // 30 characters of the name
    ASSERT_EQ(import(write(file.bytes())), Hrf2ReturnImport::Outcome::Finished);
    EXPECT_EQ(lines(shares(u"T000000001"_s)), lines(QStringList{u"SA000001|A|10.0000|10.0000|10.0000|H|0.00"_s,
                                                    u"SA000002|C|10.0000|10.0000|10.0000|H|0.00"_s,
                                                    u"SA000003|E|80.0000|80.0000|80.0000|H|0.00"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD"_s), 4) << "no holder added";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD WHERE CodeCAE IS NULL"_s), 1) << "a CAE of zeros is cleared";
    // Work id 0 names no waiting work, which the report notes first.
    EXPECT_EQ(report.first(), u"1|Pas de correspondance dans les oeuvres en attente|Titre|T000000001"_s);
}

TEST_P(Hrf2ReturnImportTest, OnlySharesHoldingSacemsViewAloneGoAndTheOthersAreReset)
{
    // TitreSacem and SousTitre start NULL, so the return fills them while TitreLong already has a
    // value.
    db().exec(u"INSERT INTO OEU (Cocv, TitreLong, TitreSacem, SousTitre) VALUES ('T000000001', 'Long', NULL, NULL)"_s);
    holder(u"SA000001"_s, u"AUTEUR"_s, u"1"_s);
    holder(u"SA000002"_s, u"EDITEUR"_s, u"2"_s);
    holder(u"SA000003"_s, u"PARTI"_s, u"3"_s);
    const QString insert = u"INSERT INTO OAd (Cocv, CodeCle, Categorie, Creator, QPDepSacem, QPDrmSacem, "
                           u"QPPhonoSacem, QPDep, QPEtLicences) VALUES ('T000000001', ?, ?, 'C', ?, ?, ?, ?, ?)"_s;
    // This row and the SE row below have QPDep 0 and are replaced, but a QPEtLicences of 0.005
    // still counts as SACEM's view only, whereas the 0.5 of the SA000003 row keeps that row.
    db().exec(insert, {u"SA000001"_s, u"A"_s, 50, 50, 50, 0, 0.005});  // SACEM's view only
    db().exec(insert, {u"SA000002"_s, u"E"_s, 50, 50, 50, 100, 0});    // the publisher's own share
    db().exec(insert, {u"SA000002"_s, u"SE"_s, 25, 25, 25, 0, 0});     // same holder, SACEM's view only
    db().exec(insert, {u"SA000003"_s, u"C"_s, 10, 10, 10, 0, 0.5});    // a foreign licence share
    ReturnFile file(u"20261201"_s);
    file.work(0, u"T000000001"_s, u"Nouveau titre"_s, u"Sous titre"_s)
        .party(u"CA"_s, u"AUTEUR"_s, u"1"_s, 30, 30)
        .party(u"CA"_s, u"AUTEUR"_s, u"1"_s, 20, 20.5) // the same holder and category: added up
        .party(u"C"_s, u"PARTI"_s, u"3"_s, 10, 10);
    ASSERT_EQ(import(write(file.bytes())), Hrf2ReturnImport::Outcome::Finished);
    // The two CA lines add up to 30+20 = 50 and 30+20.5 = 50.5. The kept publisher row has its
    // SACEM quotas reset to 0 and keeps QPDep 100. The kept C row takes the return's quotas but
    // keeps Creator "C".
    EXPECT_EQ(lines(shares(u"T000000001"_s)), lines(QStringList{u"SA000001|CA|50.0000|50.5000|50.5000|H|0.00"_s,
                                                    u"SA000002|E|0.0000|0.0000|0.0000|C|100.00"_s,
                                                    u"SA000003|C|10.0000|10.0000|10.0000|C|0.00"_s}));
    EXPECT_EQ(lines(report), lines(QStringList{u"1|Pas de correspondance dans les oeuvres en attente|Nouveau titre|T000000001"_s,
                                   u"2|Oeuvre mise à jour|Nouveau titre|T000000001"_s,
                                   u"3|L'AD n°SA000001 a été ajouté|Nouveau titre|T000000001"_s}));
    const auto work =
        db().firstRow(u"SELECT TitreLong, TitreSacem, SousTitre, DateDepotSacem FROM OEU WHERE Cocv = ?"_s,
                      {u"T000000001"_s});
    EXPECT_EQ(work->at(0).toString(), u"Long"_s) << "a title already there stays";
    EXPECT_EQ(work->at(1).toString(), u"Nouveau titre"_s);
    EXPECT_EQ(work->at(2).toString(), u"Sous titre"_s);
    EXPECT_EQ(work->at(3).toDate(), QDate(2026, 12, 1));
}

TEST_P(Hrf2ReturnImportTest, ReadingTheSameReturnAgainChangesNoRowAndReportsNoShareChange)
{
    const qint64 sent = waitingWork(u"AM-1"_s, u"Premier"_s);
    ReturnFile file;
    file.work(sent, u"T000000001"_s, u"Premier"_s)
        .party(u"A"_s, u"AUTEUR"_s, u"1"_s, 33.33, 33.33)
        .party(u"E"_s, u"EDITEUR"_s, u"2"_s, 66.67, 66.67)
        .work(0, u"T000000002"_s, u"Second"_s, u"Sous titre"_s)
        .party(u"C"_s, u"AUTEUR"_s, u"1"_s, 100, 100);
    const QString path = write(file.bytes());
    ASSERT_EQ(import(path), Hrf2ReturnImport::Outcome::Finished);
    const QStringList after = everyRow();

    // The same path with the same clock produces the same group name, so no row is added and the
    // second report shows only updates without any holder lines.
    ASSERT_EQ(import(path), Hrf2ReturnImport::Outcome::Finished);
    EXPECT_EQ(everyRow(), after);
    EXPECT_EQ(lines(report), lines(QStringList{u"1|Oeuvre mise à jour|Premier|T000000001"_s,
                                   u"2|Pas de correspondance dans les oeuvres en attente|Second|T000000002"_s,
                                   u"3|Oeuvre mise à jour|Second|T000000002"_s}));

    // Later, only the group of the new run is added.
    ASSERT_EQ(import(path, kNow.addSecs(3600)), Hrf2ReturnImport::Outcome::Finished);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Groupes"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OeGroupes"_s), 4);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OAd"_s), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD"_s), 2);
}

// The works are integrated by runs that read and add their rows together: a
// work met again, a waiting work named twice and new holders named again must
// come out as they do one work at a time.
TEST_P(Hrf2ReturnImportTest, TheTablesAndTheReportDoNotDependOnTheLengthOfTheRuns)
{
    holder(u"SA000001"_s, u"AUTEUR"_s, u"1"_s);
    const qint64 first = waitingWork(u"AM-1"_s, u"Un"_s);
    const qint64 second = waitingWork(u"AM-2"_s, u"Un bis"_s);
    db().exec(u"INSERT INTO OEU (Cocv, TitreLong) VALUES ('T000000003', 'Trois')"_s);
    db().exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, Creator, QPDepSacem, QPDrmSacem, QPPhonoSacem, QPDep) "
              u"VALUES ('T000000003', 'SA000001', 'E', 'C', 40, 40, 40, 100)"_s);
    ReturnFile file(u"20261201"_s);
    file.work(first, u"T000000001"_s, u"Un"_s)
        .party(u"A"_s, u"AUTEUR"_s, u"1"_s, 50, 50)
        .party(u"E"_s, u"NOUVEL EDITEUR"_s, u"0"_s, 50, 50)
        .work(0, u"T000000002"_s, u"Deux"_s)
        .party(u"C"_s, u"Nouvel Editeur"_s, u"0"_s, 100, 100)
        .work(second, u"T000000001"_s, u"Un bis"_s) // the same work again: its shares as the first reading left them
        .party(u"A"_s, u"AUTEUR"_s, u"1"_s, 100, 100)
        .work(first, u"T000000004"_s, u"Quatre"_s) // the first waiting work again, under another code
        .work(0, u"T000000003"_s, u"Trois"_s)
        .party(u"E"_s, u"AUTEUR"_s, u"1"_s, 40, 40);
    const QString path = write(file.bytes());
    // Dumps the chosen columns of each table as one sorted line labelled with the text after "
    // FROM ", so runs of different lengths can be compared whatever order they insert rows in.
    const auto contents = [this] {
        QStringList rows;
        for (const QString& sql :
             {u"SELECT Cocv, Societe, TitreLong, TitreSacem, SousTitre, DepotSacem, DateDepotSacem FROM OEU"_s,
              u"SELECT CodeCle, Nom, CodeCAE FROM AD"_s,
              u"SELECT Cocv, CodeCle, Categorie, Creator, QPDepSacem, QPDrmSacem, QPPhonoSacem, QPDep FROM OAd"_s,
              u"SELECT id, CodeSacem, DateRetourSacem FROM ExtOE"_s, u"SELECT cocv, num, idexpediteur FROM CorOe"_s,
              u"SELECT cocv FROM OeGroupes"_s}) {
            QStringList tableRows;
            QSqlQuery q = db().select(sql);
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toString();
                tableRows << values.join(u'|');
            }
            tableRows.sort();
            rows << sql.section(u" FROM "_s, 1) + u": "_s + tableRows.join(u" / "_s);
        }
        return rows;
    };
    // Puts the tables back as they were before the first import. Only T000000003 keeps OAd rows
    // after the deletes, so the unfiltered UPDATE restores just its quotas of 40, and the ExtOE
    // codes and dates are cleared.
    const auto startAgain = [this] {
        for (const QString& sql :
             {u"DELETE FROM OEU WHERE Cocv <> 'T000000003'"_s, u"DELETE FROM AD WHERE CodeCle LIKE 'HR%'"_s,
              u"DELETE FROM OAd WHERE Cocv <> 'T000000003'"_s, u"UPDATE OAd SET QPDepSacem = 40, QPDrmSacem = 40"_s,
              u"UPDATE ExtOE SET CodeSacem = NULL, DateRetourSacem = NULL"_s, u"DELETE FROM CorOe"_s,
              u"DELETE FROM OeGroupes"_s, u"DELETE FROM Groupes"_s})
            db().exec(sql);
    };

    // One work per run gives the reference tables and report that longer runs must reproduce.
    ASSERT_EQ(import(path, kNow, 1), Hrf2ReturnImport::Outcome::Finished);
    const QStringList oneByOne = contents();
    const QStringList reportOneByOne = report;
    // The second reading of T000000001 replaces the first reading's shares, so the publisher row
    // added by the first reading, which held only SACEM's view, is removed.
    EXPECT_EQ(lines(shares(u"T000000001"_s)), lines(QStringList{u"SA000001|A|100.0000|100.0000|100.0000|H|0.00"_s}))
        << "the new publisher's row held SACEM's view only and goes";
    // "NOUVEL EDITEUR" and "Nouvel Editeur" are matched by name to the same new holder.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD WHERE CodeCle LIKE 'HR%'"_s), 1) << "the new holder is added once";
    // The waiting work named a second time takes the later code.
    EXPECT_EQ(db().scalar(u"SELECT CodeSacem FROM ExtOE WHERE id = ?"_s, {first}).toString(), u"T000000004"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CorOe"_s), 2);
    // Run lengths of 2 and 500 split the five works differently, so rows written earlier in a run
    // must be seen by later works in the same run.
    for (const int worksPerRun : {2, 500}) {
        startAgain();
        ASSERT_EQ(import(path, kNow, worksPerRun), Hrf2ReturnImport::Outcome::Finished);
        EXPECT_EQ(lines(contents()), lines(oneByOne)) << worksPerRun << " works per run";
        EXPECT_EQ(lines(report), lines(reportOneByOne)) << worksPerRun << " works per run";
    }
}

TEST_P(Hrf2ReturnImportTest, ACorrespondenceNeedsBothThePartnerAndItsNumber)
{
    const qint64 withoutPartner = waitingWork(u"AM-1"_s, u"Sans partenaire"_s);
    // Only the first waiting work exists at this point, so only its import loses its sender.
    db().exec(u"UPDATE ExtImports SET idExpediteur = NULL"_s);
    // A cotage of only spaces counts as having no number.
    const qint64 withoutNumber = waitingWork(u"  "_s, u"Sans cotage"_s);
    const qint64 complete = waitingWork(u"AM-3"_s, u"Complète"_s, 2, 9);
    // The partner's number AM-3 from sender 9 is already mapped to another code, so no second
    // correspondence is written for it.
    db().exec(u"INSERT INTO CorOe (cocv, num, idexpediteur) VALUES ('ANCIEN', 'AM-3', 9)"_s);
    ReturnFile file;
    file.work(withoutPartner, u"T000000001"_s, u"Sans partenaire"_s)
        .work(withoutNumber, u"T000000002"_s, u"Sans cotage"_s)
        .work(complete, u"T000000003"_s, u"Complète"_s);
    ASSERT_EQ(import(write(file.bytes())), Hrf2ReturnImport::Outcome::Finished);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CorOe"_s), 1) << "the partner's number was already known";
    // Each of the three waiting works still receives its code, even though none of them adds a
    // correspondence.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ExtOE WHERE CodeSacem IS NOT NULL"_s), 3);
    // The new work takes its company from the waiting work, 2 here.
    EXPECT_EQ(db().scalar(u"SELECT Societe FROM OEU WHERE Cocv = 'T000000003'"_s).toInt(), 2);
}

TEST_P(Hrf2ReturnImportTest, NewHoldersAreKeyedAfterTheHighestHrNumber)
{
    // HR99 and the non-numeric HRABC lose to HR000100, so new keys continue at 101, padded to six
    // digits.
    holder(u"HR99"_s, u"A"_s, QVariant());
    holder(u"HR000100"_s, u"B"_s, QVariant());
    holder(u"HRABC"_s, u"C"_s, QVariant());
    ReturnFile file;
    file.work(0, u"T000000001"_s, u"Titre"_s).party(u"A"_s, u"NOUVEAU"_s, u"1"_s, 50, 50).party(u"E"_s, u"AUTRE"_s, u"2"_s, 50, 50);
    ASSERT_EQ(import(write(file.bytes())), Hrf2ReturnImport::Outcome::Finished);
    EXPECT_EQ(lines(shares(u"T000000001"_s)), lines(QStringList{u"HR000101|A|50.0000|50.0000|50.0000|H|0.00"_s,
                                                                u"HR000102|E|50.0000|50.0000|50.0000|H|0.00"_s}));
}

TEST_P(Hrf2ReturnImportTest, WorksWithoutCodeAndPartiesWithoutNameOrCaeAreLeftOut)
{
    // With no return date in the header, DateDepotSacem takes the date of the clock passed to the
    // import.
    ReturnFile file; // no return date in the header: today's
    // A work with an empty code is skipped along with its parties and is not counted.
    file.work(0, u""_s, u"Pas encore enregistrée"_s)
        .party(u"A"_s, u"IGNORE"_s, u"5"_s, 100, 100)
        .work(0, u"T000000002"_s, u"Enregistrée"_s)
        .party(u"A"_s, u""_s, u"0"_s, 50, 50)
        .party(u"A"_s, u""_s, u"77"_s, 50, 50);
    ASSERT_EQ(import(write(file.bytes())), Hrf2ReturnImport::Outcome::Finished);
    EXPECT_EQ(works, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD WHERE Nom = 'IGNORE'"_s), 0);
    EXPECT_EQ(db().scalar(u"SELECT DateDepotSacem FROM OEU"_s).toDate(), kNow.date());
    EXPECT_EQ(lines(report), lines(QStringList{u"1|Pas de correspondance dans les oeuvres en attente|Enregistrée|T000000002"_s,
                                   u"2|Oeuvre ajoutée|Enregistrée|T000000002"_s,
                                   u"3|Ayant droit sans nom ni numéro CAE ignoré (ligne 7)|Enregistrée|T000000002"_s,
                                   u"4|L'AD n°HR000001 a été ajouté|Enregistrée|T000000002"_s}));
}

TEST_P(Hrf2ReturnImportTest, LongTitlesAreCutToTheirColumns)
{
    const QString title = QString(80, u'T');
    const QString subtitle = QString(50, u'S');
    ReturnFile file;
    // The raw TOR and STR records replace the title "x" and give the subtitle; the subtitle
    // carries three characters beyond 50.
    file.work(0, u"T000000001"_s, u"x"_s).raw(u"11"_s, u"TOR"_s + title).raw(u"11"_s, u"STR"_s + subtitle + u"XYZ"_s);
    ASSERT_EQ(import(write(file.bytes())), Hrf2ReturnImport::Outcome::Finished)
        << qPrintable(prompter.allTexts().join(u'\n'));
    const auto work = db().firstRow(u"SELECT TitreLong, TitreSacem, SousTitre FROM OEU"_s, {});
    // TitreLong keeps all 80 characters while TitreSacem and SousTitre are cut to 50, which drops
    // the trailing "XYZ".
    EXPECT_EQ(work->at(0).toString(), title);
    EXPECT_EQ(work->at(1).toString(), title.left(50));
    EXPECT_EQ(work->at(2).toString(), subtitle);
}

TEST_P(Hrf2ReturnImportTest, BadFilesWriteNothingAndSayWhy)
{
    struct Case {
        QString path;
        QString message;
    };
    // A missing file, an empty file and a file whose first line is not HRF2 are each refused
    // before anything is written.
    const Case cases[] = {
        {dir.filePath(u"absent.txt"_s), u"Fichier "_s + dir.filePath(u"absent.txt"_s) + u" introuvable"_s},
        {write(QByteArray(), u"vide.txt"_s), u"Le fichier "_s + dir.filePath(u"vide.txt"_s) + u" est vide, import annulé"_s},
        {write("00000000000000000000CAT1\r\n", u"cat1.txt"_s), u"Ce fichier n'est pas au format HRF2, import annulé"_s},
    };
    const QStringList before = everyRow();
    for (const Case& c : cases) {
        // A fresh prompter per case makes the error list hold only that case's message.
        prompter = ScriptedPrompter();
        EXPECT_EQ(import(c.path), Hrf2ReturnImport::Outcome::NotStarted);
        EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error), QStringList{c.message});
        EXPECT_EQ(everyRow(), before);
    }
}

TEST_P(Hrf2ReturnImportTest, ADatabaseErrorRollsTheWholeFileBack)
{
    holder(u"SA000001"_s, u"AUTEUR"_s, u"000000000"_s);
    const qint64 sent = waitingWork(u"AM-1"_s, u"Premier"_s);
    // The correspondence of the second work cannot be written.
    db().execSchema(u"DROP TABLE CorOe"_s);
    // CorOe is left out of the dump because it no longer exists.
    const QStringList before = everyRow({u"CorOe"_s});
    ReturnFile file;
    file.work(0, u"T000000001"_s, u"Sans attente"_s)
        .party(u"A"_s, u"NOUVEAU"_s, u"1"_s, 100, 100)
        .work(sent, u"T000000002"_s, u"Premier"_s);
    // The whole file is rolled back, so the first work, its new holder and its shares are gone,
    // and exactly one error is shown.
    EXPECT_EQ(import(write(file.bytes())), Hrf2ReturnImport::Outcome::Failed);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
    EXPECT_EQ(everyRow({u"CorOe"_s}), before);
    // The all-zero CAE, which a finished import clears, is still there because that change is
    // rolled back too.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD WHERE CodeCAE = '000000000'"_s), 1);
}

// Repeats every test of the fixture once for each database engine.
LIRADO_ON_EVERY_ENGINE(Hrf2ReturnImportTest);
