#pragma once

#include "statements/HalfYearClosingRow.h"

class Database;
class Progress;

// Where the closing finds what each rights holder earned: the general-rights,
// phono and direct-rights lines of the range, shared out by the shares of
// their works. It reads the distribution tables themselves, never the work
// tables of the statements.
namespace closingsources {

// One row per company of the works and rights holder that some line of the
// range gave an amount other than 0, with the holder's name and flags; the
// account fields are left at 0. In no particular order. Throws DatabaseError.
QList<ClosingRow> gather(Database& db, int first, int last, Progress& progress);

} // namespace closingsources
