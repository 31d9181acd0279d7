#include "CatalogueGenerator.h"

#include "core/Database.h"
#include "core/Money.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QStringList kWords = {u"la"_s,      u"chanson"_s, u"été"_s,     u"nuit"_s,    u"Paris"_s,  u"amour"_s,
                            u"rivière"_s, u"soleil"_s,  u"éternel"_s, u"valse"_s,   u"ombre"_s,  u"lumière"_s,
                            u"océan"_s,   u"rêve"_s,    u"hiver"_s,   u"fenêtre"_s, u"étoile"_s, u"vent"_s};
const QStringList kNames = {u"Martin"_s,  u"Bernard"_s, u"Dubois"_s,  u"Thomas"_s,  u"Robert"_s, u"Richard"_s,
                            u"Petit"_s,   u"Durand"_s,  u"Leroy"_s,   u"Moreau"_s,  u"Simon"_s,  u"Laurent"_s,
                            u"Lefèvre"_s, u"Michel"_s,  u"Garcia"_s,  u"Étienne"_s, u"Roux"_s,   u"Fournier"_s};

QString pick(const QStringList& list, quint64 n)
{
    return list.at(qsizetype(n % quint64(list.size())));
}

} // namespace

void generateCatalogue(Database& db, int works, int rightsHolders)
{
    Transaction transaction(db);
    for (int i = 1; i <= rightsHolders; ++i) {
        const quint64 n = quint64(i) * 2654435761u;
        db.exec(u"INSERT INTO ad (codecle, nom, isgroupead) VALUES (?, ?, ?)"_s,
                {QString(u"NS"_s + zeroPad(i, 6)),
                 QString(pick(kNames, n) + u' ' + pick(kNames, n >> 7) + u' ' + QString::number(i)), false});
    }
    for (int i = 1; i <= works; ++i) {
        const quint64 n = quint64(i) * 11400714819323198485ull;
        const QString title = pick(kWords, n) + u' ' + pick(kWords, n >> 11) + u' ' + pick(kWords, n >> 23);
        const QString cocv = zeroPad(1000000000LL + i, 10);
        db.exec(u"INSERT INTO oeu (cocv, titrelong, cotage, societe) VALUES (?, ?, ?, ?)"_s,
                {cocv, QString(title.left(1).toUpper() + title.mid(1)), QString(u"EL "_s + QString::number(i)),
                 int(1 + i % 2)});
        for (int s = 0; s < 3; ++s)
            db.exec(u"INSERT INTO oad (cocv, codecle, qpdep) VALUES (?, ?, ?)"_s,
                    {cocv, QString(u"NS"_s + zeroPad(1 + qint64((n >> (8 * s)) % quint64(rightsHolders)), 6)), 33.33});
    }
    transaction.commit();
}
