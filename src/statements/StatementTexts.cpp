/*
 * Supplies the wording of the printed statement in French or in English. StatementTexts::of fills
 * every fixed label once for the chosen language and keeps the flag. The member functions then
 * build the texts that carry a type code or a rate, formatting each rate through rate() with a
 * decimal comma. englishType maps French type codes to English ones and passes unknown codes
 * through unchanged.
 */
#include "statements/StatementTexts.h"

#include <QHash>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace statementtexts {

QString englishType(const QString& typeCode)
{
    // Codes with the ET prefix map to the same English code as their plain forms, so ETDRM and DRM
    // both give MECH.
    static const QHash<QString, QString> english = {
        {u"DEP"_s, u"PERF"_s},    {u"DRM"_s, u"MECH"_s},    {u"DIV"_s, u"MISC"_s},    {u"ETR"_s, u"FORGN"_s},
        {u"PAP"_s, u"SHEET"_s},   {u"ALB"_s, u"FOLIO"_s},   {u"LIC"_s, u"LICEN"_s},   {u"ETDEP"_s, u"PERF"_s},
        {u"ETDRM"_s, u"MECH"_s},  {u"ETDIV"_s, u"MISC"_s},  {u"ETPAP"_s, u"SHEET"_s}, {u"ETALB"_s, u"FOLIO"_s},
        {u"ETLIC"_s, u"LICEN"_s},
    };
    // An unmapped code, such as PHONO, comes back as it is.
    return english.value(typeCode, typeCode);
}

QString rate(double value)
{
    // Since -0.0 == 0 is true, assigning 0 replaces a negative zero that would otherwise print
    // with a minus sign.
    if (value == 0)
        value = 0; // no "-0"
    // The shortest round-trip digits are kept and the point becomes a comma: 6.8 gives "6,8", 0.5
    // gives "0,5" and 7 gives "7".
    return QString::number(value, 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
}

QString vatExplanation()
{
    // This is fixed text; it uses none of the rates read from Config.
    return u" x (5,50% - 0,80%) = 4,70%"_s;
}

} // namespace statementtexts

StatementTexts StatementTexts::of(bool english)
{
    StatementTexts t;
    t.english = english;
    // The English branch returns early, so the French texts below apply whenever english is false.
    if (english) {
        t.continued = u"(continued)"_s;
        t.columns = {u"Rights"_s,  u"Period"_s,     u"Origin / reference"_s, u"Copies"_s,
                     u"Amount  €"_s, u"Your share"_s, u"Amount paid  €"_s};
        t.workTotal = u"Total this title"_s;
        t.summaryColumns = {u"Rights"_s,  u"PERF"_s,  u"MECH"_s,   u"PHONO"_s,  u"MISC"_s,
                            u"FOREIGN"_s, u"SHEET"_s, u"FOLIOS"_s, u"LICENSE"_s};
        t.grossTotal = u"Gross total"_s;
        t.advance = u"Advance"_s;
        t.credit = u"Credit"_s;
        t.vatAdded = u"VAT 5,5%"_s;
        t.vatPaid = u"VAT paid for you to the revenue department"_s;
        t.taxableNet = u"NET TOTAL TAXABLE"_s;
        t.net = u"Balance in your favour"_s;
        t.netOwed = u"Balance in our favour"_s;
        t.netKept = u"Balance in your favour (on your account)"_s;
        return t;
    }
    t.continued = u"(suite)"_s;
    t.columns = {u"Type droits"_s, u"Période"_s,    u"Provenance / référence"_s, u"Quantités"_s,
                 u"Montant  €"_s,  u"Votre part"_s, u"Montant dû  €"_s};
    t.workTotal = u"Total pour l'oeuvre"_s;
    t.summaryColumns = {u"Type de droits"_s, u"DEP"_s,    u"DRM"_s,   u"PHONO"_s,  u"DIVERS"_s,
                        u"ETRANGER"_s,       u"PAPIER"_s, u"ALBUM"_s, u"LICENCE"_s};
    t.grossTotal = u"Total brut"_s;
    t.advance = u"Solde de votre compte"_s;
    t.credit = u"Droits antérieurs bruts"_s;
    t.vatAdded = u"TVA 5,5%"_s;
    t.vatPaid = u"TVA payée pour votre compte au trésor"_s;
    t.taxableNet = u"TOTAL NET IMPOSABLE"_s;
    t.net = u"Total net à votre crédit"_s;
    t.netOwed = u"Total net porté à notre crédit"_s;
    t.netKept = u"Total net (somme portée à votre crédit)"_s;
    return t;
}

QString StatementTexts::typeLabel(const QString& libelledroits, const QString& typeCode) const
{
    // In English the line's libelledroits is ignored and the type code is translated; in French
    // the type code is ignored instead.
    return english ? statementtexts::englishType(typeCode) : libelledroits;
}

QString StatementTexts::agessa(double rate) const
{
    const QString r = statementtexts::rate(rate);
    // In French, a rate of 1.1 gives "A déduire assurances sociales / AGESSA (1,1%)".
    return english ? u"Deduced social insurance ("_s + r + u"%)"_s
                   : u"A déduire assurances sociales / AGESSA ("_s + r + u"%)"_s;
}

namespace {

QString assessed(bool english, const QString& contribution, double rate, double base)
{
    const QString r = statementtexts::rate(rate);
    const QString b = statementtexts::rate(base);
    // Both the rate and the base go through rate(): in French, CSG with rate 2 and base 90 gives
    // "Déduction CSG (2% de 90% du brut)".
    return english ? u"Deduced "_s + contribution + u" ("_s + r + u"% from "_s + b + u"% of gross)"_s
                   : u"Déduction "_s + contribution + u" ("_s + r + u"% de "_s + b + u"% du brut)"_s;
}

} // namespace

QString StatementTexts::csgTaxable(double rate, double base) const
{
    return assessed(english, u"CSG"_s, rate, base);
}

QString StatementTexts::csgNonTaxable(double rate, double base) const
{
    return assessed(english, u"CSG"_s, rate, base);
}

QString StatementTexts::rds(double rate, double base) const
{
    return assessed(english, u"RDS"_s, rate, base);
}
