#pragma once

#include "core/report/Report.h"

class Database;

// "Liste des ayants droit en doublon": every key held by more than one row,
// the key printed once over its rows and a rule under each key. Throws
// DatabaseError when the rows cannot be read.
Report duplicateKeysReport(Database& db);
