#pragma once

#include "statements/StatementOptions.h"

#include <functional>
#include <memory>

class Database;
class OperationLock;

// The four work tables that "Calculer !" fills (tmpdroits, tmpoeuvres,
// tmpquoteparts, tmpprecomptes), one method per step. Every step is one
// set-based statement (the collections one per collection line), so that the
// time grows with the engine's work, not with round trips.
//
// The caller runs the steps inside one transaction: the tables are shared by
// every workstation, which must never read a half-filled set. Every writer of
// the tables waits for its turn before that transaction and locks the tables
// at its start, so that two calculations run one after the other and the
// second replaces the first instead of adding to it.
class WorkTables {
public:
    WorkTables(Database& db, const CalculationRange& range);

    // The turn of one writer of the tables, to hold from before its
    // transaction until after its end. While another workstation has it,
    // whileWaiting runs now and then.
    static std::unique_ptr<OperationLock> waitForTurn(Database& db, const std::function<void()>& whileWaiting);
    // Inside the transaction: no other writer, even one that does not wait
    // for its turn, changes the tables until it ends; readers still see the
    // last calculation meanwhile.
    void lock();
    void empty();
    // General-rights amounts of one family: DEP (type 1) or DRM (type 2).
    void addGeneralRights(int type);
    void addPhono();
    // Direct rights, collections aside.
    void addDirectRights();
    // Sales of products between the sales dates (end date excluded).
    void addSales();
    void addWorks();
    void addShares();
    void addPrecomptes();

private:
    Database& m_db;
    CalculationRange m_range;
};
