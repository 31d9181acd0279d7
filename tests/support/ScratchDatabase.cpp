#include "support/ScratchDatabase.h"

#include <QCoreApplication>
#include <atomic>

using namespace Qt::StringLiterals;

namespace {

QString postgresConnectionString()
{
    return qEnvironmentVariable("LIRADO_TEST_PG");
}

std::unique_ptr<Database> openPostgresInSchema(const QString& schema)
{
    auto db = Database::openPostgres(PostgresTarget::fromConnectionString(postgresConnectionString()));
    if (!schema.isEmpty())
        db->exec(u"SET search_path TO "_s + schema);
    return db;
}

} // namespace

std::vector<SqlEngine> configuredEngines()
{
    // Both engines are always listed, so the list of tests does not depend on
    // the environment it was read in; an engine left unconfigured is skipped.
    return {SqlEngine::Sqlite, SqlEngine::Postgres};
}

bool engineConfigured(SqlEngine engine)
{
    return engine == SqlEngine::Sqlite || !postgresConnectionString().isEmpty();
}

std::string engineName(const ::testing::TestParamInfo<SqlEngine>& info)
{
    return info.param == SqlEngine::Postgres ? "PostgreSQL" : "SQLite";
}

void PrintTo(SqlEngine engine, std::ostream* os)
{
    *os << (engine == SqlEngine::Postgres ? "PostgreSQL" : "SQLite");
}

ScratchDatabase::ScratchDatabase(SqlEngine engine) : m_engine(engine)
{
    if (engine == SqlEngine::Sqlite) {
        m_db = Database::openSqlite(directory() + u"AD.nx1"_s);
        return;
    }
    static std::atomic<int> counter{0};
    m_schema = u"lirado_t_"_s + QString::number(QCoreApplication::applicationPid()) + u'_'
        + QString::number(++counter);
    m_db = openPostgresInSchema(QString());
    m_db->exec(u"DROP SCHEMA IF EXISTS "_s + m_schema + u" CASCADE"_s);
    m_db->exec(u"CREATE SCHEMA "_s + m_schema);
    m_db->exec(u"SET search_path TO "_s + m_schema);
}

ScratchDatabase::~ScratchDatabase()
{
    if (m_engine == SqlEngine::Postgres && m_db) {
        try {
            m_db->close();
            auto cleaner = openPostgresInSchema(QString());
            cleaner->exec(u"DROP SCHEMA IF EXISTS "_s + m_schema + u" CASCADE"_s);
        } catch (const DatabaseError&) {
            // A schema left behind only costs space on a throwaway server.
        }
    }
}

std::unique_ptr<Database> ScratchDatabase::reopen() const
{
    if (m_engine == SqlEngine::Sqlite)
        return Database::openSqlite(directory() + u"AD.nx1"_s);
    return openPostgresInSchema(m_schema);
}
