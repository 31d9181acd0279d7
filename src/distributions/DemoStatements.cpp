#include "distributions/DemoStatements.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "distributions/DgImport.h"
#include "distributions/PhonoImport.h"
#include "distributions/StatementGenerator.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDemoDistribution = 669; // first distribution of the first half of 2025
constexpr int kDemoRecords = 300;

bool writeFile(const QString& path, const GeneratorOptions& options, bool phono)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return phono ? writePhonoFile(file, options) : writeGeneralRightsFile(file, options);
}

template <class Import>
void importFile(Database& db, const QString& path)
{
    ScriptedPrompter prompter; // a question, if any, gets the safe answer
    SilentProgress progress;
    Import import(db, prompter, progress);
    typename Import::Options options;
    options.filePath = path;
    options.distributionNumber = QString::number(kDemoDistribution);
    options.groupName = Import::defaultGroupName(options.today);
    import.run(options);
}

} // namespace

void importDemoStatements(Database& db)
{
    if (db.scalar(u"SELECT COUNT(*) FROM RepartDG"_s).toLongLong() > 0
        || db.scalar(u"SELECT COUNT(*) FROM RepartPhono"_s).toLongLong() > 0)
        return;
    GeneratorOptions options;
    QSqlQuery works = db.select(u"SELECT Cocv, TitreLong FROM OEU ORDER BY Cocv"_s);
    while (works.next()) {
        options.workCodes << works.value(0).toString();
        options.workTitles << works.value(1).toString().toUpper();
    }
    works.finish();
    if (options.workCodes.isEmpty())
        return;
    options.distributionNumber = kDemoDistribution;
    options.records = kDemoRecords;
    options.seed = 2025;
    options.worksCount = int(options.workCodes.size()) + 6;
    options.largestAmountCents = 150000; // a small publisher's statement

    QTemporaryDir dir;
    if (!dir.isValid())
        return;
    const QString dg = dir.filePath(u"FDG%1.txt"_s.arg(kDemoDistribution));
    const QString phono = dir.filePath(u"FPH%1.txt"_s.arg(kDemoDistribution));
    if (!writeFile(dg, options, false) || !writeFile(phono, options, true))
        return;
    importFile<DgImport>(db, dg);
    importFile<PhonoImport>(db, phono);
}
