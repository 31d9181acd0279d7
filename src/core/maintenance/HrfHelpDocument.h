#pragma once

#include <QList>
#include <QString>

struct Report;

// The help sheet of the declaration export ("Aide" of the menu "HRF2"): the
// steps from the society's contracts to a sent declaration, in the order a
// user takes them, worded with the captions of the windows involved.
struct HrfHelpStep {
    int number = 0;
    QString heading;
    QString text;
};

class HrfHelpDocument {
public:
    static QString title();
    static QList<HrfHelpStep> steps();
    // The whole sheet as plain text: the title, then each step as
    // "n. heading" followed by its text.
    static QString plainText();
    // The printable sheet: one A4 page, the title, then the steps.
    static Report report();
};
