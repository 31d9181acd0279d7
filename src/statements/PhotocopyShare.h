#pragma once

#include "statements/StatementInputs.h"

#include <QHash>
#include <QString>

class Database;

// The sheet-music photocopy rights of a period (SeamARepartir), shared out
// among the rights holders not managed by the program in proportion to their
// sheet-music share of the sales of the period.
struct PhotocopyShare {
    double total = 0; // Σ over works of sales × their holders' sheet-music shares / 100 ("totseam")
    double rate = 0;  // SeamARepartir / total, 0 when nothing was sold
    QHash<QString, double> amounts; // per CodeCle

    double amountOf(const QString& codecle) const { return amounts.value(codecle, 0); }

    // Sales are the movements of type 1 (Vente) from the first date included
    // to the last excluded. Database errors are thrown.
    static PhotocopyShare compute(Database& db, const PhotocopyPeriod& period);
};
