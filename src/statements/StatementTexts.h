#pragma once

#include <QString>
#include <QStringList>

// The captions of a printed royalty statement, in French or, for a holder
// who reads English (AD.enanglais), in English. Texts that only exist in
// French ("(cumul)", "Succession", the photocopy line...) are the same in
// both.
struct StatementTexts {
    bool english = false;

    QString continued;          // after the title of a work that goes on from the previous page
    QStringList columns;        // the seven column headings of a work
    QString workTotal;          // "Total pour l'oeuvre"
    QStringList summaryColumns; // the heading of the work summary and its eight columns
    QString grossTotal;
    QString advance;            // the advance taken off the account
    QString credit;             // the gross rights carried from before
    QString vatAdded;
    QString vatPaid;
    QString taxableNet;
    QString net;                // the net paid
    QString netOwed;            // a negative net: what the holder owes
    QString netKept;            // a net below the payment threshold, kept on the account

    static StatementTexts of(bool english);

    // The label of a line's type: libelledroits in French, the type code
    // translated in English.
    QString typeLabel(const QString& libelledroits, const QString& typeCode) const;

    // The deduction labels with their rates.
    QString agessa(double rate) const;
    QString csgTaxable(double rate, double base) const;
    QString csgNonTaxable(double rate, double base) const;
    QString rds(double rate, double base) const;
};

namespace statementtexts {

// The English label of a type code ("DEP" gives "PERF"); other codes as they stand.
QString englishType(const QString& typeCode);

// A rate as the statement prints it: the shortest decimal form, with a
// decimal comma ("5,1", "95", "0,5").
QString rate(double value);

// "(5,50% - 0,80%) = 4,70%": how the VAT paid for the author is reached.
QString vatExplanation();

} // namespace statementtexts
