#include "catalogue/SacemShares.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace sacemshares {

void resetWork(Database& db, const QString& cocv)
{
    db.exec(u"UPDATE OAd SET QPDepSacem = 0, QPDrmSacem = 0, QPPhonoSacem = 0 WHERE Cocv = ?"_s, {cocv});
}

Written write(Database& db, const Share& share, const QString& creator, CreatorMark mark)
{
    const int updated = mark == CreatorMark::EveryRowWritten
        ? db.exec(u"UPDATE OAd SET Creator = ?, QPDepSacem = ?, QPDrmSacem = ?, QPPhonoSacem = ? "
                  u"WHERE Cocv = ? AND CodeCle = ? AND Categorie = ?"_s,
                  {creator, share.dep, share.drm, share.pho, share.cocv, share.codeCle, share.categorie})
        : db.exec(u"UPDATE OAd SET QPDepSacem = ?, QPDrmSacem = ?, QPPhonoSacem = ? "
                  u"WHERE Cocv = ? AND CodeCle = ? AND Categorie = ?"_s,
                  {share.dep, share.drm, share.pho, share.cocv, share.codeCle, share.categorie});
    if (updated > 0)
        return Written::Updated;
    db.exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, Creator, QPDepSacem, QPDrmSacem, QPPhonoSacem) "
            u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
            newRowValues(share, creator));
    return Written::Added;
}

const QStringList& newRowColumns()
{
    static const QStringList columns{u"Cocv"_s,       u"CodeCle"_s,    u"Categorie"_s,   u"Creator"_s,
                                     u"QPDepSacem"_s, u"QPDrmSacem"_s, u"QPPhonoSacem"_s};
    return columns;
}

QVariantList newRowValues(const Share& share, const QString& creator)
{
    return {share.cocv, share.codeCle, share.categorie, creator, share.dep, share.drm, share.pho};
}

} // namespace sacemshares
