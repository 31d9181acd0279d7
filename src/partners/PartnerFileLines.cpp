/*
 * Turns the bytes of a partner's file into lines and names lists. lines drops a leading UTF-8
 * mark, decodes as UTF-8 and falls back to Windows-1252 on any decoding error, then splits on any
 * line break. names and namesAt build the lower-cased lists from those lines, and isListed matches
 * a name against them by substring.
 */
#include "partners/PartnerFileLines.h"

#include "core/Cp1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace partnerfile {

QStringList lines(const QByteArray& bytes)
{
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    const QByteArray content = bytes.startsWith(byteOrderMark) ? bytes.mid(byteOrderMark.size()) : bytes;
    // A Windows-1252 text with accents is hardly ever valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(content);
    // The stateless decoder only records the error, so the whole content is decoded again as
    // Windows-1252.
    if (utf8.hasError())
        text = cp1252::decode(content);
    // CR LF is tried before the lone characters, so that pair counts as one break and adds no
    // empty line.
    static const QRegularExpression lineBreak(u"\r\n|\n|\r"_s);
    QStringList result = text.split(lineBreak);
    // "a\r\nb\r\n" gives ["a", "b"]. Empty bytes split into one empty string, which is removed
    // here, so the result is an empty list.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast(); // the break after the last line starts no line
    return result;
}

QStringList names(const QByteArray& bytes)
{
    QStringList result;
    for (const QString& line : lines(bytes)) {
        const QString name = line.trimmed().toLower();
        if (!name.isEmpty())
            result << name;
    }
    return result;
}

QStringList namesAt(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty list as a file with no names.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return names(file.readAll());
}

bool isListed(const QString& name, const QStringList& listedNames)
{
    const QString lowered = name.toLower();
    // A substring test: the listed "dupont" matches the name "Jean Dupont Editions".
    for (const QString& listed : listedNames)
        if (lowered.contains(listed))
            return true;
    return false;
}

} // namespace partnerfile
