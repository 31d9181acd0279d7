#pragma once

#include "core/AccountPeriods.h"
#include "core/report/TableReport.h"

#include <QList>
#include <QString>

class Database;
class Progress;

// The balance of the accounts for one period: what each rights holder had to
// his credit, earned, was paid and is left with, and his share of the SEAM
// amount. It reads the work tables of the last statement calculation as they
// stand, whatever range that calculation covered.
namespace accountbalance {

struct Line {
    QString nom;
    QString codeCle;
    double credit = 0;    // the account's last gross (LastBrut)
    double montant = 0;   // earned in the calculation, less the fees, to the cent half up
    double reglement = 0; // gross payments dated within the period
    double solde = 0;     // credit + montant - reglement
    double ventes = 0;    // the holder's sheet-music share of the sales
    double partSeam = 0;  // his part of the SEAM amount
};

struct Balance {
    accountperiods::Period period;
    int year = 0;
    double totalVentes = 0; // sales weighted by the shares not managed by the program
    QList<Line> lines;      // by code

    double seamARepartir() const { return period.seamARepartir; }
};

// The holder left out of every balance.
inline constexpr char16_t kExcludedHolder[] = u"VURUVOD1";

// Throws DatabaseError.
Balance compute(Database& db, const accountperiods::Period& period, Progress& progress);

// The listing the preview prints and the spreadsheet holds: the year of the
// period in the title and in the yearly headings.
TableReport table(const Balance& balance);

// Writes the listing as a spreadsheet. False, with a French message, when
// the file cannot be written.
bool exportXlsx(const Balance& balance, const QString& path, QString* error = nullptr);

} // namespace accountbalance
