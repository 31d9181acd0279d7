/*
 * Writes comma-separated rows. The QVariant overload turns each value into text and passes the
 * list to the QStringList overload, which quotes fields as needed and joins them with commas.
 */
#include "cli/CsvWriter.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

QString csvField(const QString& text)
{
    // A field is left bare only when it contains none of comma, quote, CR or LF.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    // Doubling the quotes first lets a field like a"b become "a""b".
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString textOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    // Dates and date-times use fixed formats rather than toString, so the output does not vary
    // with the system.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(u"yyyy-MM-dd"_s);
    return value.toString();
}

} // namespace

void writeCsvRow(QTextStream& out, const QStringList& values)
{
    QStringList fields;
    fields.reserve(values.size());
    for (const QString& v : values)
        fields << csvField(v);
    out << fields.join(u',') << '\n';
}

void writeCsvRow(QTextStream& out, const QVariantList& values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (const QVariant& v : values)
        texts << textOf(v);
    writeCsvRow(out, texts);
}
