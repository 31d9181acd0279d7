// lelirado-cli: the batch front end. Same connection parameters as the
// desktop program, then one command.
#include "cli/CliCommands.h"

#include <QGuiApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    // Printed statements and reports lay text out with the fonts of the
    // graphical layer; no window is ever shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
    if (const cli::Command run = cli::findCommand(command))
        code = run(context);
    else
        err << u"Commande inconnue : "_s << command << '\n' << cli::usage();
    out.flush();
    return code;
}
