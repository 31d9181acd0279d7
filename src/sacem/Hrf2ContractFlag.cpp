/*
 * Rewrites the hascontrats flag of every work in a single UPDATE, from the current shares and
 * contract numbers.
 */
#include "sacem/Hrf2ContractFlag.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace hrf2contractflag {

void recompute(Database& db)
{
    // TRIM lets padded categories match. A null contratparticulier counts as false, and a blank or
    // spaces-only contract number counts as no contract.
    db.exec(u"UPDATE extoe SET hascontrats = EXISTS ("
            u"SELECT 1 FROM extoad o JOIN extmatch m ON m.idad = o.idad "
            u"WHERE o.idoe = extoe.id AND TRIM(COALESCE(m.codecontrat, '')) <> '' "
            u"AND (TRIM(o.categorie) = 'E' "
            u"OR (TRIM(o.categorie) = 'ES' AND COALESCE(extoe.contratparticulier, FALSE) = TRUE)))"_s);
}

} // namespace hrf2contractflag
