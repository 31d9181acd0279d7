#include "core/NameOrder.h"

#include "core/TextFolding.h"

using namespace Qt::StringLiterals;

namespace nameorder {

bool less(const QString& a, const QString& b)
{
    // The folded form is the one lirado_fold gives the database, so both
    // sorts agree; the text as written breaks the ties.
    const int folded = foldForSearch(a).compare(foldForSearch(b));
    if (folded != 0)
        return folded < 0;
    return a < b;
}

QString sqlOrder(const QString& column)
{
    return u"lirado_fold("_s + column + u"), "_s + column;
}

} // namespace nameorder
