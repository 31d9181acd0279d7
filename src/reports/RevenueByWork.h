#pragma once

#include "core/report/TableReport.h"

#include <QList>

class Database;

// "Recettes par oeuvre et par période": what each work collected in each
// distribution, general rights and phono, with the work's authors.
namespace revenue {

struct Selection {
    enum class Kind { Company, Group, All };
    Kind kind = Kind::All;
    int id = 0;
};

struct Row {
    QString cocv;
    QString titre;   // the long title, else one the statements gave
    QString auteurs; // first word of each author's name, " / " between
    int repart = 0;
    QString periode; // the distribution's quarter, "01/2005"
    double dep = 0;
    double drm = 0;
    double phono = 0;
    double dd = 0;   // direct rights: not part of this analysis
    qint64 qte = 0;  // phono quantities, a refund's counted negative

    double total() const { return dep + drm + phono + dd; }
};

// The amounts per work and distribution: cocv, numrepart, an imported
// title, dep, drm, phono, qte, in work and distribution order.
QString sql(const Selection& selection, QVariantList& params);

// By title, work code and distribution. Throws DatabaseError.
QList<Row> compute(Database& db, const Selection& selection);

// "Société <nom>", "Groupe <nom>" or "Toutes les oeuvres". Throws DatabaseError.
QString scopeText(Database& db, const Selection& selection);

// The text under "NOTA" at the end of the printed report.
extern const QString kNota;

// The listing as a table: a group per work (title, code, authors), a line
// per distribution with its period, the work's totals.
TableReport report(const QList<Row>& rows, const QString& scopeText);
// "RECETTES PAR OEUVRE ET PAR PERIODE" as printed: the work heads its lines,
// and the NOTA ends the report.
Report printed(const QList<Row>& rows, const QString& scopeText);

} // namespace revenue
