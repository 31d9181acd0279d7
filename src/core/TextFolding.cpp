/*
 * Folds text for searching: it lowers the case and swaps each accented letter for the plain letter
 * at the same position in a parallel table.
 */
#include "core/TextFolding.h"

using namespace Qt::StringLiterals;

const QString& foldableAccentedLetters()
{
    static const QString letters = u"ÀÁÂÃÄÅàáâãäåÇçÈÉÊËèéêëÌÍÎÏìíîïÑñÒÓÔÕÖòóôõöÙÚÛÜùúûüÝýÿŸ"_s;
    return letters;
}

const QString& foldedPlainLetters()
{
    static const QString letters = u"AAAAAAaaaaaaCcEEEEeeeeIIIIiiiiNnOOOOOoooooUUUUuuuuYyyY"_s;
    return letters;
}

QString foldForSearch(const QString& text)
{
    QString result;
    result.reserve(text.size());
    const QString& accented = foldableAccentedLetters();
    const QString& plain = foldedPlainLetters();
    for (const QChar c : text) {
        // The ligatures become two letters, so the result can be longer than the input and the
        // reserve is only a first size.
        if (c == u'Œ' || c == u'œ') {
            result += u"oe"_s;
        } else if (c == u'Æ' || c == u'æ') {
            result += u"ae"_s;
        } else if (const qsizetype i = accented.indexOf(c); i >= 0) {
            // The plain form is lowered as well, so "É" gives "e"; a letter missing from the table
            // is only lowered.
            result += plain.at(i).toLower();
        } else {
            result += c.toLower();
        }
    }
    return result;
}
