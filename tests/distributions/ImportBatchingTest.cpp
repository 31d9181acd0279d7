// The statement imports gather the writes of a unit of records and send them
// together. Whatever the size of the unit, the tables must end as the
// record-by-record import leaves them (recordsPerWrite 0): the same rows, the
// same numbering, the same amounts to the bit; a record that the database
// refuses inside a unit is refused alone, as it would have been.
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/schema/NewDatabase.h"
#include "distributions/DgImport.h"
#include "distributions/PhonoImport.h"
#include "distributions/RecordBuilder.h"
#include "distributions/StatementGenerator.h"
#include "support/ScratchDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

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

// What differs between the two imports for these tests.
struct Kind {
    const char* name;
    bool generalRights;
    QStringList tables;
    QString linesTable;
};

const Kind kGeneralRights{"dg",
                          true,
                          {u"RepartDG"_s, u"RepartDGmatched"_s, u"OEU"_s, u"OeGroupes"_s, u"FOEU"_s, u"Films"_s,
                           u"Rubriques"_s},
                          u"RepartDG"_s};
const Kind kPhono{"phono",
                  false,
                  {u"RepartPhono"_s, u"Disques"_s, u"DOEU"_s, u"OEU"_s, u"OeGroupes"_s, u"Rubriques"_s},
                  u"RepartPhono"_s};

struct Result {
    bool finished = false;
    qint64 recordsRead = 0;
    qint64 newWorks = 0;
};

template <class Import>
Result runImport(Database& db, Prompter& prompter, Progress& progress, const QString& path, int number,
                 int recordsPerWrite)
{
    typename Import::Options options;
    options.filePath = path;
    options.distributionNumber = QString::number(number);
    options.today = QDate(2026, 12, 13);
    options.groupName = Import::defaultGroupName(options.today);
    options.recordsPerWrite = recordsPerWrite;
    Import import(db, prompter, progress);
    const auto state = import.run(options);
    return {state == Import::State::Finished, import.counters().recordsRead, import.counters().newWorks};
}

Result runImport(const Kind& kind, Database& db, Prompter& prompter, const QString& path, int number,
                 int recordsPerWrite, Progress* progress = nullptr)
{
    SilentProgress silent;
    Progress& used = progress ? *progress : silent;
    return kind.generalRights ? runImport<DgImport>(db, prompter, used, path, number, recordsPerWrite)
                              : runImport<PhonoImport>(db, prompter, used, path, number, recordsPerWrite);
}

// Every row of the tables, sorted; the engines' own numbering left out when
// asked (a failed unit spends numbers of the server's sequences).
QStringList dump(Database& db, const QStringList& tables, bool withNumbering)
{
    QStringList all;
    for (const QString& table : tables) {
        QStringList rows;
        QSqlQuery q = db.select(u"SELECT * FROM "_s + table);
        const QSqlRecord columns = q.record();
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < columns.count(); ++c) {
                const QString name = columns.fieldName(c).toLower();
                if (!withNumbering && (name == u"id"_s || name == u"id_disque"_s || name == u"dgid"_s))
                    continue;
                values << (q.isNull(c) ? u"NULL"_s : q.value(c).toString());
            }
            rows << table + u": "_s + values.join(u'|');
        }
        rows.sort();
        all += rows;
    }
    return all;
}

void refuseLine(Database& db, const QString& table, int lineNumber)
{
    const QString line = QString::number(lineNumber);
    if (db.engine() == SqlEngine::Sqlite) {
        db.exec(u"CREATE TRIGGER refus BEFORE INSERT ON "_s + table + u" WHEN NEW.SignNumLigne = "_s + line
                + u" BEGIN SELECT RAISE(ABORT, 'ligne refusée'); END"_s);
    } else {
        db.exec(u"CREATE FUNCTION refus() RETURNS trigger AS $$ BEGIN IF NEW.signnumligne = "_s + line
                + u" THEN RAISE EXCEPTION 'ligne refusée'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"_s);
        db.exec(u"CREATE TRIGGER refus BEFORE INSERT ON "_s + table + u" FOR EACH ROW EXECUTE FUNCTION refus()"_s);
    }
}

class ImportBatchingTest : public EngineTest {
protected:
    // A fresh database of its own for each run compared.
    std::unique_ptr<ScratchDatabase> freshDatabase()
    {
        auto scratchDb = std::make_unique<ScratchDatabase>(GetParam());
        SilentProgress progress;
        NewDatabase(scratchDb->db(), progress).create();
        return scratchDb;
    }

    // A statement of `records` records drawn from few works, so that keys,
    // works, films and discs come back within a unit and across units.
    QString generate(const Kind& kind, int number, quint64 seed, qint64 records = 1200)
    {
        GeneratorOptions options;
        options.distributionNumber = number;
        options.records = records;
        options.seed = seed;
        options.worksCount = 60;
        options.repeatedKeyPercent = 40;
        options.debitPercent = 10;
        const QString path = dir.filePath(u"F%1%2%3"_s.arg(number).arg(seed).arg(kind.generalRights ? 'D' : 'P'));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(kind.generalRights ? writeGeneralRightsFile(file, options) : writePhonoFile(file, options));
        return path;
    }

    QTemporaryDir dir;
};

TEST_P(ImportBatchingTest, EveryUnitSizeLeavesTheTablesOfTheRecordByRecordImport)
{
    for (const Kind* kind : {&kGeneralRights, &kPhono}) {
        SCOPED_TRACE(kind->name);
        // The second file pays the same distributions again (lines and discs
        // stored before it); the third one has short records.
        const QList<std::pair<QString, int>> files{{generate(*kind, 669, 1), 669},
                                                   {generate(*kind, 669, 2), 669},
                                                   {generate(*kind, 580, 3, 400), 580}};
        QStringList reference;
        for (const int size : {0, 1, 7, 500}) {
            SCOPED_TRACE(size);
            auto scratchDb = freshDatabase();
            ScriptedPrompter prompter;
            qint64 newWorks = 0;
            for (const auto& [path, number] : files) {
                const Result result = runImport(*kind, scratchDb->db(), prompter, path, number, size);
                EXPECT_TRUE(result.finished) << qPrintable(prompter.allTexts().join(u"\n"_s));
                newWorks += result.newWorks;
            }
            QStringList tables = dump(scratchDb->db(), kind->tables, true);
            tables << u"nouvelles oeuvres %1"_s.arg(newWorks);
            if (size == 0) {
                reference = tables;
                ASSERT_GT(reference.size(), 1500);
            } else {
                EXPECT_EQ(tables, reference);
            }
        }
    }
}

// The summing of one key through zeros, debits that bring it back to zero
// and shares given late, summed in memory by a unit and by the server one
// record at a time (unit of 1: every record after the first finds its line
// stored).
TEST_P(ImportBatchingTest, AUnitSumsAKeyAsTheServerDoesRecordByRecord)
{
    struct Amounts {
        const char* qpDep;
        const char* dep;
        const char* depSign;
        const char* drm;
    };
    const Amounts sequence[] = {
        {"00000000", "00000000", "", "00000500"}, // no DEP: stored as zero, no share
        {"00100004", "00001000", "", "00000000"}, // replaces the zero; its share (25 %) is not taken
        {"00100002", "00001000", "D", "00000300"}, // back to zero; the share (50 %) is taken now
        {"00300004", "00000500", "", "00000000"}, // replaces the zero again
        {"00000000", "00000001", "D", "00000001"},
        {"00100001", "00012345", "", "00000000"},
    };
    QByteArray file;
    for (int round = 0; round < 3; ++round) {
        for (const Amounts& a : sequence) {
            for (const QString& cocv : {u"3000000001"_s, u"3000000002"_s}) {
                recordtest::RecordBuilder b(172);
                b.putText(1, u"LA CHANSON"_s).putText(28, cocv).putText(38, u"0544"_s).putText(42, u"0601"_s);
                b.putText(46, u"1"_s).putText(47, u"0000000000"_s).putText(91, u"000123456"_s);
                b.putText(101, QString::fromLatin1(a.qpDep)).putText(109, QString::fromLatin1(a.dep));
                b.putText(117, QString::fromLatin1(a.depSign)).putText(118, u"00100001"_s);
                b.putText(126, QString::fromLatin1(a.drm)).putText(137, u"000000000"_s);
                file += b.bytes() + "\r\n";
            }
        }
    }
    const QString path = dir.filePath(u"F580S"_s);
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    QStringList reference;
    for (const int size : {0, 1, 5, 500}) {
        SCOPED_TRACE(size);
        auto scratchDb = freshDatabase();
        ScriptedPrompter prompter;
        EXPECT_TRUE(runImport(kGeneralRights, scratchDb->db(), prompter, path, 580, size).finished);
        const QStringList tables = dump(scratchDb->db(), {u"RepartDGmatched"_s, u"RepartDG"_s}, true);
        if (size == 0) {
            reference = tables;
            ASSERT_EQ(reference.size(), 2 + 36);
        } else {
            EXPECT_EQ(tables, reference);
        }
    }
}

TEST_P(ImportBatchingTest, ARecordRefusedInsideAUnitIsRefusedAloneAndTheRestKept)
{
    // A refused general-rights line leaves the rest of its record (its sum)
    // and the import goes on; a refused phono line is the record's one
    // mandatory write: the import stops there, the records before it kept.
    for (const Kind* kind : {&kGeneralRights, &kPhono}) {
        SCOPED_TRACE(kind->name);
        const QString path = generate(*kind, 669, 4, 600);
        constexpr int kRefused = 250;
        QStringList reference;
        for (const int size : {0, 7, 500}) {
            SCOPED_TRACE(size);
            auto scratchDb = freshDatabase();
            Database& db = scratchDb->db();
            refuseLine(db, kind->linesTable, kRefused);
            ScriptedPrompter prompter;
            const Result result = runImport(*kind, db, prompter, path, 669, size);
            const qint64 lines = db.scalar(u"SELECT COUNT(*) FROM "_s + kind->linesTable).toLongLong();
            const qint64 refused =
                db.scalar(u"SELECT COUNT(*) FROM "_s + kind->linesTable + u" WHERE SignNumLigne = ?"_s, {kRefused})
                    .toLongLong();
            EXPECT_EQ(refused, 0);
            const QStringList errors = prompter.texts(ScriptedPrompter::Kind::Error);
            if (kind->generalRights) {
                EXPECT_TRUE(result.finished);
                EXPECT_EQ(lines, 599);
                EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u"\n"_s));
            } else {
                EXPECT_FALSE(result.finished);
                EXPECT_EQ(result.recordsRead, kRefused);
                EXPECT_EQ(lines, kRefused - 1);
                ASSERT_EQ(errors.size(), 1);
                EXPECT_TRUE(errors.first().contains(u"ligne refusée"_s)) << qPrintable(errors.first());
            }
            const QStringList tables = dump(db, kind->tables, false);
            if (size == 0)
                reference = tables;
            else
                EXPECT_EQ(tables, reference);
        }
    }
}

TEST_P(ImportBatchingTest, AnInterruptedImportRunAgainEndsWithTheTablesOfACleanImport)
{
    for (const Kind* kind : {&kGeneralRights, &kPhono}) {
        SCOPED_TRACE(kind->name);
        const QString path = generate(*kind, 669, 5, 900);
        QStringList clean;
        {
            auto scratchDb = freshDatabase();
            ScriptedPrompter prompter;
            ASSERT_TRUE(runImport(*kind, scratchDb->db(), prompter, path, 669, 500).finished);
            clean = dump(scratchDb->db(), kind->tables, false);
        }
        for (const int size : {7, 500}) {
            SCOPED_TRACE(size);
            auto scratchDb = freshDatabase();
            Database& db = scratchDb->db();
            ScriptedPrompter prompter;
            StopAfter stop(333);
            const Result stopped = runImport(*kind, db, prompter, path, 669, size, &stop);
            EXPECT_FALSE(stopped.finished);
            // Whole records only, every one read before the stop.
            EXPECT_EQ(scratchDb->reopen()->scalar(u"SELECT COUNT(*) FROM "_s + kind->linesTable).toLongLong(), 333);
            prompter.planAnswer(Answer::Yes);
            EXPECT_TRUE(runImport(*kind, db, prompter, path, 669, size).finished);
            EXPECT_EQ(dump(db, kind->tables, false), clean);
        }
    }
}

} // namespace

LIRADO_ON_EVERY_ENGINE(ImportBatchingTest);
