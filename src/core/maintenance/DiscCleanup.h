#pragma once

#include <QString>
#include <QStringList>

class Database;
class Prompter;

// "Nettoyer le fichier des disques": removes the links of supports to works
// that no longer exist, then the supports that no work uses any more.
class DiscCleanup {
public:
    DiscCleanup(Database& db, Prompter& prompter);

    // The four-line confirmation.
    static QString question();
    // The statements, in the order they run.
    static QStringList statements();

    // Asks the confirmation; true on Yes.
    bool confirm();
    // Runs the statements in one transaction (all or nothing); throws
    // DatabaseError.
    void execute();
    // confirm() then execute(); true when the cleanup ran.
    bool run();

private:
    Database& m_db;
    Prompter& m_prompter;
};
