#pragma once

#include "core/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The engines this run tests: SQLite always, PostgreSQL when LIRADO_TEST_PG
// holds a connection string ("host=... port=... dbname=... user=...").
std::vector<SqlEngine> configuredEngines();
bool engineConfigured(SqlEngine engine);
std::string engineName(const ::testing::TestParamInfo<SqlEngine>& info);
// How test names and failure messages show an engine.
void PrintTo(SqlEngine engine, std::ostream* os);

// A fresh, empty database: a file in a temporary directory, or a schema of
// its own on the PostgreSQL server (dropped at the end). A configured engine
// that cannot be opened throws, which fails the test.
class ScratchDatabase {
public:
    explicit ScratchDatabase(SqlEngine engine);
    ~ScratchDatabase();

    Database& db() { return *m_db; }
    // Opens a second connection on the same database.
    std::unique_ptr<Database> reopen() const;
    // The directory of the embedded database file.
    QString directory() const { return m_dir.path() + QLatin1Char('/'); }
    // The PostgreSQL schema that holds the tables (empty on SQLite).
    const QString& schema() const { return m_schema; }

private:
    SqlEngine m_engine;
    QTemporaryDir m_dir;
    QString m_schema;
    std::unique_ptr<Database> m_db;
};

// Base of the tests that run once per configured engine.
class EngineTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    void SetUp() override
    {
        if (!engineConfigured(GetParam()))
            GTEST_SKIP() << "LIRADO_TEST_PG is not set: PostgreSQL is not tested in this run";
        scratch = std::make_unique<ScratchDatabase>(GetParam());
    }
    void TearDown() override { scratch.reset(); }
    Database& db() { return scratch->db(); }

    std::unique_ptr<ScratchDatabase> scratch;
};

#define LIRADO_ON_EVERY_ENGINE(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(configuredEngines()), engineName)
