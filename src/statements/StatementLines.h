#pragma once

#include "statements/StatementOptions.h"

#include <QList>
#include <QString>

class Database;

// One line of a royalty statement: one amount of the work tables and one share
// of the rights holder (or of a member of the group) in it.
struct StatementLine {
    QString cocv;       // the work's own code
    QString shareCocv;  // the code that carries its shares (the master's for a version)
    QString titre;      // "titrefull"
    QString nomsauteurs;
    int typedroits = 0;
    QString type;       // code printed on the statement ("PHONO" for 3)
    QString catdroits;  // SA, DD or GC
    QString libelledroits;
    QString repartorigine;
    QString provenance;
    int quantite = 0;
    double montant = 0; // the amount after the précompte factor
    double qp = 0;      // the holder's percentage
    double du = 0;      // the amount due
    double qprecue = 0;
    QString libelle1;
    QString libelle2;
    QString codecle;    // the holder the line pays
};

// Whose statement: one rights holder, or a group standing for its members.
struct HolderChoice {
    QString code;
    bool group = false;
};

namespace statementlines {

// Stage 2: the lines of one holder or group for one company, from the work
// tables, in the order of the statement (title, work code, period, type,
// provenance). Database errors are thrown.
QList<StatementLine> select(Database& db, int company, const HolderChoice& holder, const StatementOptions& options);

// The gross total: the sum of the amounts due, exact whatever their order.
double grossTotal(const QList<StatementLine>& lines);

} // namespace statementlines
