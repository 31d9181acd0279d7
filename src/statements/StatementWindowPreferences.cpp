/*
 * Reads and stores the calculation range of the statement window in the ImpDecomptes preferences.
 * The first and last distribution numbers are kept as integers and the two sales dates as ISO
 * text.
 */
#include "statements/StatementWindowPreferences.h"

#include "core/Preferences.h"

using namespace Qt::StringLiterals;

namespace statementwindowpreferences {

namespace {

QDate dateValue(const QString& name)
{
    // A missing or unparsable value gives an invalid QDate.
    return QDate::fromString(Preferences::value(section(), name).toString(), Qt::ISODate);
}

} // namespace

QString section()
{
    return u"ImpDecomptes"_s;
}

CalculationRange range()
{
    CalculationRange r;
    // A missing number reads as 0.
    r.firstNumber = Preferences::value(section(), u"RepartMin"_s, 0).toInt();
    r.lastNumber = Preferences::value(section(), u"RepartMax"_s, 0).toInt();
    r.salesFrom = dateValue(u"VentesDu"_s);
    r.salesTo = dateValue(u"VentesAu"_s);
    return r;
}

void setRange(const CalculationRange& r)
{
    Preferences::setValue(section(), u"RepartMin"_s, r.firstNumber);
    Preferences::setValue(section(), u"RepartMax"_s, r.lastNumber);
    // Dates as text: an empty one reads back as no date.
    Preferences::setValue(section(), u"VentesDu"_s, r.salesFrom.toString(Qt::ISODate));
    Preferences::setValue(section(), u"VentesAu"_s, r.salesTo.toString(Qt::ISODate));
}

} // namespace statementwindowpreferences
