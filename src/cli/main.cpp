// lelirado-cli: the batch front end. Same connection parameters as the
// desktop program, then one command.
#include "cli/CliCommands.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(u"Tivane"_s);
    QCoreApplication::setApplicationName(u"LeLirado"_s);

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const StartupParameters parameters = StartupParameters::parse(arguments);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (parameters.others.isEmpty()) {
        err << cli::usage();
        return 2;
    }
    const QString command = parameters.others.first();
    QStringList rawParameters = arguments;
    for (const QString& other : parameters.others)
        rawParameters.removeOne(other);

    cli::Context context{parameters, rawParameters, QCoreApplication::applicationDirPath() + u'/',
                         parameters.others.mid(1), out};
    int code = 2;
    if (command == u"create-db"_s)
        code = cli::createDatabase(context);
    else if (command == u"upgrade"_s)
        code = cli::upgrade(context);
    else if (command == u"tables"_s)
        code = cli::listTables(context);
    else if (command == u"sql"_s)
        code = cli::runSql(context);
    else if (command == u"normalize"_s)
        code = cli::normalize(context);
    else if (command == u"change-key"_s)
        code = cli::changeKey(context);
    else if (command == u"change-cocv"_s)
        code = cli::changeCocv(context);
    else
        err << u"Commande inconnue : "_s << command << '\n' << cli::usage();
    out.flush();
    return code;
}
