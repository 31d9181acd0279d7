#pragma once

#include "core/report/TableReport.h"

#include <QList>
#include <QString>

class Database;

// "Rentabilité des oeuvres": what each work of a company or of a group of
// works collected from the society over a range of distributions, from the
// imported lines only (no shares, no direct rights).
namespace workprofitability {

struct Selection {
    enum class Kind { Company, Group };
    Kind kind = Kind::Company;
    int id = 0;
};

struct Row {
    QString cocv;
    QString titre;
    double dep = 0;
    double drm = 0;
    double phono = 0;

    double total() const { return dep + drm + phono; }
};

// One row per work of the selection, by title then code; a work without a
// line in the range has zeros. Throws DatabaseError.
QList<Row> compute(Database& db, const Selection& selection, int first, int last);

// "Rentabilité des oeuvres pour la société <nom>" / "... pour le groupe <nom>".
QString title(Database& db, const Selection& selection);

// The printed listing: COCV, Titre, DEP, DRM, PHONO, TOTAL, the totals of
// each column and the title with the range at the foot of every page.
TableReport report(const QList<Row>& rows, const QString& title, int first, int last);

} // namespace workprofitability
