#include "core/ServerLocator.h"

#include "core/Preferences.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDefaultPort = 5432;
constexpr int kSearchWaitMs = 1000;

struct HostAndPort {
    QString host;
    int port = kDefaultPort;
};

// "host" or "host:port"
HostAndPort splitServerName(const QString& name)
{
    HostAndPort result{name, kDefaultPort};
    const qsizetype colon = name.lastIndexOf(u':');
    if (colon > 0) {
        bool ok = false;
        const int port = name.mid(colon + 1).toInt(&ok);
        if (ok) {
            result.host = name.left(colon);
            result.port = port;
        }
    }
    return result;
}

bool tcpAnswers(const HostAndPort& server)
{
    QTcpSocket socket;
    socket.connectToHost(server.host, quint16(server.port));
    const bool answered = socket.waitForConnected(kSearchWaitMs);
    socket.abort();
    return answered;
}

QString socketFile(const QString& directory)
{
    return directory + u"/.s.PGSQL."_s + QString::number(kDefaultPort);
}

bool localSocketAnswers(const QString& directory)
{
    const QString path = socketFile(directory);
    if (!QFileInfo::exists(path))
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    const bool answered = socket.waitForConnected(kSearchWaitMs);
    socket.abort();
    return answered;
}

} // namespace

QStringList PostgresServerLocator::socketDirectories()
{
    return {u"/var/run/postgresql"_s, u"/tmp"_s};
}

PostgresTarget PostgresServerLocator::targetFor(const ServerCandidate& server, const QString& alias)
{
    PostgresTarget target;
    if (server.protocol == ServerCandidate::localSocketProtocol()) {
        target.host = server.name;
    } else {
        const HostAndPort hp = splitServerName(server.name);
        target.host = hp.host;
        target.port = hp.port;
    }
    target.databaseName = alias;
    target.userName = Preferences::value(u"Serveur"_s, u"Utilisateur"_s).toString();
    return target;
}

std::unique_ptr<Database> PostgresServerLocator::openRemote(const ServerCandidate& server, const QString& alias)
{
    return Database::openPostgres(targetFor(server, alias));
}

QList<ServerCandidate> PostgresServerLocator::search(const QString& preferredHost)
{
    QList<ServerCandidate> found;
    // No broadcast on this network: ask the named server, else this machine.
    const QString tcpName = preferredHost.isEmpty() ? u"127.0.0.1"_s : preferredHost;
    if (tcpAnswers(splitServerName(tcpName)))
        found << ServerCandidate{tcpName, ServerCandidate::tcpProtocol()};
    for (const QString& directory : socketDirectories()) {
        if (localSocketAnswers(directory)) {
            found << ServerCandidate{directory, ServerCandidate::localSocketProtocol()};
            break;
        }
    }
    return found;
}
