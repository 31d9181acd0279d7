#pragma once

#include "core/AccountPeriods.h"
#include "core/report/TableReport.h"

#include <QList>
#include <QString>

class Database;

// "Listing SEAM": the sheet-music photocopy amount of a period (SEAM à
// répartir) shared out among the rights holders the program does not manage,
// in proportion to their sheet-music share of the period's sales, as the
// statements pay it.
namespace seamlisting {

struct Line {
    QString codecle;
    QString nom;
    double ventes = 0;   // Σ over his shares of the work's sales × QPPartitions / 100
    double partSeam = 0; // ventes × SEAM à répartir / total of the sales
};

struct Listing {
    accountperiods::Period period;
    double totalVentes = 0; // Σ of the lines' sales
    QList<Line> lines;      // by name then code

    double seamARepartir() const { return period.seamARepartir; }
};

// Sales are the movements of type 1 from the period's first day to its last
// day included. Throws DatabaseError.
Listing compute(Database& db, const accountperiods::Period& period);

TableReport report(const Listing& listing);

} // namespace seamlisting
