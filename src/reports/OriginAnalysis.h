#pragma once

#include "core/report/Report.h"
#include "core/report/TableReport.h"

#include <QList>
#include <optional>

class Database;

// "Analyse des oeuvres par période et par provenance": what each work
// collected in France and abroad, per pair of distributions.
namespace originanalysis {

struct Row {
    QString cocv;
    QString titre;
    int firstOfPeriod = 0; // the even number n of the pair n, n + 1
    double france = 0;
    double etranger = 0;

    QString periode() const; // "576-577"
    double total() const { return france + etranger; }
    double pctFrance() const;   // 0 when the total is 0
    double pctEtranger() const;
};

// The amounts per work and distribution: cocv, numrepart, an imported
// title, france, etranger, the long title; in work and distribution order.
QString sql(int first, int last, std::optional<int> group, QVariantList& params);

// The works of the group (every work without one) by title, work code and
// period. Throws DatabaseError.
QList<Row> compute(Database& db, int first, int last, std::optional<int> group = std::nullopt);

// "Groupe <nom>" or "Toutes les oeuvres", then " - Répart. <first> à <last>".
QString scopeText(Database& db, int first, int last, std::optional<int> group);

TableReport report(const QList<Row>& rows, const QString& scopeText);
Report printed(const QList<Row>& rows, const QString& scopeText);

} // namespace originanalysis
