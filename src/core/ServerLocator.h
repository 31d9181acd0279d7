#pragma once

#include "core/Database.h"

#include <QList>
#include <QString>
#include <memory>

// A database server that answered: its name and how it is reached.
struct ServerCandidate {
    QString name;
    QString protocol; // "TCP/IP" or "NamedPipe" (the local socket)

    static QString tcpProtocol() { return QStringLiteral("TCP/IP"); }
    static QString localSocketProtocol() { return QStringLiteral("NamedPipe"); }
    // "T" or "N" followed by the server name.
    QString handle() const { return protocol.left(1) + name; }
};

// How the start-up finds database servers and opens the alias's database on
// one of them. Tests replace it.
class ServerLocator {
public:
    virtual ~ServerLocator() = default;
    // Opens the database named by the alias on the server; throws DatabaseError.
    virtual std::unique_ptr<Database> openRemote(const ServerCandidate& server, const QString& alias) = 0;
    // The servers that answer (TCP/IP first, then the local socket).
    virtual QList<ServerCandidate> search(const QString& preferredHost) = 0;
};

// PostgreSQL servers: TCP on the given host (port 5432 unless "host:port") or
// 127.0.0.1, and the local Unix-domain socket, which takes the place of named
// pipes. Login names and passwords come from libpq (PGUSER, PGPASSWORD,
// ~/.pgpass) or the user's "Serveur/Utilisateur" preference.
class PostgresServerLocator final : public ServerLocator {
public:
    std::unique_ptr<Database> openRemote(const ServerCandidate& server, const QString& alias) override;
    QList<ServerCandidate> search(const QString& preferredHost) override;

    static PostgresTarget targetFor(const ServerCandidate& server, const QString& alias);
    // Directories where a local server puts its socket.
    static QStringList socketDirectories();
};
