#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Texts and shares as the HRF2 declaration file carries them. The export
// writes them and the return is read back through the same rules, so that a
// name sent and a name returned compare alike.
namespace hrf2 {

// Names and titles: the punctuation SACEM refuses (/ - + ( ) " ' , . ; : ? !
// [ ] { } # & @) and control characters become spaces.
QString cleanedText(QStringView text);

// Performance share, 10 characters: the percentage × 100 rounded to an
// integer (halves to the even neighbour) on five digits, then "10000";
// "0000000000" for a share of 0.01 % or less. Nothing when the share cannot
// be written in its width (1000 % or more, or negative).
std::optional<QString> shareFormat1(double percentage);

// Mechanical share, 7 characters: the percentage × 10000 rounded to an
// integer (halves to even) on seven digits; "0000000" for 0.0001 % or less.
// Nothing when the share cannot be written in its width.
std::optional<QString> shareFormat2(double percentage);

// Reading them back from a return: format 1 is numerator × 100 / denominator
// of its two halves; format 2 is three digits of whole percent and four of
// hundredths of hundredths, of which two decimals are kept. A field that is
// not a number reads as 0.
double readShareFormat1(QStringView field);
double readShareFormat2(QStringView field);

} // namespace hrf2
