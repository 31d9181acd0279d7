/*
 * Reads and appends to the table Clotures. overlapping() lists the earlier closings that touch a
 * range, and record() adds one row once a closing was written.
 */
#include "statements/HalfYearClosingLog.h"

#include "core/Database.h"
#include "statements/HalfYearClosingRow.h"

using namespace Qt::StringLiterals;

namespace closinglog {

QList<AppliedClosing> overlapping(Database& db, int first, int last)
{
    // Two ranges share a number when each starts no later than the other ends: a recorded 10 to 14
    // overlaps 14 to 20, since 10 <= 20 and 14 >= 14, so last binds the first placeholder.
    QSqlQuery q = db.select(u"SELECT repartmin, repartmax, datecloture, COALESCE(nbcomptes, 0), "
                            u"COALESCE(montantbrut, 0), COALESCE(montantnet, 0) FROM Clotures "
                            u"WHERE repartmin <= ? AND repartmax >= ? ORDER BY datecloture, id_cloture"_s,
                            {last, first});
    QList<AppliedClosing> closings;
    while (q.next())
        closings.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime(), q.value(3).toInt(),
                         q.value(4).toDouble(), q.value(5).toDouble()});
    return closings;
}

void record(Database& db, const ClosingList& list, const QDateTime& when)
{
    // The count and both totals come from the list itself, so the record holds exactly what was
    // written.
    db.exec(u"INSERT INTO Clotures (repartmin, repartmax, datecloture, nbcomptes, montantbrut, montantnet) "
            u"VALUES (?, ?, ?, ?, ?, ?)"_s,
            {list.first, list.last, when, static_cast<int>(list.rows.size()), list.totalMontant(), list.totalDu()});
}

} // namespace closinglog
