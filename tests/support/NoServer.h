#pragma once

#include "core/DatabaseError.h"
#include "core/ServerLocator.h"

// A network with no database server on it, for tests that open the main
// window's data module on their own database.
class NoServer final : public ServerLocator {
public:
    std::unique_ptr<Database> openRemote(const ServerCandidate&, const QString&) override
    {
        throw DatabaseError(QStringLiteral("aucun serveur"), QString());
    }
    QList<ServerCandidate> search(const QString&) override { return {}; }
};
