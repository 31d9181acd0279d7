/*
 * Keeps the fixed list of collecting societies shown in the drop-downs, and maps a stored value
 * back to the entries it can stand for. all() builds the list once, on its first call, and hands
 * out the same list afterwards. storedCode() cuts a code the way the fields store it. matching()
 * compares each entry's cut code with a stored value, ignoring case. It keeps list order and gives
 * at most one entry per full code.
 */
#include "catalogue/CollectingSocieties.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace collectingsocieties {

// Returns a reference to one shared, read-only list, so callers never copy or change it by calling
// this.
const QList<CollectingSociety>& all()
{
    // This is a function-local static: it is built on the first call and lives until the program
    // ends, so the returned reference stays valid. The order here is the drop-down order, and the
    // codes in it are not unique.
    static const QList<CollectingSociety> societies{
        {u"DP"_s, u"Domaine Public"_s},
        {u"ACUM"_s, u"Israël"_s},
        {u"ADDAF"_s, u"Brésil (ADDAF)"_s},
        {u"AEPI"_s, u"Grèce"_s},
        {u"AGADU"_s, u"Uruguay"_s},
        {u"BUCADA"_s, u"République Centrafricaine"_s},
        {u"ARTISJUS"_s, u"Hongrie"_s},
        {u"AUME"_s, u"Autriche (AUME)"_s},
        {u"AMCOS"_s, u"Australie (AMCOS)"_s},
        {u"AWA"_s, u"Allemagne de l'Est (AWA)"_s},
        {u"ARGENTOR"_s, u"Argentine (ARGENTOR)"_s},
        {u"APA"_s, u"Paraguay"_s},
        {u"BUMDA"_s, u"Mali"_s},
        {u"AMRA"_s, u"USA (AMRA)"_s},
        {u"BGDA"_s, u"Guinée"_s},
        {u"BMDA"_s, u"Maroc"_s},
        {u"SODRAC"_s, u"Canada (SODRAC)"_s},
        {u"MCSN"_s, u"Nigeria"_s},
        {u"BURIDA"_s, u"Côte d'Ivoire"_s},
        {u"BSDA"_s, u"Sénégal"_s},
        {u"CASH"_s, u"Hong Kong"_s},
        {u"SDC"_s, u"SDC"_s},
        {u"AMAR"_s, u"Brésil (AMAR)"_s},
        {u"FILSCAP"_s, u"Philippines"_s},
        {u"OMDA"_s, u"Madagascar"_s},
        {u"FOX"_s, u"USA (Harry Fox)"_s},
        {u"GEMA"_s, u"Allemagne"_s},
        {u"IPRS"_s, u"Inde"_s},
        {u"BUBEDRA"_s, u"Bénin"_s},
        {u"JASRAC"_s, u"Japon"_s},
        {u"MUSICAUT"_s, u"Bulgarie"_s},
        {u"MCPS"_s, u"Royaume Uni"_s},
        {u"BBDA"_s, u"Burkina Faso"_s},
        {u"MRS"_s, u"Royaume Uni (MRS)"_s},
        {u"BCDA"_s, u"Congo"_s},
        {u"NCB"_s, u"Pays nordiques (NCB)"_s},
        {u"ONDA"_s, u"Algérie"_s},
        {u"OSA"_s, u"Tchéquie"_s},
        {u"SABAM"_s, u"Belgique"_s},
        {u"SACERAU"_s, u"Égypte"_s},
        {u"SACM"_s, u"Mexique"_s},
        {u"SACVEN"_s, u"Venezuela"_s},
        {u"SADAIC"_s, u"Argentine (SADAIC)"_s},
        {u"SOKOJ"_s, u"Yougoslavie"_s},
        {u"SBACEM"_s, u"Brésil (SBACEM)"_s},
        {u"SBAT"_s, u"Brésil (SBAT)"_s},
        {u"SDRM"_s, u"France (SDRM)"_s},
        {u"SPA"_s, u"Portugal"_s},
        {u"SESAC"_s, u"USA (SESAC)"_s},
        {u"SGAE"_s, u"Espagne"_s},
        {u"SIAE"_s, u"Italie"_s},
        {u"STEMRA"_s, u"Pays-Bas (STEMRA)"_s},
        {u"SUISA"_s, u"Suisse"_s},
        {u"SARRAL"_s, u"Afrique du Sud (SARRAL)"_s},
        {u"SODACT"_s, u"SODACT"_s},
        {u"SONECA"_s, u"Zaïre"_s},
        {u"SOZA"_s, u"Slovaquie"_s},
        {u"SICAM"_s, u"Brésil (SICAM)"_s},
        {u"SPACEMF"_s, u"SPACEMF"_s},
        {u"CMRRA"_s, u"Canada (CMRRA)"_s},
        {u"SOCINADA"_s, u"Cameroun"_s},
        {u"RAO"_s, u"Russie"_s},
        {u"COTT"_s, u"Trinité-et-Tobago"_s},
        {u"ZAIKS"_s, u"Pologne"_s},
        {u"NS"_s, u"(Non Sociétaire ?)"_s},
        {u"NAMRIS"_s, u"NAMRIS"_s},
        {u"ACDAM"_s, u"Cuba"_s},
        {u"MACP"_s, u"Malaisie"_s},
        {u"MASA"_s, u"Maurice"_s},
        {u"ACAM"_s, u"Costa Rica"_s},
        {u"CHA"_s, u"CHA"_s},
        {u"LATGA"_s, u"Lituanie"_s},
        {u"HDS"_s, u"Croatie"_s},
        {u"SAZAS"_s, u"Slovénie (SAZAS, DSS)"_s},
        {u"LAA"_s, u"Lettonie"_s},
        {u"COSGA"_s, u"Ghana"_s},
        {u"BNDA"_s, u"Niger"_s},
        {u"MCT"_s, u"Thaïlande"_s},
        {u"ALBAUTOR"_s, u"Albanie"_s},
        {u"SOBODAYC"_s, u"Bolivie"_s},
        {u"BUTODRA"_s, u"Togo"_s},
        {u"APDAYC"_s, u"Pérou"_s},
        {u"SACEM"_s, u"France (SACEM)"_s},
        {u"SAYCE"_s, u"Équateur"_s},
        {u"SPACEM"_s, u"Polynésie française"_s},
        {u"STEF"_s, u"Islande"_s},
        {u"ASCAP"_s, u"USA (ASCAP)"_s},
        {u"BMI"_s, u"USA (BMI)"_s},
        {u"SESAC"_s, u"USA (SESAC)"_s},
        {u"SADEMBRA"_s, u"Brésil (SADEMBRA)"_s},
        {u"PROCAN"_s, u"Canada (PROCAN)"_s},
        {u"SOCAN"_s, u"Canada (SOCAN)"_s},
        {u"CAPAC"_s, u"Canada (CAPAC)"_s},
        {u"SAYCO"_s, u"Colombie"_s},
        {u"ZIMRA"_s, u"Zimbabwe"_s},
    };
    // Every call returns the same object.
    return societies;
}

// This cut is the only one the matching uses, so entries and stored values are always compared on
// the same four-character form.
QString storedCode(const QString& code)
{
    // left() returns the whole string when it is shorter, so a code of four characters or fewer is
    // stored unchanged, while "ABCDEF" is stored as "ABCD".
    return code.left(4);
}

// Scans the whole list for each call; the result is built fresh and owned by the caller.
QList<CollectingSociety> matching(const QString& stored)
{
    QList<CollectingSociety> found;
    // An empty value returns no entry at once, without scanning the list.
    if (stored.isEmpty())
        return found;
    // Entries are visited in list order, so the result keeps the order users see in the drop-down.
    for (const CollectingSociety& society : all()) {
        // The comparison ignores case, so a stored "abcd" finds an entry whose first four
        // characters are "ABCD". A stored value longer than four characters never matches, since
        // no cut code is that long.
        if (storedCode(society.code).compare(stored, Qt::CaseInsensitive) != 0)
            continue;
        // SESAC is listed twice: one entry is enough to name it.
        const bool listed = std::any_of(found.cbegin(), found.cend(),
                                        [&](const CollectingSociety& s) { return s.code == society.code; });
        // Only the full code counts as a duplicate. Two entries whose codes differ but cut alike
        // both stay, while a later entry with the same full code is dropped. The check scans found
        // linearly.
        if (!listed)
            found << society;
    }
    // Entries in list order; the list is empty when nothing matched.
    return found;
}

} // namespace collectingsocieties
