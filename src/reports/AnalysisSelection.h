#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class Database;

// What the hit parade and the rights per account read: which works, which
// kind of rights (and heading), which origin and which distributions.
namespace analysis {

enum class WorkScope { Company, Group, All, Account };

// "Types de droits", numbered as the users know them (0 to 7).
enum class RightsType {
    AllSacem = 0,    // "Tous droits Sacem"
    Dep = 1,         // "DEP  Sacem"
    Drm = 2,         // "DRM  Sacem"
    Phono = 3,       // "PHONO Sacem"
    OnlineMusic = 4, // "Achat de musique en ligne"
    Ringtones = 5,   // "Sonneries tél. mobiles"
    PrivateCopy = 6, // "Copie privée"
    Heading = 7,     // "Rubrique SACEM": the chosen heading
};
inline constexpr int kRightsTypeCount = 8;

enum class Origin { All = 0, France = 1, Abroad = 2 };

struct Selection {
    WorkScope scope = WorkScope::All;
    int id = 0;      // the company or the group
    QString account; // the society account: filters only when six characters long
    RightsType type = RightsType::AllSacem;
    QString heading; // scode of the heading, for RightsType::Heading
    Origin origin = Origin::All;
    int first = 0;
    int last = 999;
};

// The text of "Types de droits" for each item.
QString typeLabel(RightsType type);
QString originLabel(Origin origin); // "Toutes", "France", "Hors France"

// Empty when the selection can run, else the message to show.
QString refusal(const Selection& selection);

enum class Part { General, Phono };
bool hasPart(RightsType type, Part part);

// What a general-rights line (alias l) brings for the kind of rights.
QString generalAmount(RightsType type);

// Where the distribution range applies: the number of the distribution
// imported, or the distribution the amount comes from.
enum class RangeOn { Distribution, Origin };

// The WHERE conditions of a line of RepartDG or RepartPhono (alias l) for
// every filter of the selection, with their parameters. Headings and works
// are tested with EXISTS so that no join multiplies a line.
struct LineFilter {
    QString where;
    QVariantList params;
};
LineFilter lineFilter(const Selection& selection, Part part, RangeOn rangeOn = RangeOn::Distribution);

// "669" when first and last are equal, else "669-999".
QString rangeText(const Selection& selection);

// The "Rubrique" column of the spreadsheets: "Toutes rubs", "Tous DEP"... or
// the heading's code and name for item 7. Throws DatabaseError.
QString headingLabel(Database& db, const Selection& selection);

// "Toutes les oeuvres", "Société <nom>", "Groupe <nom>" or "Compte <code>",
// then " - Répart. <first> à <last>". Throws DatabaseError.
QString scopeText(Database& db, const Selection& selection);
// The type, " n°<code>" for item 7, then " - Provenance : <origine>".
QString typeText(const Selection& selection);

// The default spreadsheet name: "Soc[<société>]", "Grp[<groupe>]",
// "Cpt[<compte>]" or "Toutes", the range, ".xlsx", safe for a file name;
// after the prefix when one is given. Throws DatabaseError.
QString defaultFileName(Database& db, const Selection& selection, const QString& prefix = {});

// The headings a user chooses from for item 7: each general-rights code
// once, with its name, by code. Throws DatabaseError.
struct Heading {
    QString scode;
    QString nom;
};
QList<Heading> headings(Database& db);

} // namespace analysis
