#pragma once

#include "core/report/Report.h"

#include <QDate>
#include <QString>

class Database;

// The gross amounts collected over a range of distribution numbers.
namespace distributiontotals {

struct Totals {
    double dep = 0;   // RepartDG.MontantDEP
    double drm = 0;   // RepartDG.MontantDRM
    double phono = 0; // RepartPhono.Montant
    double total() const { return dep + drm + phono; }
};

// Lines whose NumRepart lies from first to last, both included.
Totals sum(Database& db, int first, int last);

// "Total Général" and the three amounts as the report prints them ("1 234,56 €").
QString amountText(double amount);

// "CUMUL DES REPARTITIONS DU N° first AU N° last".
QString title(int first, int last);
Report report(int first, int last, const Totals& totals, const QDate& printed = QDate::currentDate());

} // namespace distributiontotals
