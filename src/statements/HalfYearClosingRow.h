#pragma once

#include <QList>
#include <QString>

// One line of the half-year closing: a rights holder in one company, what the
// distributions of the range brought him and his account before and after.
struct ClosingRow {
    int socid = 0;   // Societes.Id of the works' company
    QString soc;     // its name (empty when the company is missing from Societes)
    QString codecle;
    QString nom;
    bool issociete = false;
    bool etranger = false;
    bool decede = false;

    double montant = 0;  // gross of the range ("Brut")
    double ocredit = 0;  // the account row before the closing (0 without one)
    double oacompte = 0;
    double ofrais = 0;
    double du = 0;       // net ("Net")
    double ncredit = 0;  // what the account row holds after it
    double nacompte = 0;
};

// The closing of the distributions first to last, ordered by company name and
// holder name.
struct ClosingList {
    int first = 0;
    int last = 0;
    QList<ClosingRow> rows;

    double totalMontant() const
    {
        double total = 0;
        for (const ClosingRow& row : rows)
            total += row.montant;
        return total;
    }
    double totalDu() const
    {
        double total = 0;
        for (const ClosingRow& row : rows)
            total += row.du;
        return total;
    }
};
