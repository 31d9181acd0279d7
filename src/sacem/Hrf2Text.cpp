/*
 * Converts names and shares to and from their fixed-width HRF2 texts. The writing functions scale
 * a percentage, round it with nearbyint and zero-pad it, refusing negatives and values too wide
 * for the field. The reading functions parse the two halves back into a percentage.
 */
#include "sacem/Hrf2Text.h"

#include "core/FixedWidth.h"

#include <cmath>

namespace hrf2 {

namespace {

constexpr QStringView refusedPunctuation = u"/-+()\"',.;:?![]{}#&@";

// Rounds halves to the even neighbour (the current rounding mode is the
// default one, to nearest even), on the double product as computed.
qint64 roundedHalfEven(double value)
{
    return static_cast<qint64>(std::nearbyint(value));
}

std::optional<QString> zeroPadded(qint64 value, int width)
{
    if (value < 0)
        return std::nullopt;
    const QString digits = QString::number(value);
    if (digits.size() > width)
        return std::nullopt;
    return fixedwidth::zeroPadNeverCut(digits, width);
}

int leadingNumber(QStringView digits)
{
    bool ok = false;
    const int value = digits.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QString cleanedText(QStringView text)
{
    QString cleaned = text.toString();
    for (QChar& c : cleaned) {
        if (c.category() == QChar::Other_Control || refusedPunctuation.contains(c))
            c = u' ';
    }
    return cleaned;
}

std::optional<QString> shareFormat1(double percentage)
{
    if (std::isnan(percentage))
        return std::nullopt;
    // Values within 0.01 of zero, including small negatives, are written as zero rather than
    // refused.
    if (std::abs(percentage) <= 0.01)
        return QStringLiteral("0000000000");
    // 12.5 gives 1250, so the field is "01250" followed by "10000". 1000 gives 100000, whose six
    // digits do not fit in five, so it is refused.
    const auto hundredths = zeroPadded(roundedHalfEven(percentage * 100), 5);
    if (!hundredths)
        return std::nullopt;
    return *hundredths + QStringLiteral("10000");
}

std::optional<QString> shareFormat2(double percentage)
{
    if (std::isnan(percentage))
        return std::nullopt;
    if (std::abs(percentage) <= 0.0001)
        return QStringLiteral("0000000");
    return zeroPadded(roundedHalfEven(percentage * 10000), 7);
}

double readShareFormat1(QStringView field)
{
    return fixedwidth::fraction(field.mid(0, 5), field.mid(5, 5));
}

double readShareFormat2(QStringView field)
{
    const int whole = leadingNumber(field.mid(0, 3));
    const int tenThousandths = leadingNumber(field.mid(3, 4));
    // "0251234" reads whole 25 and 1234, and the integer division keeps 12, which gives 25.12.
    return whole + (tenThousandths / 100) / 100.0;
}

} // namespace hrf2
