/*
 * Decodes partner files into lines and names lists. decode strips a UTF-8 mark, tries UTF-8 and
 * falls back to Windows-1252. lines unifies the line breaks before splitting, and namesList and
 * isListed build and match the lower-cased names.
 */
#include "partners/PartnerFileText.h"

#include "core/Cp1252.h"

#include <QStringDecoder>

namespace partnertext {

namespace {

QString decode(QByteArray content)
{
    // content is taken by value, so dropping the three-byte mark leaves the caller's array as it
    // was.
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(content);
    if (!utf8.hasError())
        return text;
    return cp1252::decode(content);
}

} // namespace

QStringList lines(const QByteArray& content)
{
    QString text = decode(content);
    // CR LF must become LF before lone CRs are replaced, otherwise each CR LF would turn into two
    // breaks and an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList result = text.split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast(); // the break that ends the last line starts no line
    return result;
}

QStringList namesList(const QByteArray& content)
{
    QStringList names;
    for (const QString& line : lines(content)) {
        // Trimming comes before the blank test, so a line of spaces is left out too.
        const QString name = line.trimmed();
        if (!name.isEmpty())
            names << name.toLower();
    }
    return names;
}

bool isListed(const QString& partyName, const QStringList& lowerCasedNames)
{
    const QString lowered = partyName.toLower();
    // Only the party's name is lowered here; the listed names must already be lower-case, as
    // namesList returns them.
    for (const QString& name : lowerCasedNames)
        if (lowered.contains(name))
            return true;
    return false;
}

} // namespace partnertext
