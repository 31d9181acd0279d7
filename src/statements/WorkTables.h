#pragma once

#include "statements/StatementOptions.h"

class Database;

// The four work tables that "Calculer !" fills (tmpdroits, tmpoeuvres,
// tmpquoteparts, tmpprecomptes), one method per step. Every step is one
// set-based statement (the collections one per collection line), so that the
// time grows with the engine's work, not with round trips.
//
// The caller runs the steps inside one transaction: the tables are shared by
// every workstation, which must never read a half-filled set.
class WorkTables {
public:
    WorkTables(Database& db, const CalculationRange& range);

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
