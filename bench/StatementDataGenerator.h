#pragma once

#include "statements/StatementOptions.h"

#include <QtGlobal>

class Database;

// The size of a generated half-year of distributions.
struct StatementDataSize {
    int works = 20000;
    int holders = 5000;
    qint64 generalRightsLines = 500000;
    qint64 phonoLines = 300000;
};

// What the generated data set holds besides its rows: the range of its
// distributions (the period row covers it) and the company kept small so
// that all its statements can be written in one run.
struct StatementData {
    CalculationRange range;
    int smallCompany = 0;
};

// Fills a new database with a catalogue (bench/CatalogueGenerator) and the
// distribution lines of one half-year paid on its works, written with the
// program's own prepared inserts in one transaction. The lines lean towards
// a few hundred popular works, as real statements do; most works have
// shares in every family, some have a share bound to a payee or a précompte
// share, some none at all, and a few direct rights come with the lines.
StatementData generateStatementData(Database& db, const StatementDataSize& size);
