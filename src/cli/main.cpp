// lelirado-cli: the batch front end. Same connection parameters as the
// desktop program, then one command.
#include "cli/CliCommands.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Printed statements and reports lay text out with the fonts of the graphical
// layer; no window is ever shown, so no display is needed. Without a session
// (cron, a service, ssh) the layer also wants a private runtime folder, which
// it would otherwise make itself after a warning that scripts would read as
// the command's output on stderr.
void prepareGraphicalLayer()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray folder = QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(getuid());
    if (::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST) {
        struct stat info {};
        if (::stat(folder.constData(), &info) == 0 && info.st_uid == getuid() && (info.st_mode & 0777) == 0700)
            qputenv("XDG_RUNTIME_DIR", folder);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    prepareGraphicalLayer();
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(u"Tivane"_s);
    QCoreApplication::setApplicationName(u"LeLirado"_s);

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const StartupParameters all = StartupParameters::parse(arguments);
    if (all.others.isEmpty()) {
        err << cli::usage();
        return 2;
    }
    // The connection parameters come before the command; what follows it is
    // the command's own, taken as typed ("--origin local" is not the
    // parameter "local").
    const QString command = all.others.first();
    const qsizetype commandAt = arguments.indexOf(command);
    const QStringList rawParameters = arguments.mid(0, commandAt);
    const StartupParameters parameters = StartupParameters::parse(rawParameters);

    cli::Context context{parameters, rawParameters, QCoreApplication::applicationDirPath() + u'/',
                         arguments.mid(commandAt + 1), out};
    int code = 2;
    if (const cli::Command run = cli::findCommand(command))
        code = run(context);
    else
        err << u"Commande inconnue : "_s << command << '\n' << cli::usage();
    out.flush();
    return code;
}
