#pragma once

#include <QString>

// The names of the files written for one rights holder's statement:
// company, holder, code and distribution range, so that a folder of exports
// sorts by company and holder. Each name part goes through fileNameSafe.
struct StatementFileNames {
    QString folder;
    QString companyName;
    QString holderName;
    QString code;        // the rights-holder code of the statement's last line
    int firstNumber = 0; // the distribution range as typed
    int lastNumber = 0;

    // "<folder>/<company>_<holder>_<code>_<first>_<last>" without extension.
    QString base() const;
    QString royalty() const;     // ".txt"
    QString spreadsheet() const; // "_xls.xlsx"
    QString text() const;        // "_csv.txt"
    QString pdf() const;         // ".pdf"
};
