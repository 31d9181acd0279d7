#include "catalogue/ShareCategories.h"

using namespace Qt::StringLiterals;

const QList<ShareCategory>& shareCategories()
{
    static const QList<ShareCategory> list{
        {u"A"_s, u"Auteur"_s},
        {u"AC"_s, u"Auteur-compositeur"_s},
        {u"AD"_s, u"Adaptateur"_s},
        {u"AE"_s, u"AE [?]"_s},
        {u"AR"_s, u"Arrangeur"_s},
        {u"C"_s, u"Compositeur"_s},
        {u"CA"_s, u"Compositeur-auteur"_s},
        {u"CE"_s, u"Co-éditeur"_s},
        {u"COM"_s, u"Ayant droit commercial"_s},
        {u"CR"_s, u"CR [?]"_s},
        {u"DP"_s, u"DP [?]"_s},
        {u"E"_s, u"Editeur"_s},
        {u"ES"_s, u"Editeur substitué"_s},
        {u"PP"_s, u"PP [?]"_s},
        {u"SE"_s, u"Sous-éditeur"_s},
        {u"XA"_s, u"XA [?]"_s},
        {u"XC"_s, u"XC [?]"_s},
        {u"XE"_s, u"XE [?]"_s},
    };
    return list;
}

QString shareCategoryDescription(const QString& code)
{
    for (const ShareCategory& category : shareCategories()) {
        if (category.code == code)
            return category.description;
    }
    return {};
}
