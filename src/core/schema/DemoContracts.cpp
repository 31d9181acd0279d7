#include "core/schema/DemoContracts.h"

#include "core/Database.h"

#include <QDate>

using namespace Qt::StringLiterals;

void addDemoContractDetails(Database& db)
{
    struct Contract {
        const char16_t* cocv;
        QDate date;
        const char16_t* territory;
    };
    const Contract contracts[] = {
        {u"1124907693", QDate(2019, 4, 15), u"France, Belgique, Suisse"},
        {u"1131548820", QDate(2021, 9, 1), u"Europe"},
        {u"1110793645", QDate(2018, 1, 8), u""},
    };
    for (const Contract& c : contracts)
        db.exec(u"UPDATE OEU SET DateContrat = ?, Territoire = ?, ContratCoedSoused = 0, ContratCoedLicences = 0 "
                u"WHERE Cocv = ?"_s,
                {c.date, QString::fromUtf16(c.territory), QString::fromUtf16(c.cocv)});
    // Of the two publishers of each co-published work, the first manages.
    for (const char16_t* cocv : {u"1124907693", u"1131548820"})
        db.exec(u"UPDATE OAd SET EstGestionnaire = ? WHERE id_oad = (SELECT MIN(id_oad) FROM OAd "
                u"WHERE Cocv = ? AND Categorie = 'E')"_s,
                {true, QString::fromUtf16(cocv)});
}
