#include "core/maintenance/TableEmptier.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

TableEmptier::TableEmptier(Database& db) : m_db(db)
{
}

const QList<EmptyingBox>& TableEmptier::boxes()
{
    static const QList<EmptyingBox> list{
        {u"AD (+Cptes +CreditsEx +Regl)"_s, {u"AD"_s, u"Comptes"_s, u"CreditsEx"_s, u"Reglements"_s}},
        {u"Oeuvres"_s, {u"Oeu"_s}},
        {u"Liens Oeuvres-AD"_s, {u"OAd"_s}},
        {u"Disques (+DOEU)"_s, {u"Disques"_s, u"DOEU"_s}},
        {u"Films (+FOEU)"_s, {u"Films"_s, u"FOEU"_s}},
        {u"Anteriorites"_s, {u"Anteriorites"_s}},
        {u"Autorisations"_s, {u"Autorisations"_s}},
        {u"Commercialisations"_s, {u"Commercialisations"_s}},
        {u"HRF2"_s,
         {u"Exports"_s, u"ExtAD"_s, u"ExtOE"_s, u"ExtOAD"_s, u"ExtCG"_s, u"ExtImports"_s, u"ExtMatch"_s}},
        {u"Correspondances AD"_s, {u"CorAd"_s}},
        {u"Correspondances OEU"_s, {u"CorOe"_s}},
        {u"Droits directs"_s, {u"DroitsDirects"_s}},
        {u"Répartitions DG (+matched)"_s, {u"RepartDG"_s, u"RepartDGMatched"_s}},
        {u"Répartitions phono"_s, {u"RepartPhono"_s}},
        {u"Formats"_s, {u"Formats"_s}},
        {u"Groupes (+OeGroupes)"_s, {u"Groupes"_s, u"OeGroupes"_s}},
        {u"SousEd"_s, {u"SousEd"_s}},
        {u"Tiers"_s, {u"Tiers"_s}},
        {u"Parités"_s, {u"Parites"_s}},
        {u"Recueils"_s, {u"Recueils"_s, u"roeu"_s}},
    };
    return list;
}

QStringList TableEmptier::empty(const QList<int>& tickedBoxes)
{
    QStringList tables;
    for (int index = 0; index < boxes().size(); ++index) {
        if (tickedBoxes.contains(index))
            tables += boxes().at(index).tables;
    }
    if (tables.isEmpty())
        return tables;

    // A half-emptied database (holders gone but not their accounts, works gone
    // but not their shares) would be worse than either state.
    Transaction transaction(m_db);
    for (const QString& table : tables)
        m_db.exec(u"DELETE FROM "_s + table);
    transaction.commit();
    return tables;
}
