#pragma once

#include "core/StartupParameters.h"

#include <QStringList>
#include <QTextStream>

// The commands of the batch program. Each returns the process exit code:
// 0 done, 1 failed (a French message is on stderr), 2 wrong usage.
namespace cli {

struct Context {
    StartupParameters parameters;
    QStringList rawParameters;   // the connection parameters as typed
    QString executableDirectory; // with its trailing separator
    QStringList commandArguments;
    QTextStream& out;
};

int createDatabase(Context& context);
int upgrade(Context& context);
int listTables(Context& context);
int runSql(Context& context);
int normalize(Context& context);
int changeKey(Context& context);
int changeCocv(Context& context);
int listRightsHolders(Context& context);
int listWorks(Context& context);
int importGeneralRights(Context& context);
int importPhono(Context& context);

// The commands by name, in the order of the usage text.
using Command = int (*)(Context&);
Command findCommand(const QString& name);

QString usage();

} // namespace cli
