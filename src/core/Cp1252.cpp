#include "core/Cp1252.h"

#include <array>
#include <optional>

namespace cp1252 {

namespace {

// 0x80 to 0x9F, the only range where Windows-1252 differs from Latin-1. The
// five bytes that Windows-1252 leaves undefined keep their C1 code point, as
// Windows itself decodes them, so that no byte of a file is lost.
constexpr std::array<char16_t, 32> kHighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

char16_t decodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

// The byte of a UTF-16 unit, none when Windows-1252 has no such character.
std::optional<char> encodeUnit(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

char fallbackFor(char32_t character, Unencodable fallback)
{
    if (fallback == Unencodable::QuestionMark)
        return '?';
    const QString decomposed = QChar::decomposition(character);
    if (!decomposed.isEmpty()) {
        if (const auto base = encodeUnit(decomposed.at(0).unicode()))
            return *base;
    }
    return ' ';
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(decodeByte(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray encode(QStringView text, Unencodable fallback)
{
    QByteArray bytes(0, Qt::Uninitialized); // empty, not null, as ever
    bytes.reserve(text.size());
    encodeAppend(bytes, text, fallback);
    return bytes;
}

void encodeAppend(QByteArray& out, QStringView text, Unencodable fallback)
{
    // Written in place: files of hundreds of megabytes go through here a byte at a time.
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* const first = out.data() + start;
    char* at = first;
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) { // most of every file: no table to search
            *at++ = char(unit);
            continue;
        }
        if (const auto byte = encodeUnit(unit)) {
            *at++ = *byte;
            continue;
        }
        char32_t character = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            character = QChar::surrogateToUcs4(unit, units[i + 1]);
            ++i;
        }
        *at++ = fallbackFor(character, fallback);
    }
    out.truncate(start + (at - first));
}

} // namespace cp1252
