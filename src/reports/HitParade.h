#pragma once

#include "core/report/TableReport.h"
#include "reports/AnalysisSelection.h"

#include <QList>

class Database;

// "Hit parade": the works ranked by what they collected from the society,
// from the general-rights and phono lines of a range of distributions.
namespace hitparade {

enum class Sort { Amount = 0, Title = 1, Code = 2 };

struct Row {
    int rang = 0; // 1, 2, ... in the order asked
    QString titre;
    QString cocv;
    double montant = 0;
    qint64 qte = 0;            // phono quantities, a refund's counted negative
    double montantOeuvre = 0;  // phono amounts of the whole work
    double tauxGestion = 0;    // average management rate of the phono lines (items 3 and 7 only)
};

// The query behind compute(): one row per work (cocv, titre, montant, qte,
// montantoeuvre, tauxgestion) in the order asked.
QString sql(const analysis::Selection& selection, Sort sort, QVariantList& params);

// The works in the order asked, ties broken by work code. The selection must
// pass analysis::refusal(). Throws DatabaseError.
QList<Row> compute(Database& db, const analysis::Selection& selection, Sort sort);

// "HIT PARADE": rank, title, code, "Droits générés", "Quantités" and the total.
TableReport report(const QList<Row>& rows, const QString& scopeText, const QString& typeText);

// The spreadsheet: Titre, Cocv, Montant, Qte, Periode, MontantOeuvre,
// TauxGestion, Rubrique.
TableReport spreadsheet(const QList<Row>& rows, const QString& rangeText, const QString& headingLabel);

} // namespace hitparade
