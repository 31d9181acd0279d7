/*
 * Helpers shared by the import writers. The first fills a stored work's empty nationality from the
 * file, and sets the company along with it when one was chosen. The second turns the optional
 * company into a bound value.
 */
#include "catalogue/CatalogueWrites.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

bool CatalogueWrites::setNationality(Database& db, const cat1::WorkRecord& work, const QString& storedNationality,
                                     const std::optional<int>& companyId)
{
    // A stored nationality of blanks only counts as none. A file work with no nationality writes
    // nothing.
    if (!storedNationality.trimmed().isEmpty() || work.nationality.isEmpty())
        return false;
    if (companyId)
        db.exec(u"UPDATE OEU SET NatSacem = ?, Societe = ? WHERE Cocv = ?"_s, {work.nationality, *companyId, work.cocv});
    else
        db.exec(u"UPDATE OEU SET NatSacem = ? WHERE Cocv = ?"_s, {work.nationality, work.cocv});
    return true;
}

QVariant CatalogueWrites::companyValue(const std::optional<int>& companyId)
{
    // The typed null keeps the bound parameter an integer even when no company was chosen.
    return companyId ? QVariant(*companyId) : QVariant(QMetaType::fromType<int>());
}
