#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Fields of the fixed-width text files exchanged with SACEM and with partner
// publishers (catalogue files, declarations, contract lists, shipments,
// royalty statements). Positions are 1-based, as the layouts give them.
namespace fixedwidth {

// The `width` characters from `position`; a line too short reads as spaces,
// so that a record cut short never shifts the fields after it.
QString field(QStringView line, int position, int width);

// text followed by spaces to `width`, cut to `width` when longer.
QString padRight(QStringView text, int width);
// text preceded by "0" to `width`; a longer text is kept whole.
QString zeroPadNeverCut(QStringView text, int width);
// text preceded by "0" to `width`; a longer text keeps its first `width`
// characters.
QString zeroPadCutToWidth(QStringView text, int width);

// A percentage given as a numerator and a denominator in two fields:
// numerator × 100 / denominator. A numerator that is not a number counts as
// 0; a denominator that is not a number, or is 0 or negative, counts as 1.
double fraction(QStringView numerator, QStringView denominator);

// Dates written as eight digits; "00000000" (or anything that is no date)
// reads as none, and none is written "00000000".
QDate readYmd(QStringView digits); // yyyyMMdd
QDate readDmy(QStringView digits); // ddMMyyyy
QString writeYmd(const QDate& date);
QString writeDmy(const QDate& date);

} // namespace fixedwidth
