/*
 * Builds the partner's fixed-width royalty statement file from statement lines. Each line is the
 * 27 fields put together in order and encoded as Windows-1252. Numbers are written as scaled
 * absolute values followed by a sign field.
 */
#include "statements/RoyaltyStatementFile.h"

#include "core/Cp1252.h"
#include "core/FixedWidth.h"
#include "core/Money.h"

#include <QHash>
#include <cmath>

using namespace Qt::StringLiterals;

namespace royaltystatement {

namespace {

// Written in field 6 when the work has no partner number.
constexpr int kNoPartnerNumber = 9999999;

QString zeros(const QString& text, int width)
{
    return fixedwidth::zeroPadNeverCut(text.trimmed(), width);
}

// A line break in a title would cut the record in two.
QString spaces(const QString& text, int width)
{
    // Control characters, such as CR, LF and tab, become spaces before padding.
    QString oneLine = text;
    for (QChar& c : oneLine)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return fixedwidth::padRight(oneLine, width);
}

// round(|value| × scale), ties to even, zero-padded.
QString scaled(double value, double scale, int width)
{
    // For example, a share of 12.5 scaled by 1000 becomes 12500 and is written "012500" in width
    // 6.
    return zeroPad(qint64(money::roundTiesToEven(std::fabs(value) * scale)), width);
}

QString sign(double value)
{
    // Zero counts as positive and prints "+".
    return value >= 0 ? u"+"_s : u"-"_s;
}

} // namespace

QString incomeCode(const QString& type)
{
    static const QHash<QString, QString> codes = {
        {u"DEP"_s, u"04"_s},   {u"ETDEP"_s, u"04"_s}, {u"DRM"_s, u"11"_s},   {u"ETDRM"_s, u"11"_s},
        {u"PHONO"_s, u"01"_s}, {u"ETPHO"_s, u"01"_s}, {u"DIV"_s, u"05"_s},   {u"LIC"_s, u"05"_s},
        {u"ETDIV"_s, u"05"_s}, {u"ETLIC"_s, u"05"_s}, {u"PAP"_s, u"06"_s},   {u"ETPAP"_s, u"06"_s},
        {u"ALB"_s, u"07"_s},   {u"ETALB"_s, u"07"_s},
    };
    // Any code not in the table gives "08", including A1 to A5.
    return codes.value(type, u"08"_s);
}

QString line(int tiersId, const RoyaltyLine& l)
{
    const QString tiers = QString::number(tiersId);
    // A blank partner number becomes kNoPartnerNumber, which fills all seven digits.
    const QString partnerNumber =
        l.partnerNumber.trimmed().isEmpty() ? QString::number(kNoPartnerNumber) : l.partnerNumber;
    QString out;
    out.reserve(499);
    // The widths add up to 499. A tiers id longer than four digits is not cut, so the line grows
    // longer.
    out += zeros(tiers, 4);                  // 1
    out += u"000000"_s;                      // 2
    out += u"1"_s;                           // 3
    out += zeros(tiers, 6);                  // 4
    out += spaces(l.title, 50);              // 5
    out += zeros(partnerNumber, 7);          // 6
    out += spaces(l.type, 40);               // 7
    out += spaces(l.authors, 40);            // 8
    // The type is cut to four characters here, so "PHONO" becomes "PHON" and "ETDEP" becomes
    // "ETDE".
    out += spaces(l.type, 4);                // 9
    out += incomeCode(l.type);               // 10
    out += QString(15, u' ');                // 11
    out += u"00000000"_s;                    // 12
    out += zeros(l.repartorigine, 4);        // 13
    out += scaled(l.qprecue, 100, 6);        // 14
    out += u"0000"_s;                        // 15
    out += scaled(l.amount, 100, 15);        // 16
    out += sign(l.amount);                   // 17
    out += zeroPad(std::abs(qint64(l.quantity)), 7); // 18
    out += sign(l.quantity);                 // 19
    out += scaled(l.due, 100, 15);           // 20
    out += sign(l.due);                      // 21
    out += scaled(l.share, 1000, 6);         // 22
    out += u"000000"_s;                      // 23
    out += u"000000"_s;                      // 24
    out += u"  "_s;                          // 25
    out += u"00"_s;                          // 26
    out += spaces(l.authors, 240);           // 27
    return out;
}

QByteArray file(int tiersId, const QList<RoyaltyLine>& lines)
{
    QByteArray bytes;
    for (const RoyaltyLine& l : lines) {
        // An empty list gives an empty file.
        bytes += cp1252::encode(line(tiersId, l));
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace royaltystatement
