// Import of generated general-rights and phono statements against the floors
// of what the engine can do in the same run: the same number of RepartDG rows,
// every column the import fills, inserted in one transaction with one
// prepared statement per row, and in statements of 500 rows (what a server
// takes fastest without COPY). Prints records per second for each and their
// ratios to both floors (target: each import reaches a third of the floor;
// on PostgreSQL, a third of the floor by 500), with the processor time
// spent, which other programs running on the machine do not inflate. On
// SQLite each import is also weighed against the bare replay of its own
// statements (target: 0.8 of it). The processor time of an import counts
// both its threads: the records are read and parsed on a second one.
//
// bench_import [RECORDS] [--un-par-un]  (200,000 by default; --un-par-un also
// imports one record at a time, as before the writes were gathered, and on
// SQLite, where that is how the program imports, with its writes gathered). With LIRADO_BENCH_PG set to a
// connection string ("host=... port=... user=... dbname=..."), the same run is
// made on that PostgreSQL database too; its tables are dropped and recreated
// (schema public, and bench_replay for the replays).
#include "BenchSupport.h"
#include "StatementLog.h"
#include "core/Database.h"
#include "core/MultiRowInsert.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/schema/NewDatabase.h"
#include "distributions/DgImport.h"
#include "distributions/ImportBatch.h"
#include "distributions/PhonoImport.h"
#include "distributions/StatementGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Measure {
    double rate = 0;      // rows or records per second of wall time
    double processor = 0; // seconds of processor time
};

// count is asked once the work is done.
Measure measure(const std::function<qint64()>& count, const std::function<void()>& work)
{
    QElapsedTimer timer;
    const double start = bench::processorSeconds();
    timer.start();
    work();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    return {double(count()) / seconds, bench::processorSeconds() - start};
}

// The cache an import gives the embedded engine for its run: the floor gets
// the same, so that the ratio compares the work done, not the cache.
constexpr int kImportCacheMegabytes = 64;

using DatabaseFactory = std::function<std::unique_ptr<Database>(const QString& name)>;

std::unique_ptr<Database> withNewSchema(std::unique_ptr<Database> db)
{
    SilentProgress progress;
    NewDatabase(*db, progress).create();
    return db;
}

const QStringList kFloorColumns{u"DGId"_s,         u"NumRepart"_s,     u"RepartOrigine"_s,  u"TypeRepart"_s,
                                 u"COCV"_s,         u"TitreOeuvre"_s,   u"IndicatifOrdre"_s, u"CodeCompo"_s,
                                 u"Rubrique"_s,     u"RubNom"_s,        u"RubAbr"_s,         u"RubDEDR"_s,
                                 u"RubColFeuillet"_s, u"RubContrCentr"_s, u"RubCodeTab"_s,   u"RubCodeSsTab"_s,
                                 u"RubRsrvSacem"_s, u"RubDistCat"_s,    u"CodeFilm"_s,       u"TitreFilm"_s,
                                 u"CodeAD"_s,       u"ADOrigine"_s,     u"NomAdOrigine"_s,   u"QPDep"_s,
                                 u"MontantDEP"_s,   u"QPDrm"_s,         u"MontantDRM"_s,     u"SignNomFic"_s,
                                 u"SignNumLigne"_s};

QVariantList floorRow(qint64 i)
{
    return {i,
            669,
            669,
            1,
            QString::number(1000000000 + i % 20000),
            u"LE TEMPS DES CERISES"_s,
            u"01"_s,
            u"C"_s,
            u"0838"_s,
            u"RADIOS PRIVÉES"_s,
            u"RLP"_s,
            u"D"_s,
            u"1"_s,
            u"N"_s,
            u"T1"_s,
            u"S2"_s,
            u"N"_s,
            u"A"_s,
            u"0000000000"_s,
            QString(),
            u"000214365"_s,
            u"000214365"_s,
            u"EDITIONS DU VERGER"_s,
            0.5,
            double(i % 1000) / 100.0,
            0.5,
            double(i % 700) / 100.0,
            u"FLOOR"_s,
            i};
}

// The floor: RepartDG rows as the import writes them, with every column, one
// statement per row.
void insertFloorRows(Database& db, qint64 records)
{
    // Through the program's own prepared statements: the fastest way it has
    // to the engine (its own interface for SQLite).
    Transaction transaction(db);
    const QString sql(u"INSERT INTO RepartDG ("_s + kFloorColumns.join(u", "_s)
                      + u") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "?, ?)"_s);
    for (qint64 i = 1; i <= records; ++i)
        db.exec(sql, floorRow(i));
    transaction.commit();
}

// The second floor: the same rows in statements of 500 rows each, as a
// server takes them fastest without COPY.
void insertFloorRowsByFiveHundred(Database& db, qint64 records)
{
    Transaction transaction(db);
    MultiRowInsert rows(db, u"RepartDG"_s, kFloorColumns, 500);
    rows.insertOnly();
    for (qint64 i = 1; i <= records; ++i) {
        rows.add(floorRow(i));
        if (rows.size() == 500)
            rows.write();
    }
    rows.write();
    transaction.commit();
}

// The rows an import wrote, written again into a new database by the bare
// statements it sends on that engine: rows gathered by 500 on the server
// (multi-row inserts, or COPY, as the import sends them), one prepared
// statement per row on the embedded engine, where the import writes each
// record as it reads it (importbatch::recordsPerWrite). One transaction, with
// no reading, parsing or look-up: what the import would cost if only its
// writes counted. It leaves out the import's look-ups and the updates that sum
// a record into a line already written, so it is faster than the import's
// own statements. Only the writing is timed; the rows are read from the
// imported database as they go.
struct ReplayedTable {
    QString table;
    QStringList columns;
};

const std::vector<ReplayedTable> kGeneralRightsWrites{
    {u"RepartDGmatched"_s,
     {u"COCV"_s, u"RepartOrigine"_s, u"Rubrique"_s, u"TypeRepart"_s, u"CodeAD"_s, u"IndicatifOrdre"_s, u"CodeFilm"_s,
      u"TitreOeuvre"_s, u"TitreFilm"_s, u"CodeCompo"_s, u"QPDep"_s, u"MontantDEP"_s, u"QPDrm"_s, u"MontantDRM"_s,
      u"ADOrigine"_s, u"NomAdOrigine"_s, u"Cumul"_s}},
    {u"RepartDG"_s, kFloorColumns},
    {u"OEU"_s,
     {u"Cocv"_s, u"TitreSacem"_s, u"TitreLong"_s, u"ISWC"_s, u"repRole1"_s, u"repNom1"_s, u"repIpi1"_s,
      u"repRole2"_s, u"repNom2"_s, u"repIpi2"_s, u"repRole3"_s, u"repNom3"_s, u"repIpi3"_s}},
    {u"OeGroupes"_s, {u"cocv"_s, u"idgr"_s}},
    {u"FOEU"_s, {u"CodeFilm"_s, u"Cocv"_s}}};

const std::vector<ReplayedTable> kPhonoWrites{
    {u"RepartPhono"_s,
     {u"NumRepart"_s,     u"SocieteDRM"_s,     u"ADAPayer"_s,      u"Producteur"_s,    u"Marque"_s,
      u"Cocv"_s,          u"Pays"_s,           u"Qte"_s,           u"Licence"_s,       u"QP"_s,
      u"Montant"_s,       u"TitreOeuvre"_s,    u"RefPrefixe"_s,    u"RefSuffixe"_s,    u"Genre"_s,
      u"EF"_s,            u"Rubrique"_s,       u"MontantOeuvre"_s, u"ADOrigine"_s,     u"NomADOrigine"_s,
      u"Perception"_s,    u"Remboursement"_s,  u"TypeRepart"_s,    u"RepartOrigine"_s, u"Periode"_s,
      u"GroupeAD"_s,      u"RubNom"_s,         u"RubAbr"_s,        u"RubDEDR"_s,       u"RubColFeuillet"_s,
      u"RubContrCentr"_s, u"RubCodeTab"_s,     u"RubCodeSsTab"_s,  u"RubRsrvSacem"_s,  u"RubDistCat"_s,
      u"SignNomFic"_s,    u"SignNumLigne"_s}},
    {u"OEU"_s,
     {u"Cocv"_s, u"TitreSacem"_s, u"TitreLong"_s, u"Genre"_s, u"ISWC"_s, u"repRole1"_s, u"repNom1"_s, u"repIpi1"_s,
      u"repRole2"_s, u"repNom2"_s, u"repIpi2"_s, u"repRole3"_s, u"repNom3"_s, u"repIpi3"_s}},
    {u"OeGroupes"_s, {u"cocv"_s, u"idgr"_s}},
    {u"Disques"_s,
     {u"RefPrefixe"_s, u"RefSuffixe"_s, u"isrc"_s, u"CodeDisqueSacem"_s, u"EAN"_s, u"NomProd"_s, u"Marque"_s,
      u"Nom"_s}},
    {u"DOEU"_s, {u"RefPrefixe"_s, u"RefSuffixe"_s, u"Cocv"_s, u"NbOccurences"_s}}};

Measure replayWrites(Database& imported, Database& target, const std::vector<ReplayedTable>& tables,
                     qint64 records)
{
    QElapsedTimer timer;
    qint64 nanoseconds = 0;
    double processor = 0;
    const auto timed = [&](const std::function<void()>& work) {
        const double start = bench::processorSeconds();
        timer.start();
        work();
        nanoseconds += timer.nsecsElapsed();
        processor += bench::processorSeconds() - start;
    };
    timed([&] { target.begin(); });
    const int rowsPerStatement = importbatch::recordsPerWrite(target, -1) > 0 ? 500 : 1;
    for (const ReplayedTable& t : tables) {
        MultiRowInsert rows(target, t.table, t.columns, rowsPerStatement);
        QSqlQuery source = imported.select(u"SELECT "_s + t.columns.join(u", "_s) + u" FROM "_s + t.table);
        while (source.next()) {
            QVariantList row;
            row.reserve(t.columns.size());
            for (qsizetype c = 0; c < t.columns.size(); ++c)
                row << source.value(int(c));
            rows.add(std::move(row));
            if (rows.size() == rowsPerStatement)
                timed([&] { rows.write(); });
        }
        timed([&] { rows.write(); });
    }
    timed([&] { target.commit(); });
    return {double(records) / (double(nanoseconds) / 1e9), processor};
}

// recordsPerWrite 0: one record at a time, as before the writes were
// gathered; -1: as the program imports on this engine; 500: gathered.
template <class Import>
Measure importFile(Database& db, const QString& path, qint64& newWorks, int recordsPerWrite = -1)
{
    ScriptedPrompter prompter;
    SilentProgress progress;
    Import import(db, prompter, progress);
    typename Import::Options options;
    options.filePath = path;
    options.distributionNumber = u"669"_s;
    options.groupName = Import::defaultGroupName(options.today);
    options.recordsPerWrite = recordsPerWrite;
    const Measure m = measure([&] { return import.counters().recordsRead; }, [&] { import.run(options); });
    newWorks = import.counters().newWorks;
    return m;
}

// The import's own calls, recorded during a run of their own into a new
// database (logPath), to be sent again alone to other new databases
// (replayLog): what the import would cost if only its statements counted, in
// its order and with its transactions, with nothing read, parsed or looked up
// in memory. On the embedded engine every write goes through these calls; on
// the server the import also copies rows outside them (COPY), so there the
// replay of its rows stands alone.
template <class Import>
void recordStatements(const DatabaseFactory& open, const QString& name, const QString& file, const QString& logPath)
{
    auto db = open(name + u"-journal"_s);
    StatementLog log(logPath);
    db->setStatementRecorder(&log);
    qint64 works = 0;
    importFile<Import>(*db, file, works);
    db->setStatementRecorder(nullptr);
    log.close();
}

Measure replayLog(Database& target, const QString& logPath, qint64 records)
{
    const StatementLog::Replayed replayed = StatementLog::replay(logPath, target);
    if (replayed.failures > 0)
        qWarning("%lld instructions refusées au rejeu", replayed.failures);
    return {double(records) / replayed.seconds, replayed.processor};
}

Measure median(std::vector<Measure> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Measure& a, const Measure& b) { return a.rate < b.rate; });
    return runs[runs.size() / 2];
}

// Runs of each import and of its statement replay: on a shared machine two
// runs of the same import a minute apart differ by a fifth, so each is run
// three times, the import and its replay in turn, and the medians compared.
constexpr int kImportRuns = 3;

struct ImportFigures {
    Measure import;
    Measure rows;       // its rows written again by its write statements (first run)
    Measure statements; // the bare replay of its calls (SQLite only)
    qint64 newWorks = 0;
};

template <class Import>
ImportFigures measureImport(const DatabaseFactory& open, const QString& name, const QString& file,
                            const std::vector<ReplayedTable>& writes, const QString& logPath, qint64 records,
                            bool statementsReplayed)
{
    ImportFigures figures;
    if (statementsReplayed)
        recordStatements<Import>(open, name, file, logPath);
    std::vector<Measure> imports;
    std::vector<Measure> statements;
    for (int run = 0; run < kImportRuns; ++run) {
        const QString number = QString::number(run);
        {
            auto db = open(name + number);
            imports.push_back(importFile<Import>(*db, file, figures.newWorks));
            if (run == 0) {
                auto target = open(name + u"replay"_s);
                figures.rows = replayWrites(*db, *target, writes, records);
            }
        }
        if (statementsReplayed) {
            auto target = open(name + u"-instructions"_s + number);
            statements.push_back(replayLog(*target, logPath, records));
        }
    }
    QFile::remove(logPath);
    figures.import = median(imports);
    if (statementsReplayed)
        figures.statements = median(statements);
    return figures;
}

QString ratioText(double rate, double floor)
{
    return QString::number(rate / floor, 'f', 3)
        + (rate * 3 >= floor ? u" (objectif >= 1/3 atteint)"_s : u" (objectif >= 1/3 MANQUÉ)"_s);
}

// The median of three runs, each into a new database: a short run is easily
// disturbed by the rest of the machine.
Measure medianFloor(const DatabaseFactory& open, const QString& name, qint64 records,
                    const std::function<void(Database&, qint64)>& insert)
{
    std::vector<Measure> floors;
    for (int run = 0; run < 3; ++run) {
        auto db = open(name + QString::number(run));
        floors.push_back(measure([records] { return records; }, [&] { insert(*db, records); }));
    }
    return median(std::move(floors));
}

void run(QTextStream& out, const QString& engine, const DatabaseFactory& open, qint64 records,
         const QString& dgFile, const QString& phonoFile, const QString& logPath, bool alsoOneByOne)
{
    const Measure floor = medianFloor(open, u"floor"_s, records, insertFloorRows);
    const Measure multiRowFloor = medianFloor(open, u"floor500-"_s, records, insertFloorRowsByFiveHundred);
    qint64 dgWorks = 0;
    qint64 phonoWorks = 0;
    const bool statementsReplayed = engine == u"SQLite"_s;
    const ImportFigures dgFigures = measureImport<DgImport>(open, u"dg"_s, dgFile, kGeneralRightsWrites, logPath,
                                                            records, statementsReplayed);
    const ImportFigures phonoFigures = measureImport<PhonoImport>(open, u"phono"_s, phonoFile, kPhonoWrites,
                                                                  logPath, records, statementsReplayed);
    Measure dg = dgFigures.import;
    Measure phono = phonoFigures.import;
    dgWorks = dgFigures.newWorks;
    phonoWorks = phonoFigures.newWorks;
    const auto line = [&](const QString& what, const Measure& m) {
        out << what << QString::number(m.rate, 'f', 0) << u" /s, "_s << QString::number(m.processor, 'f', 1)
            << u" s de processeur"_s;
    };
    out << u"== "_s << engine << u", "_s << records << u" enregistrements de 1200 caractères\n"_s;
    line(u"Plancher (RepartDG, insertion préparée, une transaction ; médiane de 3) : "_s, floor);
    out << '\n';
    line(u"Plancher par 500 lignes (RepartDG, INSERT de 500 lignes, une transaction ; médiane de 3) : "_s,
         multiRowFloor);
    out << '\n';
    const auto ratios = [&](const Measure& m) {
        out << u"\n    rapport au plancher "_s << ratioText(m.rate, floor.rate) << u"\n    rapport au plancher par 500 "_s
            << ratioText(m.rate, multiRowFloor.rate) << '\n';
    };
    const auto replayRatio = [&](const Measure& m, const Measure& replay, const Measure& statements) {
        line(u"    rejeu de ses lignes (lignes écrites, par les instructions d'écriture de l'import sur ce moteur, une "
             "transaction) : "_s,
             replay);
        out << u"\n    rapport au rejeu de ses lignes "_s << QString::number(m.rate / replay.rate, 'f', 3) << '\n';
        if (!statementsReplayed)
            return;
        line(u"    rejeu nu de ses instructions (ses appels, enregistrés puis renvoyés seuls ; médiane de 3) : "_s,
             statements);
        out << u"\n    rapport au rejeu de ses instructions "_s << QString::number(m.rate / statements.rate, 'f', 3)
            << (m.rate >= 0.8 * statements.rate ? u" (objectif >= 0,8 atteint)"_s : u" (objectif >= 0,8 MANQUÉ)"_s)
            << '\n';
    };
    line(u"Import droits généraux (médiane de 3) : "_s, dg);
    out << u" ("_s << dgWorks << u" nouvelles oeuvres)"_s;
    ratios(dg);
    replayRatio(dg, dgFigures.rows, dgFigures.statements);
    line(u"Import phono (médiane de 3) : "_s, phono);
    out << u" ("_s << phonoWorks << u" nouvelles oeuvres)"_s;
    ratios(phono);
    replayRatio(phono, phonoFigures.rows, phonoFigures.statements);
    if (alsoOneByOne) {
        if (engine == u"SQLite"_s) {
            // The program writes one record at a time here: the gathered
            // writes for comparison.
            {
                auto db = open(u"dg500"_s);
                dg = importFile<DgImport>(*db, dgFile, dgWorks, 500);
            }
            line(u"Import droits généraux, écritures groupées par 500 : "_s, dg);
            ratios(dg);
            {
                auto db = open(u"phono500"_s);
                phono = importFile<PhonoImport>(*db, phonoFile, phonoWorks, 500);
            }
            line(u"Import phono, écritures groupées par 500 : "_s, phono);
            ratios(phono);
        }
        {
            auto db = open(u"dg1"_s);
            dg = importFile<DgImport>(*db, dgFile, dgWorks, 0);
        }
        line(u"Import droits généraux, un enregistrement à la fois : "_s, dg);
        ratios(dg);
        {
            auto db = open(u"phono1"_s);
            phono = importFile<PhonoImport>(*db, phonoFile, phonoWorks, 0);
        }
        line(u"Import phono, un enregistrement à la fois : "_s, phono);
        ratios(phono);
    }
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    qint64 records = 200000;
    bool alsoOneByOne = false;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == u"--un-par-un"_s)
            alsoOneByOne = true;
        else
            records = argument.toLongLong();
    }
    QTemporaryDir dir;

    GeneratorOptions options;
    options.distributionNumber = 669;
    options.records = records;
    options.worksCount = 20000;
    const QString dgFile = dir.filePath(u"feuillet.dg"_s);
    const QString phonoFile = dir.filePath(u"feuillet.ph"_s);
    const QString logPath = dir.filePath(u"instructions.log"_s);
    {
        QFile dg(dgFile);
        QFile phono(phonoFile);
        if (!dg.open(QIODevice::WriteOnly) || !writeGeneralRightsFile(dg, options) || !phono.open(QIODevice::WriteOnly)
            || !writePhonoFile(phono, options))
            return 2;
    }

    run(out, u"SQLite"_s,
        [&](const QString& name) {
            return withNewSchema(Database::openSqlite(dir.filePath(name + u".nx1"_s), kImportCacheMegabytes));
        },
        records, dgFile, phonoFile, logPath, alsoOneByOne);

    const QString pg = qEnvironmentVariable("LIRADO_BENCH_PG");
    if (!pg.isEmpty()) try {
        run(out, u"PostgreSQL"_s,
            [&](const QString& name) {
                auto db = Database::openPostgres(PostgresTarget::fromConnectionString(pg));
                // A replay reads the database it replays while it writes: it
                // writes into a schema of its own.
                const QString schema = name.endsWith(u"replay"_s) ? u"bench_replay"_s : u"public"_s;
                db->exec(u"DROP SCHEMA IF EXISTS "_s + schema + u" CASCADE"_s);
                db->exec(u"CREATE SCHEMA "_s + schema);
                db->exec(u"SET search_path TO "_s + schema);
                return withNewSchema(std::move(db));
            },
            records, dgFile, phonoFile, logPath, alsoOneByOne);
    } catch (const DatabaseError& e) {
        out << u"PostgreSQL : "_s << e.message() << '\n';
        return 1;
    }
    return 0;
}
