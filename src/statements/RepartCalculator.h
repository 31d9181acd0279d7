#pragma once

#include <QDate>
#include <QString>

// "Calculette répartitions": the quarter a distribution number stands for.
namespace repartcalculator {

inline constexpr int kDefaultNumber = 580;
inline constexpr int kLowestNumber = 100;
inline constexpr int kHighestNumber = 999;

struct Quarter {
    QString label;  // "04/2002"; "Anté." below 150; empty from 150 to 500
    QDate firstDay; // invalid from 150 to 500
    QDate lastDay;

    QString firstDayText() const; // "01/10/2002"; empty when there is no day
    QString lastDayText() const;
};

Quarter quarterOf(int number);

} // namespace repartcalculator
