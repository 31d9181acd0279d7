#pragma once

#include <QList>
#include <QString>

class Database;

// One row of the estimate: what one rights holder earns from the works of one
// company in the last calculation, before the précompte rule, the options and
// everything of the statement totals.
struct EstimateRow {
    int company = 0; // Societes.Id
    QString codecle;
    QString nom;
    double amount = 0; // rounded to the cent, half up
};

namespace statementestimate {

// floor(sum × 100 + 0.5) / 100, as the estimate rounds, a half cent on paper
// counting as one (money::roundCentsHalfUpward).
double roundHalfUp(double sum);

// The estimate of what the work tables hold, ordered by company and name.
QList<EstimateRow> read(Database& db);

} // namespace statementestimate
