#pragma once

class Database;
class Progress;
class Prompter;

// Brings a database to the current layout at every start: defines the SQL
// functions that are missing, then runs every upgrade step in order. A step
// whose change is already in the database does nothing, so a current database
// sees no statement at all. Workstations that start together upgrade one after
// the other (OperationLock).
class SchemaUpgrade {
public:
    SchemaUpgrade(Database& db, Progress& progress, Prompter& prompter);

    // False when the database refused a statement: its message has been shown,
    // that step was rolled back and the remaining steps were skipped. What a
    // step changed in the data itself (works merged) is shown as a warning.
    bool run();

private:
    Database& m_db;
    Progress& m_progress;
    Prompter& m_prompter;
};
