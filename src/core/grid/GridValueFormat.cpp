/*
 * Turns a raw cell value into the text a grid shows, choosing first by the column's pattern and,
 * when there is none, by the value's type. A pattern of date letters goes through toDateTime() and
 * a French QLocale. Any other non-empty pattern sends the value, if it reads as a number, to
 * frenchformat::number. isNumber() checks the value's stored type.
 */
#include "core/grid/GridValueFormat.h"

#include "core/FrenchFormat.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace gridformat {

bool isDateFormat(const QString& displayFormat)
{
    // Any '#' or '0' makes the pattern numeric, even when it also holds d, M or y.
    if (displayFormat.isEmpty() || displayFormat.contains(u'#') || displayFormat.contains(u'0'))
        return false;
    return displayFormat.contains(u'd') || displayFormat.contains(u'M') || displayFormat.contains(u'y');
}

QDateTime toDateTime(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        // The first ten characters must form an ISO date, so shorter text is never a date.
        if (text.size() < 10)
            return {};
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        if (!day.isValid())
            return {};
        // Under sixteen characters there is no hours-and-minutes part, so the day starts at
        // midnight. Otherwise up to eight characters from position 11 are read as the time, which
        // skips the separator at position 10. An unreadable time falls back to midnight.
        if (text.size() < 16)
            return day.startOfDay();
        const QTime time = QTime::fromString(text.mid(11, 8), Qt::ISODate);
        return QDateTime(day, time.isValid() ? time : QTime(0, 0));
    }
    default:
        return {};
    }
}

bool isNumber(const QVariant& value)
{
    // Only stored numeric types count: text holding digits is not a number here.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString display(const QVariant& value, const QString& displayFormat)
{
    // An invalid QVariant is null as well, so an unset value also gives empty text.
    if (value.isNull())
        return {};
    if (isDateFormat(displayFormat)) {
        // A value that does not read as a date keeps its raw text rather than becoming an empty
        // cell.
        const QDateTime when = toDateTime(value);
        // French month and day names when the pattern spells them out.
        return when.isValid() ? QLocale(QLocale::French).toString(when, displayFormat) : value.toString();
    }
    if (!displayFormat.isEmpty()) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            return frenchformat::number(number, displayFormat);
        return value.toString();
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Without a pattern a real still reads the French way.
        QString text = QString::number(value.toDouble(), 'g', 15);
        text.replace(u'.', u',');
        return text;
    }
    case QMetaType::QDate:
        return frenchformat::date(value.toDate());
    case QMetaType::QDateTime:
        return frenchformat::dateTime(value.toDateTime());
    default:
        return value.toString();
    }
}

} // namespace gridformat
