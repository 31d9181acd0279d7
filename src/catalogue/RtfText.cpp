#include "catalogue/RtfText.h"

#include "core/Cp1252.h"

using namespace Qt::StringLiterals;

namespace rtf {

namespace {

const QByteArray kHex = "0123456789abcdef";

void appendCodeUnit(QByteArray& out, char16_t unit)
{
    out += "\\u" + QByteArray::number(qint16(unit)) + '?';
}

QByteArray names(const QStringList& list)
{
    QByteArray out;
    for (const QString& name : list)
        out += escape(name) + "\\line ";
    return out;
}

} // namespace

QByteArray escape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += "\\line ";
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            out += ' ';
        } else {
            const QByteArray single = c.isSurrogate() ? QByteArray("?") : cp1252::encode(QStringView(&c, 1));
            if (single != "?") {
                const auto byte = quint8(single.at(0));
                out += "\\'";
                out += kHex.at(byte >> 4);
                out += kHex.at(byte & 0xf);
            } else {
                appendCodeUnit(out, u);
            }
        }
    }
    return out;
}

QByteArray paragraphs(const QString& text)
{
    QString normalised = text;
    normalised.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    QByteArray out;
    const QStringList lines = normalised.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += " \\par ";
        out += escape(lines.at(i));
    }
    return out;
}

QByteArray bold(const QString& text)
{
    return "{\\b " + escape(text) + "}";
}

QByteArray paragraph(const QByteArray& body)
{
    return "{\\pard\\plain\\lang1036\\f0\\fs22 " + body + "\\par}\n";
}

QByteArray twoCellRow(const QString& left, const QString& right)
{
    return "\\trowd\\trgaph108\\cellx4500\\cellx9500\n"
           "\\pard\\intbl\\lang1036 "
        + bold(left) + "\\cell \\pard\\intbl\\lang1036 " + escape(right) + "\\cell \\row\n";
}

QByteArray signatureRow(const QStringList& left, const QStringList& right)
{
    return "\\trowd\\trgaph108\\cellx4500\\cellx9500\n"
           "\\pard\\intbl\\lang1036 "
        + names(left) + "\\cell \\pard\\intbl\\lang1036 " + names(right) + "\\cell \\row\n\\pard\n";
}

} // namespace rtf
