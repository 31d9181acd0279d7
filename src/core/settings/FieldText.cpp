#include "core/settings/FieldText.h"

#include "core/FrenchFormat.h"

#include <QDateTime>
#include <cmath>

using namespace Qt::StringLiterals;

namespace fieldtext {

ParsedField parseNumber(const QString& text)
{
    QString cleaned;
    for (const QChar c : text) {
        // Separators and units shown by the display formats may come back in
        // a pasted value.
        if (c.isSpace() || c == u'€' || c == u'%')
            continue;
        cleaned += c == u',' ? u'.' : c;
    }
    if (cleaned.isEmpty())
        return {true, {}};
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return {false, {}};
    return {true, value};
}

ParsedField parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {true, {}};
    for (const QString& format : {u"d/M/yyyy"_s, u"yyyy-MM-dd"_s}) {
        const QDate date = QDate::fromString(trimmed, format);
        if (date.isValid())
            return {true, date};
    }
    return {false, {}};
}

ParsedField parse(FieldKind kind, const QString& text, int maxLength)
{
    switch (kind) {
    case FieldKind::Text: {
        if (text.isEmpty())
            return {true, {}};
        return {true, maxLength > 0 ? text.left(maxLength) : text};
    }
    case FieldKind::Integer: {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return {true, {}};
        bool ok = false;
        const int value = trimmed.toInt(&ok);
        if (!ok)
            return {false, {}};
        return {true, qlonglong(value)};
    }
    case FieldKind::Real:
        return parseNumber(text);
    case FieldKind::Date:
        return parseDate(text);
    case FieldKind::Boolean: {
        const QString t = text.trimmed().toLower();
        if (t.isEmpty())
            return {true, {}};
        if (t == u"1"_s || t == u"true"_s || t == u"oui"_s)
            return {true, true};
        if (t == u"0"_s || t == u"false"_s || t == u"non"_s)
            return {true, false};
        return {false, {}};
    }
    }
    return {false, {}};
}

QString editNumber(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', u',');
    return text;
}

QString editText(FieldKind kind, const QVariant& value)
{
    const QVariant v = normalize(kind, value);
    if (v.isNull())
        return {};
    switch (kind) {
    case FieldKind::Real:
        return editNumber(v.toDouble());
    case FieldKind::Date:
        return frenchformat::date(v.toDate());
    case FieldKind::Boolean:
        return v.toBool() ? u"1"_s : u"0"_s;
    case FieldKind::Text:
    case FieldKind::Integer:
        return v.toString();
    }
    return v.toString();
}

QVariant normalize(FieldKind kind, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (kind) {
    case FieldKind::Text:
        return value.toString();
    case FieldKind::Integer:
        return value.toLongLong();
    case FieldKind::Real:
        return value.toDouble();
    case FieldKind::Boolean:
        return value.toBool();
    case FieldKind::Date: {
        if (value.metaType() == QMetaType::fromType<QDate>())
            return value.toDate();
        if (value.metaType() == QMetaType::fromType<QDateTime>())
            return value.toDateTime().date();
        // The embedded engine gives dates back as ISO text, sometimes with a time.
        const QDate date = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    }
    return value;
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    const auto empty = [](const QVariant& v) {
        return !v.isValid() || v.isNull() || (v.metaType() == QMetaType::fromType<QString>() && v.toString().isEmpty());
    };
    if (empty(a) || empty(b))
        return empty(a) && empty(b);
    return a == b;
}

} // namespace fieldtext
