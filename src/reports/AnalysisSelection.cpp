/*
 * Turns an analysis Selection into SQL filter text, and into labels for reports and file names.
 * lineFilter builds the WHERE clause and positional parameters for a general-rights or phono line;
 * hasPart decides which of the two sources a rights type reads, and generalAmount which amount
 * columns a general line adds. Parameters are appended in the order of their question marks, so
 * every clause and its params must be extended together. The label functions that name a company,
 * group or heading query Database.
 */
#include "reports/AnalysisSelection.h"

#include "core/Database.h"
#include "core/FileNameText.h"

using namespace Qt::StringLiterals;

namespace analysis {

namespace {

// The headings of items 4 to 6, as the general-rights statements write them
// (four digits); the phono statements drop the leading zero.
QStringList fixedHeadings(RightsType type)
{
    // Only items 4 to 6 have a fixed list; the empty list leaves every other type without a
    // heading filter here, item 7 being handled by the caller.
    switch (type) {
    case RightsType::OnlineMusic:
        return {u"0544"_s, u"0838"_s};
    case RightsType::Ringtones:
        return {u"0330"_s, u"0543"_s, u"0839"_s, u"0866"_s};
    case RightsType::PrivateCopy:
        return {u"0891"_s, u"0892"_s, u"0897"_s};
    default:
        return {};
    }
}

// Gives "?, ?, ?" for a count of 3, and an empty string for 0.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << u"?"_s;
    return marks.join(u", "_s);
}

// The table name is concatenated into the SQL, so only the literal names passed below reach it.
QString lookupName(Database& db, const QString& table, int id)
{
    return db.scalar(u"SELECT nom FROM "_s + table + u" WHERE id = ?"_s, {id}).toString();
}

} // namespace

QString typeLabel(RightsType type)
{
    switch (type) {
    case RightsType::AllSacem:
        return u"Tous droits Sacem"_s;
    case RightsType::Dep:
        return u"DEP  Sacem"_s;
    case RightsType::Drm:
        return u"DRM  Sacem"_s;
    case RightsType::Phono:
        return u"PHONO Sacem"_s;
    case RightsType::OnlineMusic:
        return u"Achat de musique en ligne"_s;
    case RightsType::Ringtones:
        return u"Sonneries tél. mobiles"_s;
    case RightsType::PrivateCopy:
        return u"Copie privée"_s;
    case RightsType::Heading:
        return u"Rubrique SACEM"_s;
    }
    return {};
}

QString originLabel(Origin origin)
{
    switch (origin) {
    case Origin::France:
        return u"France"_s;
    case Origin::Abroad:
        return u"Hors France"_s;
    case Origin::All:
        break;
    }
    return u"Toutes"_s;
}

QString refusal(const Selection& selection)
{
    if (selection.type == RightsType::Heading && selection.heading.trimmed().isEmpty())
        return u"Vous devez choisir une rubrique"_s;
    return {};
}

bool hasPart(RightsType type, Part part)
{
    // General lines are read for every type but PHONO, phono lines for every type but DEP and DRM;
    // online music, for instance, reads both.
    if (part == Part::General)
        return type != RightsType::Phono;
    return type != RightsType::Dep && type != RightsType::Drm;
}

QString generalAmount(RightsType type)
{
    // A NULL amount counts as 0 and never drops the other one.
    switch (type) {
    case RightsType::Dep:
        return u"COALESCE(l.montantdep, 0)"_s;
    case RightsType::Drm:
        return u"COALESCE(l.montantdrm, 0)"_s;
    default:
        return u"COALESCE(l.montantdep, 0) + COALESCE(l.montantdrm, 0)"_s;
    }
}

LineFilter lineFilter(const Selection& selection, Part part, RangeOn rangeOn)
{
    const bool general = part == Part::General;
    const QString headingColumn = general ? u"r.scode"_s : u"r.smallscode"_s;
    LineFilter f;
    // Origin filters on the distribution the amount comes from, Distribution on the imported
    // distribution number; BETWEEN includes both bounds, and the first two parameters are always
    // first then last.
    f.where = (rangeOn == RangeOn::Origin ? u"l.repartorigine"_s : u"l.numrepart"_s) + u" BETWEEN ? AND ?"_s;
    f.params = {selection.first, selection.last};

    switch (selection.scope) {
    case WorkScope::Company:
        f.where += u" AND EXISTS (SELECT 1 FROM oeu o WHERE o.cocv = l.cocv AND o.societe = ?)"_s;
        f.params << selection.id;
        break;
    case WorkScope::Group:
        f.where += u" AND EXISTS (SELECT 1 FROM oegroupes g WHERE g.idgr = ? AND g.cocv = l.cocv)"_s;
        f.params << selection.id;
        break;
    case WorkScope::Account:
        // Only a complete account filters: fewer characters select every line.
        if (selection.account.size() == 6) {
            // General lines match on codead and phono lines on adapayer, each compared to "000"
            // followed by the account: 123456 becomes 000123456.
            f.where += general ? u" AND l.codead = ?"_s : u" AND l.adapayer = ?"_s;
            f.params << QString(u"000"_s + selection.account);
        }
        break;
    case WorkScope::All:
        break;
    }

    const QStringList fixed = fixedHeadings(selection.type);
    if (!fixed.isEmpty()) {
        f.where += u" AND l.rubrique IN ("_s + placeholders(fixed.size()) + u')';
        for (const QString& code : fixed)
            f.params << (general ? code : code.mid(1));
    } else if (selection.type == RightsType::Heading) {
        // A general line carries the scode itself, so it is compared directly.
        if (general) {
            f.where += u" AND l.rubrique = ?"_s;
        } else {
            // The phono code of the chosen heading, whichever rows carry it.
            f.where += u" AND EXISTS (SELECT 1 FROM rubriques r WHERE r.scode = ? AND r.smallscode = l.rubrique)"_s;
        }
        // Either branch has one question mark, so one parameter serves both.
        f.params << selection.heading;
    }

    if (selection.origin != Origin::All) {
        // General lines are matched on scode and phono lines on smallscode; a NULL isfr counts as
        // not French, so those headings fall under Abroad.
        const QString french = u"EXISTS (SELECT 1 FROM rubriques r WHERE "_s + headingColumn
                               + u" = l.rubrique AND COALESCE(r.isfr, FALSE))"_s;
        f.where += selection.origin == Origin::France ? u" AND "_s + french : u" AND NOT "_s + french;
    }
    return f;
}

QString rangeText(const Selection& selection)
{
    // 669 to 669 gives "669"; 669 to 999 gives "669-999".
    if (selection.first == selection.last)
        return QString::number(selection.first);
    return QString::number(selection.first) + u'-' + QString::number(selection.last);
}

QString headingLabel(Database& db, const Selection& selection)
{
    switch (selection.type) {
    case RightsType::AllSacem:
        return u"Toutes rubs"_s;
    case RightsType::Dep:
        return u"Tous DEP"_s;
    case RightsType::Drm:
        return u"Tous DRM"_s;
    case RightsType::Phono:
        return u"Tous Phonos"_s;
    case RightsType::OnlineMusic:
        return u"544, 838"_s;
    case RightsType::Ringtones:
        return u"330, 543, 839, 866"_s;
    case RightsType::PrivateCopy:
        return u"891, 892, 897"_s;
    case RightsType::Heading:
        break;
    }
    // MIN picks one name when the code stands in several rows of rubriques.
    const QString name =
        db.scalar(u"SELECT MIN(nom) FROM rubriques WHERE scode = ?"_s, {selection.heading}).toString();
    return selection.heading + u' ' + name;
}

QString scopeText(Database& db, const Selection& selection)
{
    QString text;
    switch (selection.scope) {
    case WorkScope::Company:
        text = u"Société "_s + lookupName(db, u"societes"_s, selection.id);
        break;
    case WorkScope::Group:
        text = u"Groupe "_s + lookupName(db, u"groupes"_s, selection.id);
        break;
    case WorkScope::Account:
        text = u"Compte "_s + selection.account;
        break;
    case WorkScope::All:
        text = u"Toutes les oeuvres"_s;
        break;
    }
    // Every scope ends with the same range text.
    return text + u" - Répart. "_s + QString::number(selection.first) + u" à "_s + QString::number(selection.last);
}

QString typeText(const Selection& selection)
{
    QString text = typeLabel(selection.type);
    if (selection.type == RightsType::Heading)
        text += u" n°"_s + selection.heading;
    return text + u" - Provenance : "_s + originLabel(selection.origin);
}

QString defaultFileName(Database& db, const Selection& selection, const QString& prefix)
{
    QString scope;
    switch (selection.scope) {
    case WorkScope::Company:
        scope = u"Soc["_s + lookupName(db, u"societes"_s, selection.id) + u']';
        break;
    case WorkScope::Group:
        scope = u"Grp["_s + lookupName(db, u"groupes"_s, selection.id) + u']';
        break;
    case WorkScope::Account:
        scope = u"Cpt["_s + selection.account + u']';
        break;
    case WorkScope::All:
        scope = u"Toutes"_s;
        break;
    }
    // Only the prefix, scope and range go through fileNameSafe; the extension is added afterwards,
    // so it always reads ".xlsx", as in "Toutes - Répart. 1 à 999.xlsx".
    return fileNameSafe(prefix + scope + u" - Répart. "_s + QString::number(selection.first) + u" à "_s
                        + QString::number(selection.last))
           + u".xlsx"_s;
}

QList<Heading> headings(Database& db)
{
    // Rows with a NULL or empty scode are left out; a code in several rows appears once, with the
    // smallest name.
    QSqlQuery q = db.select(u"SELECT scode, MIN(nom) FROM rubriques WHERE COALESCE(scode, '') <> '' "
                            u"GROUP BY scode ORDER BY scode"_s);
    QList<Heading> found;
    while (q.next())
        found.append({q.value(0).toString(), q.value(1).toString()});
    return found;
}

} // namespace analysis
