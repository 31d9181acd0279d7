#pragma once

#include <QStringList>

class Database;
class Progress;

// "Normaliser les fiches": puts 0 in the share percentages and direct-rights
// quantities that were never entered, so that the computations never meet a
// null. Harmless, and can be run as often as wished.
class Normaliser {
public:
    Normaliser(Database& db, Progress& progress);

    // The statements, in the order they run.
    static const QStringList& statements();

    // Runs every statement, reporting the progress after each one (value =
    // statements done, maximum = statements()). Returns the number of rows
    // changed. Throws DatabaseError when one is refused; those before it stay
    // done, which is harmless.
    qint64 run();

private:
    Database& m_db;
    Progress& m_progress;
};
