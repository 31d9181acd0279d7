#include "core/schema/StarterHeadings.h"

#include "core/Database.h"
#include "core/Money.h"

#include <QStringView>

using namespace Qt::StringLiterals;

namespace {

// A run of consecutive heading codes sharing one name. A heading paid in the
// general-rights statements has its four-digit scode, one paid in the phono
// statements its three-digit smallscode; the few paid in both share one row,
// since both codes stand for the same numeric heading.
struct HeadingRun {
    int first;
    int last;
    QStringView nom;
    QStringView descr;
    bool general;
    bool phono;
};

constexpr QStringView kRadio = u"Radio";
constexpr QStringView kTv = u"Télévision hertzienne";
constexpr QStringView kUc = u"Usages collectifs";
constexpr QStringView kOnline = u"Musique en ligne";
constexpr QStringView kRingtones = u"Sonneries téléphoniques";

// The radio, television and collective-use runs are the ones the private-copy
// analysis pairs with 897, 892 and 891; online music and ringtones are the
// hit-parade selections. Keep them whole when editing this list.
const HeadingRun kStarterHeadings[] = {
    {100, 106, kRadio, u"Radiodiffusion, rubriques 0100 à 0106", true, false},
    {108, 110, kRadio, u"Radiodiffusion, rubriques 0108 à 0110", true, false},
    {111, 111, kTv, u"Télévision, rubrique 0111", true, false},
    {113, 119, kTv, u"Télévision, rubriques 0113 à 0119", true, false},
    {120, 129, kRadio, u"Radiodiffusion, rubriques 0120 à 0129", true, false},
    {130, 131, kTv, u"Télévision, rubriques 0130 et 0131", true, false},
    {133, 133, kTv, u"Télévision, rubrique 0133", true, false},
    {140, 147, kRadio, u"Radiodiffusion, rubriques 0140 à 0147", true, false},
    {160, 160, kRadio, u"Radiodiffusion, rubrique 0160", true, false},
    {163, 163, kRadio, u"Radiodiffusion, rubrique 0163", true, false},
    {170, 174, kTv, u"Télévision, rubriques 0170 à 0174", true, false},
    {177, 178, kRadio, u"Radiodiffusion, rubriques 0177 et 0178", true, false},
    {180, 180, kRadio, u"Radiodiffusion, rubrique 0180", true, false},
    {182, 184, kRadio, u"Radiodiffusion, rubriques 0182 à 0184", true, false},
    {330, 330, kRingtones, u"Sonneries de téléphones mobiles", true, true},
    {455, 455, kTv, u"Télévision, rubrique 0455", true, false},
    {459, 459, kRadio, u"Radiodiffusion, rubrique 0459", true, false},
    {500, 510, kUc, u"Usages collectifs, rubriques 0500 à 0510", true, false},
    {530, 530, kUc, u"Usages collectifs, rubrique 0530", true, false},
    {543, 543, kRingtones, u"Sonneries de téléphones mobiles", true, true},
    {544, 544, kOnline, u"Achat de musique en ligne", true, true},
    {600, 600, u"Cinéma (salles)", u"Exploitation en salles de cinéma", true, false},
    {838, 838, kOnline, u"Achat de musique en ligne", true, true},
    {839, 839, kRingtones, u"Sonneries de téléphones mobiles", true, true},
    {866, 866, kRingtones, u"Sonneries de téléphones mobiles", true, true},
    {891, 891, u"Copie privée sonore", u"CP Sono/Pho", true, true},
    {892, 892, u"Copie privée audiovisuelle", u"CP AV", true, true},
    {897, 897, u"Copie privée radio / télévision", u"CP RD/TV", true, true},
};

QVariant codeOrNull(bool present, int code, int width)
{
    if (!present)
        return QVariant(QMetaType::fromType<QString>());
    return zeroPad(code, width);
}

} // namespace

void insertStarterHeadings(Database& db)
{
    Transaction transaction(db);
    for (const HeadingRun& run : kStarterHeadings) {
        for (int code = run.first; code <= run.last; ++code) {
            const QVariant scode = codeOrNull(run.general, code, 4);
            const QVariant smallscode = codeOrNull(run.phono, code, 3);
            const int existing =
                db.scalar(u"SELECT COUNT(*) FROM Rubriques WHERE scode = ? OR smallscode = ?"_s, {scode, smallscode})
                    .toInt();
            if (existing > 0)
                continue;
            db.exec(u"INSERT INTO Rubriques (code, nom, descr, scode, smallscode, IsFr) VALUES (?, ?, ?, ?, ?, ?)"_s,
                    {code, run.nom.toString(), run.descr.toString(), scode, smallscode, true});
        }
    }
    transaction.commit();
}
