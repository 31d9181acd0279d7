#include "core/FixedWidth.h"

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace fixedwidth {

namespace {

const QString kNoDate = u"00000000"_s;

QDate readDate(QStringView digits, QStringView format)
{
    const QStringView trimmed = digits.trimmed();
    if (trimmed.size() != 8 || trimmed == kNoDate)
        return {};
    return QDate::fromString(trimmed.toString(), format.toString());
}

QString writeDate(const QDate& date, const QString& format)
{
    return date.isValid() ? date.toString(format) : kNoDate;
}

// A field holding a number; "nan", "inf" and the like are no number of a file.
std::optional<double> number(QStringView text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

QString field(QStringView line, int position, int width)
{
    const qsizetype start = qsizetype(position) - 1;
    QString text = start >= 0 && start < line.size() ? line.mid(start, width).toString() : QString();
    if (text.size() < width)
        text.append(QString(width - text.size(), u' '));
    return text;
}

QString padRight(QStringView text, int width)
{
    return text.toString().leftJustified(width, u' ', true);
}

QString zeroPadNeverCut(QStringView text, int width)
{
    return text.toString().rightJustified(width, u'0', false);
}

QString zeroPadCutToWidth(QStringView text, int width)
{
    return text.toString().rightJustified(width, u'0', true);
}

double fraction(QStringView numerator, QStringView denominator)
{
    const std::optional<double> top = number(numerator);
    const std::optional<double> bottom = number(denominator);
    return top.value_or(0) * 100 / (bottom && *bottom > 0 ? *bottom : 1);
}

QDate readYmd(QStringView digits)
{
    return readDate(digits, u"yyyyMMdd");
}

QDate readDmy(QStringView digits)
{
    return readDate(digits, u"ddMMyyyy");
}

QString writeYmd(const QDate& date)
{
    return writeDate(date, u"yyyyMMdd"_s);
}

QString writeDmy(const QDate& date)
{
    return writeDate(date, u"ddMMyyyy"_s);
}

} // namespace fixedwidth
