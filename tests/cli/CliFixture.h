#pragma once

// Runs the batch program on a scratch database of the engine under test.
#include "support/ScratchDatabase.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

class CliTest : public EngineTest {
protected:
    // The parameters that name the scratch database.
    QStringList connection() const
    {
        if (GetParam() == SqlEngine::Sqlite)
            return {u"dir="_s + scratch->directory()};
        const PostgresTarget target = PostgresTarget::fromConnectionString(qEnvironmentVariable("LIRADO_TEST_PG"));
        return {u"srv="_s + target.host + u':' + QString::number(target.port), u"db="_s + target.databaseName};
    }

    CliRun run(const QStringList& command) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (GetParam() == SqlEngine::Postgres) {
            const PostgresTarget target =
                PostgresTarget::fromConnectionString(qEnvironmentVariable("LIRADO_TEST_PG"));
            if (!target.userName.isEmpty())
                env.insert(u"PGUSER"_s, target.userName);
            if (!target.password.isEmpty())
                env.insert(u"PGPASSWORD"_s, target.password);
            env.insert(u"PGOPTIONS"_s, u"-c search_path="_s + scratch->schema());
        }
        process.setProcessEnvironment(env);
        process.start(QString::fromUtf8(LIRADO_CLI_PATH), connection() + command);
        process.waitForFinished(120000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
};

