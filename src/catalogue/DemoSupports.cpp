#include "catalogue/DemoSupports.h"

#include "catalogue/DiscGroups.h"
#include "core/Database.h"

#include <QSqlQuery>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

struct DemoSupport {
    const char16_t* nom;
    const char16_t* artiste;
    const char16_t* type;
};

constexpr DemoSupport kSupports[] = {
    {u"Chansons de l'Atlantique", u"Duo Roux", u"CD"},
    {u"Lumières du Sud", u"Élise Roux", u"CD"},
    {u"Musiques de films, vol. 1", u"Orchestre du Lirado", u"CD"},
    {u"Valses et musettes", u"Mathieu Roux", u"Vinyle"},
};

const char16_t* const kMarkers[] = {u"CANNES 2024", u"TELEVISION", u"CANNES ARCHIVE"};

} // namespace

void addDemoSupports(Database& db)
{
    if (db.scalar(u"SELECT COUNT(*) FROM groupesdisques"_s).toInt() > 0)
        return;
    Transaction transaction(db);
    // Supports the statements named without a title get one; the others stay
    // as the import left them.
    QList<int> ids;
    {
        QSqlQuery q = db.select(u"SELECT d.id_disque FROM disques d WHERE COALESCE(d.nom, '') = '' "
                                u"AND COALESCE(d.refprefixe, '') <> '' AND EXISTS (SELECT 1 FROM doeu o WHERE "
                                u"o.refprefixe = d.refprefixe AND o.refsuffixe = d.refsuffixe) ORDER BY d.id_disque"_s);
        while (q.next() && ids.size() < int(std::size(kSupports)))
            ids << q.value(0).toInt();
    }
    for (qsizetype i = 0; i < ids.size(); ++i)
        db.exec(u"UPDATE disques SET nom = ?, artiste = ?, typedesupport = ? WHERE id_disque = ?"_s,
                {QString::fromUtf16(kSupports[i].nom), QString::fromUtf16(kSupports[i].artiste),
                 QString::fromUtf16(kSupports[i].type), ids.at(i)});

    DiscGroupStore groups(db);
    DiscGroupStore::DiscGroup coffret;
    coffret.nom = u"Coffret Roux"_s;
    coffret.interprete = u"Duo Roux"_s;
    coffret.label = u"Éditions du Lirado"_s;
    coffret.reference = u"LIR-2025-01"_s;
    coffret.dateSortie = u"Mars 2025"_s;
    coffret.annee = 2025;
    coffret.typeSupport = u"CD"_s;
    coffret.notes = u"Réédition des deux premiers albums du duo."_s;
    coffret.oeuvres = u"Chansons de l'Atlantique, Lumières du Sud"_s;
    groups.save(coffret);
    for (qsizetype i = 0; i < ids.size() && i < 2; ++i)
        groups.linkSupport(coffret.id, ids.at(i));
    groups.addFollowUp(coffret.id, {QDate(2025, 3, 14), 1, false, u"Sortie du coffret"_s,
                                    u"Envoi des bons de commande aux disquaires."_s});
    groups.addFollowUp(coffret.id, {QDate(2025, 6, 2), 2, true, u"Litige avec le distributeur"_s,
                                    u"Quantités déclarées à la SACEM inférieures aux ventes."_s});

    QStringList films;
    {
        QSqlQuery q = db.select(u"SELECT codefilm FROM films ORDER BY codefilm"_s);
        while (q.next() && films.size() < int(std::size(kMarkers)))
            films << q.value(0).toString();
    }
    for (qsizetype i = 0; i < films.size(); ++i)
        db.exec(u"UPDATE films SET marqueur1 = ? WHERE codefilm = ?"_s,
                {QString::fromUtf16(kMarkers[i]), films.at(i)});
    // The generated statements give films' lines the order indicators of
    // concerts; the demo makes them the audiovisual lines they would be, so
    // that the film and work checks have something to show.
    for (const char16_t* table : {u"repartdg", u"repartdgmatched"})
        db.exec(u"UPDATE "_s + QString::fromUtf16(table)
                + u" SET indicatifordre = CASE WHEN indicatifordre = '02' THEN '21' ELSE '20' END "
                  u"WHERE COALESCE(codefilm, '') NOT IN ('', '0000000000')"_s);
    transaction.commit();
}
