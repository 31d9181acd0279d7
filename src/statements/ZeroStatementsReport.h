#pragma once

#include "core/report/Report.h"
#include "statements/ZeroStatements.h"

struct CompanyRecord;

// The printed zero statements: one letter per rights holder, each on a page
// of its own, numbered over the whole print run.
namespace zerostatements {

// The top logo is read from the company's file once, here; a file that
// cannot be read prints no logo. With printTitles the letter lists the works
// that brought nothing ("OEUVRES" / "CODE").
Report report(const QList<ZeroHolder>& holders, const CompanyRecord& company, bool printTitles);

} // namespace zerostatements
