#include "core/OperationLock.h"

#include "core/Database.h"

#include <QLockFile>

using namespace Qt::StringLiterals;

namespace {

// The two keys of the server's advisory locks: the operation, and the schema
// of the tables, so that two databases of one server never wait on each other.
const QString kServerKeys = u"hashtext(?), hashtext(current_schema())"_s;

QString lockFilePath(const Database& db, const QString& name)
{
    const QString& file = db.location();
    if (file.isEmpty() || file == u":memory:"_s)
        return {};
    return file + u'-' + name + u".lock"_s;
}

QString joined(const QStringList& parts)
{
    QStringList present;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            present << part.trimmed();
    return present.join(u", "_s);
}

} // namespace

OperationLock::OperationLock(Database& db, QString name, std::unique_ptr<QLockFile> file)
    : m_db(db), m_name(std::move(name)), m_file(std::move(file))
{
}

OperationLock::~OperationLock()
{
    if (m_db.engine() != SqlEngine::Postgres)
        return; // the lock file, if any, goes with m_file
    try {
        m_db.scalar(u"SELECT pg_advisory_unlock("_s + kServerKeys + u')', {m_name});
    } catch (const DatabaseError&) {
        // A connection that is lost has released its locks with it.
    }
}

std::unique_ptr<OperationLock> OperationLock::tryTake(Database& db, const QString& name)
{
    if (db.engine() == SqlEngine::Postgres) {
        if (!db.scalar(u"SELECT pg_try_advisory_lock("_s + kServerKeys + u')', {name}).toBool())
            return nullptr;
        return std::unique_ptr<OperationLock>(new OperationLock(db, name, nullptr));
    }
    const QString path = lockFilePath(db, name);
    if (path.isEmpty()) // a database in memory has only this connection
        return std::unique_ptr<OperationLock>(new OperationLock(db, name, nullptr));
    auto file = std::make_unique<QLockFile>(path);
    // Never stale by age: an import may run for hours. A lock whose process
    // is gone is found stale all the same.
    file->setStaleLockTime(0);
    if (file->tryLock(0))
        return std::unique_ptr<OperationLock>(new OperationLock(db, name, std::move(file)));
    if (file->error() == QLockFile::LockFailedError)
        return nullptr;
    // No lock file can be made beside the database (a folder without write
    // access): the engine still serialises every write on its own.
    return std::unique_ptr<OperationLock>(new OperationLock(db, name, nullptr));
}

bool OperationLock::tryTakeUntilCommit(Database& db, const QString& name)
{
    if (db.engine() == SqlEngine::Postgres)
        return db.scalar(u"SELECT pg_try_advisory_xact_lock("_s + kServerKeys + u')', {name}).toBool();
    // The embedded engine has one writer at a time: writing takes the lock.
    db.dialect().lockUntilCommit(db, name);
    return true;
}

QString OperationLock::holder(Database& db, const QString& name)
{
    try {
        if (db.engine() == SqlEngine::Postgres) {
            // Another user's address is hidden from a role without the right
            // to see it: what is shown is what the server tells.
            const std::optional<QVariantList> row = db.firstRow(
                u"SELECT a.application_name, host(a.client_addr), a.usename FROM pg_locks l "
                u"JOIN pg_stat_activity a ON a.pid = l.pid WHERE l.locktype = 'advisory' AND l.granted "
                u"AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                u"AND l.classid = hashtext(?)::oid AND l.objid = hashtext(current_schema())::oid "
                u"AND l.objsubid = 2 AND l.pid <> pg_backend_pid()"_s,
                {name});
            if (!row)
                return {};
            const QString address = row->at(1).toString();
            const QString user = row->at(2).toString();
            return joined({row->at(0).toString(), address.isEmpty() ? QString() : u"adresse "_s + address,
                           user.isEmpty() ? QString() : u"utilisateur "_s + user});
        }
    } catch (const DatabaseError&) {
        return {}; // only the message depends on it
    }
    const QString path = lockFilePath(db, name);
    if (path.isEmpty())
        return {};
    QLockFile file(path);
    qint64 pid = 0;
    QString host;
    QString application;
    if (!file.getLockInfo(&pid, &host, &application))
        return {};
    return joined({application, u"processus "_s + QString::number(pid), host.isEmpty() ? QString() : u"poste "_s + host});
}
