#include "sacem/Cgp1Reader.h"

#include "core/Cp1252.h"

#include <QIODevice>

namespace cgp1 {

namespace {

constexpr QByteArrayView kHeader = "0000000000000000    CGP";
constexpr QByteArrayView kNoContract = "000000000";

// Digits as the file writes them: ASCII only, whatever a locale calls a digit.
bool asciiDigits(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The field at a 1-based position, decoded.
QString field(QByteArrayView line, int position, int width)
{
    return cp1252::decode(line.sliced(position - 1, width));
}

QString trimmedField(QByteArrayView line, int position, int width)
{
    return field(line, position, width).trimmed();
}

QString dateField(QByteArrayView line, int position)
{
    const QString date = trimmedField(line, position, 8);
    return date == u"00000000" ? QString() : date;
}

} // namespace

bool isHeader(QByteArrayView line)
{
    return line.size() > kHeader.size() && line.startsWith(kHeader);
}

Line readLine(QByteArrayView line)
{
    if (line.size() < 10 || !asciiDigits(line.first(8)) || line.sliced(8, 2) != "30")
        return {};
    if (line.size() < kMinimumContractLength || line.sliced(20, 9) == kNoContract)
        return {LineKind::Ignored, {}};
    Line read;
    read.kind = LineKind::Contract;
    Contract& c = read.contract;
    c.code = field(line, 21, 9);
    c.assignorCae = trimmedField(line, 36, 9);
    c.assigneeCae = trimmedField(line, 51, 9);
    c.startDate = dateField(line, 60);
    c.endDate = dateField(line, 68);
    c.assignorName = trimmedField(line, 76, 30);
    c.assigneeName = trimmedField(line, 115, 30);
    return read;
}

bool Reader::next()
{
    if (device_.atEnd())
        return false;
    line_ = device_.readLine();
    if (line_.endsWith('\n'))
        line_.chop(1);
    if (line_.endsWith('\r'))
        line_.chop(1);
    return true;
}

} // namespace cgp1
