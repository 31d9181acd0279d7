/*
 * Builds synthetic catalogue report text for tests. A Work holds a song's header fields and its
 * parties. lines() turns one work into a title line, date and territory lines, an optional AKAs
 * line, one line per party with an optional collected line, and a closing blank line. file() puts
 * a title and a blank line before all the works and joins every line as UTF-8 ending in CRLF.
 * generated() fills works from a seeded Mersenne Twister, so a given seed and count always give
 * the same report.
 */
#pragma once

// Writes "Bucks music" catalogue reports line by line, each line laid out
// the way the report's regular expressions read it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <random>

namespace bucksreport {

// One entry in a work's composer or publisher block. The collected figures are optional and add a
// second line, whose own star comes from controlledOnCollectedLine.
struct Party {
    bool composer = true; // in the composers' block, else the publishers'
    bool controlled = false;
    QString name;
    QString role;
    double mechOwned = 0;
    double perfOwned = 0;
    std::optional<double> mechCollected; // the "Coll." line, when present
    std::optional<double> perfCollected;
    bool controlledOnCollectedLine = false;
};

// Dates are padded to ten characters when printed, so a blank string leaves their columns empty.
struct Work {
    QString cotage; // seven digits
    QString title;
    QString created = QStringLiteral("01/02/1990"); // ten characters, blank for none
    QString published = QStringLiteral("03/04/1991");
    QString reversion;
    QString firstRecorded = QStringLiteral("05/06/1992");
    QString publicDomain = QStringLiteral("No");
    QString territory = QStringLiteral("WORL");
    QString akas;
    QList<Party> parties;
};

// Pads with spaces or cuts to exactly `width`, keeping later columns fixed. For example,
// padded("Song", 6) gives "Song  ".
inline QString padded(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

inline QString share(double value)
{
    // Three decimals in a field of seven: 25 gives " 25.000" and 100 gives "100.000". For 1000 the
    // text "1000.000" is eight characters long, and right(7) keeps "000.000".
    return QStringLiteral("%1").arg(value, 7, 'f', 3).right(7); // seven characters, as the report prints them
}

inline QString marker(bool controlled)
{
    return controlled ? QStringLiteral("*") : QStringLiteral(" ");
}

inline QString partyLine(const QString& lead, const Party& p)
{
    // The lead is always 29 characters. After it come the star or a blank, a space, the name
    // padded to 48, and the role in parentheses, followed by both owned shares.
    return lead + marker(p.controlled) + QLatin1Char(' ') + padded(p.name, 48) + QLatin1Char('(') + p.role +
           QStringLiteral(")  Mech Owned: ") + share(p.mechOwned) + QStringLiteral(" % Perf Owned: ") +
           share(p.perfOwned);
}

inline QStringList lines(const Work& w)
{
    QStringList out;
    out << w.cotage + QLatin1Char(' ') + padded(w.title, 47) + QStringLiteral("  Song");
    out << QStringLiteral("        Creation        : ") + padded(w.created, 10) +
               QStringLiteral("   Local Published : ") + padded(w.published, 10) +
               QStringLiteral("   Reversion : ") + w.reversion;
    out << QStringLiteral("        First Recorded  : ") + padded(w.firstRecorded, 10) +
               QStringLiteral("   Public Domain   : ") + w.publicDomain;
    out << QStringLiteral("        Territory Controlled : ") + w.territory;
    // The AKAs line is written only when there is alias text.
    if (!w.akas.isEmpty())
        out << QStringLiteral("        AKAs : ") + w.akas + QStringLiteral("   Type : Song");
    bool composersOpen = false;
    bool publishersOpen = false;
    for (const Party& p : w.parties) {
        QString lead = QString(29, QLatin1Char(' '));
        // Only the first composer and the first publisher carry their block's heading, each padded
        // to 29 characters: 11 + 18 and 12 + 17. Other parties get 29 spaces, so the names stay in
        // one column.
        if (p.composer && !composersOpen) {
            lead = QStringLiteral("  Composers") + QString(18, QLatin1Char(' '));
            composersOpen = true;
        } else if (!p.composer && !publishersOpen) {
            lead = QStringLiteral("  Publishers") + QString(17, QLatin1Char(' '));
            publishersOpen = true;
        }
        out << partyLine(lead, p);
        // A missing collected figure prints as 0 when the other one is present.
        if (p.mechCollected || p.perfCollected)
            out << QString(29, QLatin1Char(' ')) + marker(p.controlledOnCollectedLine) + QString(57, QLatin1Char(' ')) +
                       QStringLiteral("Mech Coll.: ") + share(p.mechCollected.value_or(0)) +
                       QStringLiteral(" % Perf Coll.: ") + share(p.perfCollected.value_or(0));
    }
    // An empty entry becomes a blank line between works.
    out << QString();
    return out;
}

inline QByteArray file(const QList<Work>& works)
{
    QByteArray bytes = "BUCKS MUSIC GROUP - CATALOGUE REPORT\r\n\r\n";
    for (const Work& w : works)
        for (const QString& line : lines(w))
            bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// `count` works drawn from `seed`, the same report for the same seed.
inline QList<Work> generated(unsigned seed, int count)
{
    static const QStringList roles{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("CA"),
                                   QStringLiteral("OP"), QStringLiteral("SP")};
    std::mt19937 random(seed);
    QList<Work> works;
    for (int n = 1; n <= count; ++n) {
        Work w;
        // Cotages are zero-padded to seven digits: n = 12 gives "0000012".
        w.cotage = QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
        w.title = QStringLiteral("Title %1").arg(random() % 100000);
        // Between one and six parties. The first parties / 2 + 1 of them are composers: with 5
        // parties, 3 composers and 2 publishers; with 1 party, a single composer.
        const int parties = 1 + int(random() % 6);
        for (int k = 0; k < parties; ++k) {
            Party p;
            p.composer = k < parties / 2 + 1;
            p.controlled = random() % 2;
            p.name = QStringLiteral("Party %1").arg(random() % 300);
            // Composers take one of the first three roles, and publishers take OP or SP.
            p.role = p.composer ? roles.at(qsizetype(random() % 3)) : roles.at(3 + qsizetype(random() % 2));
            // Owned shares run from 0 to 99.99. On a coin flip, both collected shares get one
            // value from 0 to 49.99. Each call draws the next number in sequence, so reordering
            // these lines changes every generated report.
            p.mechOwned = p.perfOwned = double(random() % 10000) / 100;
            if (random() % 2)
                p.mechCollected = p.perfCollected = double(random() % 5000) / 100;
            w.parties << p;
        }
        works << w;
    }
    return works;
}

} // namespace bucksreport
