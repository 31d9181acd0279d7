#pragma once

// The settings of Config that the statement totals read (null counts as 0).
struct DeductionRates {
    double agessa = 0;     // DecAgessa
    double csgi = 0;       // DecCSGI
    double csgni = 0;      // DecCSGNI
    double rds = 0;        // DecRDS
    double threshold = 0;  // DecSeuil
    double assCsgI = 0;    // DecAssCsgI: percentage of the gross the taxable CSG is assessed on
    double assCsgNI = 0;   // DecAssCsgNI
    double assRds = 0;     // DecAssRds
};

// What the totals of one statement are made of.
struct StatementTotalsInput {
    double grossTotal = 0;     // Σ of the amounts due of the lines
    double credit = 0;         // the account row of the holder and company
    double acompte = 0;
    double frais = 0;
    double periodCredits = 0;  // Σ of the credits of the period
    double photocopyAmount = 0;
    bool commercialMovements = false; // the photocopy share counts only with them
    bool deceased = false;
    bool foreign = false;
    bool company = false;
    DeductionRates rates;
};

// The footer amounts of one statement, in the order they are computed. Only
// the social deductions are rounded; VAT and the nets keep full precision.
struct StatementTotals {
    double totbrut = 0;
    double credit = 0;
    double acompte = 0;
    double frais = 0;
    double creditsex = 0;
    double seam = 0;       // the photocopy amount added to tot1
    double tot1 = 0;
    double tvaplus = 0;    // VAT added, 5.5 %
    double tvamoins = 0;   // VAT paid for the author to the treasury, 4.7 %
    double agessa = 0;
    double csgi = 0;
    double csgni = 0;
    double rds = 0;
    double netimposable = 0; // "TOTAL NET IMPOSABLE"
    double totnet = 0;
    double net = 0;
    bool chargesShown = false; // the VAT and deductions block is printed

    static StatementTotals compute(const StatementTotalsInput& input);
};
