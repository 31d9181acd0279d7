#pragma once

#include "core/report/TableReport.h"
#include "reports/AnalysisSelection.h"

#include <QList>

class Database;

// "Droits collectés par compte": what each society account collected for
// the works, kind of rights and distributions chosen.
namespace rightsbyaccount {

// Which number the distribution range reads: the distribution the amount
// comes from ("Période réelle") or the one it was paid in ("Période comptable").
enum class PeriodKind { Real, Accounting };
// "Tout compter", "Seulement les rectificatifs", "Tout sauf les rectificatifs".
enum class Corrections { All, Only, None };

struct Options {
    analysis::Selection selection;
    PeriodKind period = PeriodKind::Accounting;
    Corrections corrections = Corrections::All;
};

struct Row {
    QString code; // "SA" + the six characters of the account after "000"
    QString nom;  // the rights holder of that code; empty when none
    double montant = 0;
};

// The query behind compute(): code, nom, montant, by name then code.
QString sql(const Options& options, QVariantList& params);

// The selection must pass analysis::refusal(). Throws DatabaseError.
QList<Row> compute(Database& db, const Options& options);

// "Droits générés par compte": "Code clé", "Ayant droit", "Droits générés"
// and "Total : ".
TableReport report(const QList<Row>& rows, const QString& scopeText, const QString& typeText);

// The spreadsheet: Code clé, Ayant droit, Montant, Periode, Rubrique.
TableReport spreadsheet(const QList<Row>& rows, const QString& rangeText, const QString& headingLabel);

} // namespace rightsbyaccount
