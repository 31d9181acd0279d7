#pragma once

#include <QString>

// The twenty families of rights as the statements know them: each amount
// carries its number, each share reads its own percentage field for it.
namespace rightstypes {

inline constexpr int kFirst = 1;
inline constexpr int kLast = 20;

inline constexpr int kDep = 1;
inline constexpr int kDrm = 2;
inline constexpr int kPhono = 3;

// The code printed on the statement ("PHONO" for 3, where TypeDroits says
// "PHO"); empty outside 1 to 20.
QString statementCode(int type);
// The share field of OAd read for the type (a fixed column name, never user
// text); empty outside 1 to 20.
QString shareField(int type);
// Types 9 to 15: foreign counterparts, which fall back on qpetranger.
bool isForeign(int type);

} // namespace rightstypes
