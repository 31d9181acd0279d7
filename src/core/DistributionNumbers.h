#pragma once

#include <QDate>
#include <QString>

// SACEM distribution numbers: number n from 501 on is quarter
// (n - 501) mod 4 + 1 of year 1983 + (n - 501) div 4. Numbers below 150 stand
// for balances from before the program ("Anté.") and are dated day zero of the
// date scale; 150 to 500 have no meaning.
namespace distribution {

inline constexpr int kFirstQuarterNumber = 501;
inline constexpr int kBeforeProgramLimit = 150;
inline constexpr int kFirstEuroNumber = 577;    // amounts in francs below
inline constexpr int kFirstLongRecordNumber = 593; // 1200-character records from here

// "01/2005"; "Anté." below 150; empty from 150 to 500.
QString quarterLabel(int number);
// First and last day of the quarter; 30 December 1899 below 150; invalid dates
// from 150 to 500.
QDate quarterFirstDay(int number);
QDate quarterLastDay(int number);
// Day zero of the date scale.
QDate dayZero();

} // namespace distribution
