/*
 * Builds the parameter rows for the RepartDG and RepartPhono inserts. Each columns list fixes the
 * column order, and the matching append function pushes exactly one value per column in that same
 * order, so a list and its function must change together. The append functions fill a caller's
 * SqlValues, while the Values wrappers fill a fresh SqlValues and return its variants.
 * insertStatement turns a table and a columns list into a one-row INSERT with one placeholder per
 * column.
 */
#include "distributions/StatementLineRows.h"

#include "core/DistributionNumbers.h"
#include "core/SqlValues.h"
#include "distributions/GeneralRightsRecord.h"
#include "distributions/PhonoRecord.h"

using namespace Qt::StringLiterals;

namespace {

// The heading's details (RubNom to RubDistCat) come with the records of the
// long layout only; the older statements leave them empty.
const QString kNoText;

// Pushes the nine heading details in the order of the RubNom to RubDistCat columns. For the short
// layout each slot still gets a value, the default (null) kNoText, so the row keeps its column
// count.
void appendHeadingDetails(SqlValues& values, bool longRecords, const statementfile::HeadingDetails& h)
{
    for (const QString* detail : {&h.RubNom, &h.RubAbr, &h.RubDEDR, &h.RubColFeuillet, &h.RubContrCentr,
                                  &h.RubCodeTab, &h.RubCodeSsTab, &h.RubRsrvSacem, &h.RubDistCat})
        values << (longRecords ? *detail : kNoText);
}

// The layout is chosen by the distribution number alone: numbers from kFirstLongRecordNumber on
// carry the long records.
bool longRecords(int distributionNumber)
{
    return distributionNumber >= distribution::kFirstLongRecordNumber;
}

} // namespace

QString statementlines::keyText(const QString& value)
{
    // Only a null text is replaced, by a non-null empty one; any other text, blank or not, comes
    // back unchanged.
    return value.isNull() ? QString(QLatin1StringView("")) : value;
}

const QStringList& statementlines::generalRightsColumns()
{
    // There are 29 columns, built once, and appendGeneralRightsValues must push the same 29 values
    // in this order.
    static const QStringList columns{
        u"DGId"_s,          u"NumRepart"_s,      u"RepartOrigine"_s, u"TypeRepart"_s,     u"COCV"_s,
        u"TitreOeuvre"_s,   u"IndicatifOrdre"_s, u"CodeCompo"_s,     u"Rubrique"_s,       u"RubNom"_s,
        u"RubAbr"_s,        u"RubDEDR"_s,        u"RubColFeuillet"_s, u"RubContrCentr"_s, u"RubCodeTab"_s,
        u"RubCodeSsTab"_s,  u"RubRsrvSacem"_s,   u"RubDistCat"_s,    u"CodeFilm"_s,       u"TitreFilm"_s,
        u"CodeAD"_s,        u"ADOrigine"_s,      u"NomAdOrigine"_s,  u"QPDep"_s,          u"MontantDEP"_s,
        u"QPDrm"_s,         u"MontantDRM"_s,     u"SignNomFic"_s,    u"SignNumLigne"_s};
    return columns;
}

void statementlines::appendGeneralRightsValues(SqlValues& values, std::optional<qint64> summedLineId,
                                               int distributionNumber, const GeneralRightsRecord& r,
                                               const QString& title, const QString& signature, qint64 lineNumber)
{
    // DGId comes first: the summed line's id when it is known, otherwise an explicit null, so the
    // later values do not shift one column left.
    if (summedLineId)
        values << *summedLineId;
    else
        values.null();
    // TitreOeuvre takes the title passed in, which is the summed line's title, not a field of the
    // record.
    values << distributionNumber << r.RepartOrigine << r.TypeRepart << r.COCV << title << r.IndicatifOrdre
           << r.CodeCompo << r.Rubrique;
    appendHeadingDetails(values, longRecords(distributionNumber), r.heading);
    // The signature and the line number fill SignNomFic and SignNumLigne, the last two columns.
    values << r.CodeFilm << r.TitreFilm << r.CodeAD << r.ADOrigine << r.NomAdOrigine << r.QPDep << r.MontantDEP
           << r.QPDrm << r.MontantDRM << signature << lineNumber;
}

QVariantList statementlines::generalRightsValues(const QVariant& summedLineId, int distributionNumber,
                                                  const GeneralRightsRecord& r, const QString& title,
                                                  const QString& signature, qint64 lineNumber)
{
    SqlValues values;
    // A null QVariant becomes no id, which stores a NULL DGId; any other QVariant is read as a
    // 64-bit integer.
    appendGeneralRightsValues(values,
                              summedLineId.isNull() ? std::nullopt : std::optional(summedLineId.toLongLong()),
                              distributionNumber, r, title, signature, lineNumber);
    return values.toVariants();
}

const QStringList& statementlines::phonoColumns()
{
    // There are 37 columns. Unlike the general-rights row there is no id column first, and the
    // heading details come near the end, after GroupeAD.
    static const QStringList columns{
        u"NumRepart"_s,     u"SocieteDRM"_s,    u"ADAPayer"_s,      u"Producteur"_s,   u"Marque"_s,
        u"Cocv"_s,          u"Pays"_s,          u"Qte"_s,           u"Licence"_s,      u"QP"_s,
        u"Montant"_s,       u"TitreOeuvre"_s,   u"RefPrefixe"_s,    u"RefSuffixe"_s,   u"Genre"_s,
        u"EF"_s,            u"Rubrique"_s,      u"MontantOeuvre"_s, u"ADOrigine"_s,    u"NomADOrigine"_s,
        u"Perception"_s,    u"Remboursement"_s, u"TypeRepart"_s,    u"RepartOrigine"_s, u"Periode"_s,
        u"GroupeAD"_s,      u"RubNom"_s,        u"RubAbr"_s,        u"RubDEDR"_s,      u"RubColFeuillet"_s,
        u"RubContrCentr"_s, u"RubCodeTab"_s,    u"RubCodeSsTab"_s,  u"RubRsrvSacem"_s, u"RubDistCat"_s,
        u"SignNomFic"_s,    u"SignNumLigne"_s};
    return columns;
}

void statementlines::appendPhonoValues(SqlValues& values, int distributionNumber, const PhonoRecord& r,
                                       const QString& signature, qint64 lineNumber)
{
    values << distributionNumber << r.SocieteDRM << r.ADAPayer << r.Producteur << r.Marque;
    // Cocv, RefPrefixe and RefSuffixe, the key fields of a phono row, go through orEmpty rather
    // than plain <<.
    values.orEmpty(r.Cocv) << r.Pays << r.Qte << r.Licence << r.QP << r.Montant << r.TitreOeuvre;
    values.orEmpty(r.RefPrefixe).orEmpty(r.RefSuffixe) << r.Genre << r.EF << r.Rubrique << r.MontantOeuvre
                                                        << r.ADOrigine << r.NomADOrigine << r.Perception
                                                        << r.Remboursement << r.TypeRepart << r.RepartOrigine
                                                        << r.Periode << r.GroupeAD;
    appendHeadingDetails(values, longRecords(distributionNumber), r.heading);
    values << signature << lineNumber;
}

QVariantList statementlines::phonoValues(int distributionNumber, const PhonoRecord& r, const QString& signature,
                                          qint64 lineNumber)
{
    SqlValues values;
    appendPhonoValues(values, distributionNumber, r, signature, lineNumber);
    return values.toVariants();
}

QString statementlines::insertStatement(const QString& table, const QStringList& columns)
{
    // There is one mark per column: the first is written alone and each further column adds ", ?".
    // With table T and columns a, b the result is INSERT INTO T (a, b) VALUES (?, ?).
    QString marks = u"?"_s;
    for (qsizetype i = 1; i < columns.size(); ++i)
        marks += u", ?"_s;
    return u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES ("_s + marks + u')';
}
