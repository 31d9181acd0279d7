// The maintenance utilities on every engine: emptying tables, counting rows,
// normalising empty percentages, the free SQL console.
#include "core/Progress.h"
#include "core/maintenance/AboutInfo.h"
#include "core/maintenance/Normaliser.h"
#include "core/maintenance/QuickSqlRunner.h"
#include "core/maintenance/TableEmptier.h"
#include "core/maintenance/TableInformation.h"
#include "core/schema/NewDatabase.h"
#include "support/CurrentDatabaseTest.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MaintenanceTest : public CurrentDatabaseTest {
protected:
    qint64 count(const QString& table) { return db().scalar(u"SELECT COUNT(*) FROM "_s + table).toLongLong(); }

    // One more row in every table that accepts a row of defaults (the others,
    // such as TypeDroits, already hold their fixed rows).
    void addARowEverywhere()
    {
        for (const QString& table : db().dialect().tableNames(db())) {
            try {
                db().exec(u"INSERT INTO "_s + table + u" DEFAULT VALUES"_s);
            } catch (const DatabaseError&) {
            }
        }
    }

    QSet<QString> emptyTables()
    {
        QSet<QString> result;
        for (const TableRowCount& row : TableInformation(db()).read()) {
            if (row.rows == 0)
                result.insert(row.table.toLower());
        }
        return result;
    }
};

QSet<QString> lowered(const QStringList& names)
{
    QSet<QString> result;
    for (const QString& name : names)
        result.insert(name.toLower());
    return result;
}

// --- Vider les fichiers ---

TEST_P(MaintenanceTest, EmptyingWithNoBoxTickedEmptiesNothing)
{
    addARowEverywhere();
    const QList<TableRowCount> before = TableInformation(db()).read();
    db().setStatementObserver([](const QString& sql) { ADD_FAILURE() << qPrintable(sql); });

    EXPECT_TRUE(TableEmptier(db()).empty({}).isEmpty());

    db().setStatementObserver({});
    const QList<TableRowCount> after = TableInformation(db()).read();
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(after.at(i).rows, before.at(i).rows) << qPrintable(before.at(i).table);
}

TEST_P(MaintenanceTest, EachBoxEmptiesExactlyItsTables)
{
    addARowEverywhere();
    ASSERT_TRUE(emptyTables().isEmpty()) << qPrintable(QStringList(emptyTables().values()).join(u", "_s));

    QSet<QString> expectedEmpty;
    for (int box = 0; box < TableEmptier::boxes().size(); ++box) {
        const EmptyingBox& current = TableEmptier::boxes().at(box);
        const QStringList emptied = TableEmptier(db()).empty({box});
        EXPECT_EQ(emptied, current.tables);
        expectedEmpty += lowered(current.tables);
        EXPECT_EQ(emptyTables(), expectedEmpty) << qPrintable(current.caption);
    }

    for (const QString& kept : {u"Config"_s, u"Societes"_s, u"Rubriques"_s, u"periodes"_s, u"TypeDroits"_s,
                                u"HrfExports"_s, u"Produits"_s, u"Depots"_s, u"TypeDepots"_s, u"Mvts"_s,
                                u"TypeMvts"_s})
        EXPECT_GT(count(kept), 0) << qPrintable(kept);
}

TEST_P(MaintenanceTest, BoxesAreTheTwentyOfTheWindowInOrder)
{
    QStringList captions;
    for (const EmptyingBox& box : TableEmptier::boxes())
        captions << box.caption;
    EXPECT_EQ(captions, (QStringList{u"AD (+Cptes +CreditsEx +Regl)"_s, u"Oeuvres"_s, u"Liens Oeuvres-AD"_s,
                                     u"Disques (+DOEU)"_s, u"Films (+FOEU)"_s, u"Anteriorites"_s,
                                     u"Autorisations"_s, u"Commercialisations"_s, u"HRF2"_s,
                                     u"Correspondances AD"_s, u"Correspondances OEU"_s, u"Droits directs"_s,
                                     u"Répartitions DG (+matched)"_s, u"Répartitions phono"_s, u"Formats"_s,
                                     u"Groupes (+OeGroupes)"_s, u"SousEd"_s, u"Tiers"_s, u"Parités"_s,
                                     u"Recueils"_s}));
    // Every table named exists, under that name, in a new database.
    for (const EmptyingBox& box : TableEmptier::boxes())
        for (const QString& table : box.tables)
            EXPECT_TRUE(db().dialect().tableExists(db(), table)) << qPrintable(table);
}

TEST_P(MaintenanceTest, EmptyingIsAllOrNothing)
{
    addARowEverywhere();
    // The last table of the ticked boxes is gone, so its DELETE is refused
    // after those of Oeu and Recueils went through.
    db().exec(u"DROP TABLE roeu"_s);
    const int works = 1;
    const int songBooks = int(TableEmptier::boxes().size()) - 1;
    ASSERT_EQ(TableEmptier::boxes().at(songBooks).caption, u"Recueils"_s);

    EXPECT_THROW(TableEmptier(db()).empty({works, songBooks}), DatabaseError);

    EXPECT_EQ(count(u"Oeu"_s), 1);
    EXPECT_EQ(count(u"Recueils"_s), 1);
    EXPECT_FALSE(db().inTransaction());
}

// --- Informations fichiers ---

TEST_P(MaintenanceTest, TableInformationCountsEveryTableInTheDatabasesOrder)
{
    db().exec(u"INSERT INTO AD (CodeCle) VALUES (?)"_s, {u"NS000001"_s});
    db().exec(u"INSERT INTO AD (CodeCle) VALUES (?)"_s, {u"NS000002"_s});

    const QList<TableRowCount> rows = TableInformation(db()).read();
    QStringList names;
    QHash<QString, qint64> counts;
    for (const TableRowCount& row : rows) {
        names << row.table;
        counts.insert(row.table.toLower(), row.rows);
    }
    EXPECT_EQ(names, db().dialect().tableNames(db()));
    EXPECT_EQ(counts.value(u"ad"_s), 2);
    EXPECT_EQ(counts.value(u"typedroits"_s), 20);
    EXPECT_EQ(counts.value(u"oeu"_s, -1), 0);
}

// --- Normaliser les fiches ---

class RecordingProgress final : public Progress {
public:
    void setStep(const QString& text) override { steps << text; }
    void setProgress(qint64 value, qint64 maximum) override { values << QPair<qint64, qint64>(value, maximum); }
    QStringList steps;
    QList<QPair<qint64, qint64>> values;
};

TEST_P(MaintenanceTest, NormalisationStatementsInOrder)
{
    const QStringList& statements = Normaliser::statements();
    ASSERT_EQ(statements.size(), 21);
    EXPECT_EQ(statements.at(0), u"update oad set qpdep=0 where qpdep is null"_s);
    EXPECT_EQ(statements.at(5), u"update oad set qpPartitions=0 where qpPartitions is null"_s);
    EXPECT_EQ(statements.at(14), u"update oad set qpetlicences=0 where qpetlicences is null"_s);
    EXPECT_EQ(statements.at(15), u"update droitsdirects set quantite=0 where quantite is null"_s);
    EXPECT_EQ(statements.at(16), u"update oad set qpautre1=0 where qpautre1 is null"_s);
    EXPECT_EQ(statements.at(20), u"update oad set qpautre5=0 where qpautre5 is null"_s);
}

TEST_P(MaintenanceTest, NormalisationFillsOnlyEmptyValuesAndTheSecondRunChangesNothing)
{
    db().exec(u"INSERT INTO OAd (Cocv, CodeCle, QPDep, QPEtLicences) VALUES (?, ?, ?, ?)"_s,
              {u"C1"_s, u"NS000001"_s, 50.0, QVariant()});
    db().exec(u"INSERT INTO OAd (Cocv, CodeCle, QPDep, QPAutre3) VALUES (?, ?, ?, ?)"_s,
              {u"C1"_s, u"NS000002"_s, QVariant(), 12.5});
    db().exec(u"INSERT INTO DroitsDirects (cocv, quantite) VALUES (?, ?)"_s, {u"C1"_s, QVariant()});
    db().exec(u"INSERT INTO DroitsDirects (cocv, quantite) VALUES (?, ?)"_s, {u"C1"_s, 7});

    RecordingProgress progress;
    // Per share: 20 empty percentages, less the one filled in.
    EXPECT_EQ(Normaliser(db(), progress).run(), 19 + 19 + 1);
    EXPECT_EQ(progress.steps, Normaliser::statements());
    ASSERT_EQ(progress.values.size(), 22);
    EXPECT_EQ(progress.values.first(), (QPair<qint64, qint64>(0, 21)));
    EXPECT_EQ(progress.values.last(), (QPair<qint64, qint64>(21, 21)));

    EXPECT_EQ(db().scalar(u"SELECT QPDep FROM OAd WHERE CodeCle = ?"_s, {u"NS000001"_s}).toDouble(), 50.0);
    EXPECT_EQ(db().scalar(u"SELECT QPAutre3 FROM OAd WHERE CodeCle = ?"_s, {u"NS000002"_s}).toDouble(), 12.5);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OAd WHERE QPEtLicences = 0 AND QPDep IS NOT NULL "
                          u"AND QPAutre5 = 0 AND QPEtPartitions = 0"_s)
                  .toInt(),
              2);
    EXPECT_EQ(db().scalar(u"SELECT SUM(quantite) FROM DroitsDirects"_s).toInt(), 7);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM DroitsDirects WHERE quantite IS NULL"_s).toInt(), 0);
    // Percentages outside the list (the SACEM ones) are not the normaliser's.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OAd WHERE QPDepSacem IS NULL"_s).toInt(), 2);

    SilentProgress again;
    EXPECT_EQ(Normaliser(db(), again).run(), 0);
}

// --- Gestion SQL ---

TEST_P(MaintenanceTest, QuickSqlLogLines)
{
    db().exec(u"INSERT INTO AD (CodeCle, Nom) VALUES (?, ?)"_s, {u"NS000001"_s, u"Un"_s});
    db().exec(u"INSERT INTO AD (CodeCle, Nom) VALUES (?, ?)"_s, {u"NS000002"_s, u"Deux"_s});
    db().exec(u"INSERT INTO AD (CodeCle, Nom) VALUES (?, ?)"_s, {u"SA000003"_s, u"Trois"_s});
    QuickSqlRunner runner(db());

    struct Case {
        QString statement;
        QStringList log;
    };
    const QList<Case> cases{
        {u"UPDATE ad SET Nom = 'X' WHERE CodeCle LIKE 'NS%'"_s, {u"Lignes traitées : 2"_s}},
        {u"  -- les trois\n  select * from ad"_s, {u"Lignes lues : 3"_s}},
        {u"DELETE FROM ad WHERE CodeCle = 'aucun'"_s, {u"Lignes traitées : 0"_s}},
        {u"INSERT INTO ad (CodeCle) SELECT CodeCle || 'b' FROM ad"_s, {u"Lignes traitées : 3"_s}},
        // Right after a data change: the engine's count of that change must not
        // be shown for a statement that has none.
        {u"CREATE TABLE essai (x INT)"_s, {QuickSqlRunner::neutralLine()}},
        {u"DROP TABLE essai"_s, {QuickSqlRunner::neutralLine()}},
        {u"SELECT Nom FROM ad WHERE CodeCle = 'aucun'"_s, {u"Lignes lues : 0"_s}},
        {u" \n "_s, {QuickSqlRunner::noStatementLine()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runner.run(c.statement), c.log) << qPrintable(c.statement);
    EXPECT_EQ(count(u"ad"_s), 6);
}

TEST_P(MaintenanceTest, QuickSqlShowsTheDatabasesMessageOnFailure)
{
    const QStringList log = QuickSqlRunner(db()).run(u"UPDATE table_absente SET x = 1"_s);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().contains(u"table_absente"_s, Qt::CaseInsensitive)) << qPrintable(log.first());
    EXPECT_FALSE(log.first().startsWith(u"Lignes"_s));
    // The console goes on working on the same connection.
    EXPECT_EQ(QuickSqlRunner(db()).run(u"SELECT * FROM TypeDroits"_s), QStringList{u"Lignes lues : 20"_s});
}

// --- A propos ---

TEST_P(MaintenanceTest, DatabaseLibraryNamesTheEngineAndItsVersion)
{
    const QString text = about::databaseLibraryText(db());
    const QString engine = GetParam() == SqlEngine::Sqlite ? u"SQLite "_s : u"PostgreSQL "_s;
    EXPECT_TRUE(text.startsWith(engine)) << qPrintable(text);
    EXPECT_TRUE(text.mid(engine.size()).front().isDigit()) << qPrintable(text);
}

TEST(AboutInfo, ReleaseDateIsWrittenDayMonthYear)
{
    EXPECT_EQ(about::releaseDateText(about::releaseStamp()), u"06-11-2006"_s);
    EXPECT_EQ(about::releaseDateText(u"19991231"_s), u"31-12-1999"_s);
    EXPECT_EQ(about::releaseDateText(u"2006116"_s), u"error : 2006116"_s);
    EXPECT_EQ(about::releaseDateText(QString()), u"error : "_s);
}

} // namespace

LIRADO_ON_EVERY_ENGINE(MaintenanceTest);
