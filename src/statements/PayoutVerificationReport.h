#pragma once

#include "core/report/Report.h"
#include "statements/PayoutVerification.h"

// The printed check of the payouts: one group per work with what was
// collected, its rights holders with what they are paid, and a total line
// whose paid amounts are red where they miss what was collected.
namespace payoutverification {

inline constexpr char16_t kNoCompany[] = u"*ERR*";

Report report(const Verification& verification);

} // namespace payoutverification
