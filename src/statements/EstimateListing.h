#pragma once

#include "core/report/TableReport.h"
#include "statements/StatementEstimate.h"

#include <QHash>

class Database;

// The estimate of "Calculer !" as the statement window lists it, prints it
// ("Imprimer l'estimation") and writes it to a spreadsheet ("Exporter").
namespace estimatelisting {

// The names of the companies of the rows; a company missing from Societes
// is shown by its number. Database errors are thrown.
QHash<int, QString> companyNames(Database& db, const QList<EstimateRow>& rows);
QString companyName(const QHash<int, QString>& names, int company);

// Columns "Societe", "CodeCle", "Nom", "Montant", grouped by company with
// the sum of each and the grand total, in the order of the rows.
TableReport table(const QList<EstimateRow>& rows, const QHash<int, QString>& names, int firstNumber,
                  int lastNumber);

// "Estimation_669_670.xlsx"
QString fileName(int firstNumber, int lastNumber);

} // namespace estimatelisting
