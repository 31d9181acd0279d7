// Import of a generated general-rights statement against the floor of what
// the engine can do in the same run: the same number of RepartDG rows
// inserted with one prepared statement in one transaction. Prints records per
// second for both and their ratio (target: the import reaches a third of the
// floor).
#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/schema/NewDatabase.h"
#include "distributions/DgImport.h"
#include "distributions/StatementGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<Database> freshDatabase(const QString& path)
{
    auto db = Database::openSqlite(path);
    SilentProgress progress;
    NewDatabase(*db, progress).create();
    return db;
}

double floorRate(Database& db, qint64 records)
{
    QElapsedTimer timer;
    timer.start();
    db.begin();
    QSqlQuery insert(db.connection());
    insert.prepare(u"INSERT INTO repartdg (numrepart, cocv, rubrique, codead, montantdep, montantdrm, signnomfic, "
                   u"signnumligne) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (qint64 i = 1; i <= records; ++i) {
        insert.addBindValue(669);
        insert.addBindValue(QString::number(1000000000 + i % 5000));
        insert.addBindValue(u"0838"_s);
        insert.addBindValue(u"000214365"_s);
        insert.addBindValue(double(i % 1000) / 100.0);
        insert.addBindValue(double(i % 700) / 100.0);
        insert.addBindValue(u"FLOOR"_s);
        insert.addBindValue(i);
        insert.exec();
    }
    db.commit();
    return double(records) / (double(timer.nsecsElapsed()) / 1e9);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const qint64 records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 200000;
    QTemporaryDir dir;

    GeneratorOptions options;
    options.distributionNumber = 669;
    options.records = records;
    options.worksCount = 20000;
    const QString statement = dir.filePath(u"feuillet.dg"_s);
    {
        QFile file(statement);
        if (!file.open(QIODevice::WriteOnly) || !writeGeneralRightsFile(file, options))
            return 2;
    }

    auto floorDb = freshDatabase(dir.filePath(u"floor.nx1"_s));
    const double floor = floorRate(*floorDb, records);

    auto db = freshDatabase(dir.filePath(u"AD.nx1"_s));
    ScriptedPrompter prompter;
    SilentProgress progress;
    DgImport import(*db, prompter, progress);
    DgImport::Options importOptions;
    importOptions.filePath = statement;
    importOptions.distributionNumber = u"669"_s;
    importOptions.groupName = DgImport::defaultGroupName(importOptions.today);
    QElapsedTimer timer;
    timer.start();
    const DgImport::State state = import.run(importOptions);
    const double rate = double(import.counters().recordsRead) / (double(timer.nsecsElapsed()) / 1e9);

    out << "Feuillet de " << records << " enregistrements de 1200 caractères (SQLite)\n"
        << "Import : " << QString::number(rate, 'f', 0) << " enregistrements/s (" << DgImport::stateText(state)
        << ", " << import.counters().newWorks << " nouvelles oeuvres)\n"
        << "Plancher (insertion préparée, une transaction) : " << QString::number(floor, 'f', 0) << " lignes/s\n"
        << "Rapport import / plancher : " << QString::number(rate / floor, 'f', 3)
        << (rate * 3 >= floor ? " (objectif >= 1/3 atteint)\n" : " (objectif >= 1/3 MANQUÉ)\n");
    return 0;
}
