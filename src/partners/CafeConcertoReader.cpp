/*
 * Parses Cafe'Concerto fixed-width lines into works and their parties. The first line must start
 * with kSignature, or the reading carries a refusal and no works. The two characters at position
 * 34 give each line's type: "10" opens a work with its title and catalogue number, "20" sets the
 * subtitle of the last work, and "30" adds a party to it. Every other type is ignored. Shares are
 * read from fixed positions and never fail: a field that cannot be parsed gives 0.
 */
#include "partners/CafeConcertoReader.h"

#include "core/FixedWidth.h"

#include <QHash>
#include <cmath>

using namespace Qt::StringLiterals;

namespace cafeconcerto {

namespace {

QString trimmedField(const QString& line, int position, int width)
{
    return fixedwidth::field(line, position, width).trimmed();
}

double number(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // An empty or unparsable field gives 0 instead of failing the line.
    return ok ? value : 0;
}

// The performance share comes as a fraction; a denominator of 0 (or worse)
// gives no share at all rather than a division by zero.
double performanceShare(const QString& line)
{
    const double numerator = number(fixedwidth::field(line, 132, 6));
    const double denominator = number(fixedwidth::field(line, 138, 6));
    if (!(denominator > 0))
        return 0;
    // For example, numerator 1 and denominator 3 give 10000/3 = 3333.33, which rounds to 3333, so
    // the share is 33.33.
    return std::nearbyint(10000 * numerator / denominator) / 100;
}

double mechanicalShare(const QString& line)
{
    // The whole part and the decimals come from two three-character fields joined by a dot, so
    // "50" and "0" read as 50.0. When both are blank, "." does not parse and the share is 0.
    return number(trimmedField(line, 144, 3) + u'.' + trimmedField(line, 147, 3));
}

CafeConcertoParty partyOf(const QString& line)
{
    CafeConcertoParty p;
    const QString firstName = trimmedField(line, 99, 20);
    const QString surname = trimmedField(line, 74, 25);
    // The full name is the first name followed by the surname, or the surname alone when no first
    // name is given.
    p.nom = firstName.isEmpty() ? surname : firstName + u' ' + surname;
    p.categorie = category(trimmedField(line, 130, 2));
    p.pOwn = performanceShare(line);
    p.mOwn = mechanicalShare(line);
    return p;
}

} // namespace

QString category(const QString& role)
{
    static const QHash<QString, QString> categories{
        {u"AO"_s, u"A"_s},  {u"CA"_s, u"CA"_s}, {u"CE"_s, u"AR"_s}, {u"CO"_s, u"C"_s}, {u"EC"_s, u"ES"_s},
        {u"EL"_s, u"AR"_s}, {u"EO"_s, u"E"_s},  {u"SA"_s, u"AD"_s}, {u"SE"_s, u"SE"_s}};
    // A role missing from the table gives the category "?".
    return categories.value(role, u"?"_s);
}

Reading read(const QStringList& lines)
{
    Reading reading;
    // An empty file is refused in the same way as a file without the signature.
    if (lines.isEmpty() || !lines.first().startsWith(kSignature)) {
        reading.refusal = u"Ce fichier ne semble pas provenir de Cafe'Concerto. Import annulé."_s;
        return reading;
    }
    QList<CafeConcertoWork> works;
    // Parties before the first work, or after a line that starts none, belong
    // to no work.
    bool workInHand = false;
    for (const QString& line : lines) {
        const QString type = fixedwidth::field(line, 34, 2);
        if (type == u"10"_s) {
            CafeConcertoWork w;
            w.work.titre = trimmedField(line, 36, 28);
            w.work.cotage = trimmedField(line, 64, 10);
            works.append(w);
            workInHand = true;
        } else if (type == u"20"_s && workInHand) {
            // When a work has several "20" lines, the last one read wins.
            works.last().work.sousTitre = trimmedField(line, 74, 28);
        } else if (type == u"30"_s && workInHand) {
            works.last().parties.append(partyOf(line));
        }
    }
    // works is set even when it is empty, so a signed file with no "10" line gives zero works
    // rather than a refusal.
    reading.works = std::move(works);
    return reading;
}

} // namespace cafeconcerto
