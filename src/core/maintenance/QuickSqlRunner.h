#pragma once

#include <QStringList>

class Database;

// The free SQL console of the support technician: the typed text is the
// statement, run as it stands on the shared connection.
class QuickSqlRunner {
public:
    explicit QuickSqlRunner(Database& db);

    // Runs one statement and returns the lines of the console's log:
    // "Lignes traitées : n" for a statement that changes rows, "Lignes lues : n"
    // for one that returns rows, neutralLine() when the database gives neither
    // count, the database's message when it refuses the statement,
    // noStatementLine() when there is nothing to run.
    QStringList run(const QString& statement);

    static QString neutralLine();
    // The log of an empty statement box.
    static QString noStatementLine();

private:
    Database& m_db;
};
