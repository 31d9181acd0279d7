/*
 * Spells a number in French words. whole() splits the integer into milliards, millions, thousands
 * and a rest. Each group is spelled by belowThousand and belowHundred, with a flag saying whether
 * a final plural "s" may stay. number() rounds to cents, spells the whole part and the hundredths
 * separately, and puts "moins" before a negative amount.
 */
#include "catalogue/FrenchNumberWords.h"

#include "core/Money.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace frenchwords {

namespace {

// Indices 0 to 19. unit() does no bounds check, and every caller here passes a value in that
// range.
const char16_t* const kUnits[] = {u"zéro",     u"un",       u"deux",     u"trois",    u"quatre",
                                  u"cinq",     u"six",      u"sept",     u"huit",     u"neuf",
                                  u"dix",      u"onze",     u"douze",    u"treize",   u"quatorze",
                                  u"quinze",   u"seize",    u"dix-sept", u"dix-huit", u"dix-neuf"};
// Indexed by the tens digit from 1 to 6. Tens 7, 8 and 9 are built elsewhere, and index 0 is never
// read.
const char16_t* const kTens[] = {u"", u"dix", u"vingt", u"trente", u"quarante", u"cinquante", u"soixante"};

QString unit(qint64 n)
{
    return QString::fromUtf16(kUnits[n]);
}

// 1 to 99. `finalPlural`: "quatre-vingts" keeps its "s" unless "mille" follows.
QString belowHundred(qint64 n, bool finalPlural)
{
    if (n < 20)
        return unit(n);
    const qint64 tens = n / 10;
    const qint64 units = n % 10;
    // 80 gives "quatre-vingts", but "quatre-vingt" before "mille". 81 gives "quatre-vingt-un",
    // with no "et".
    if (tens == 8)
        return units == 0 ? (finalPlural ? u"quatre-vingts"_s : u"quatre-vingt"_s) : u"quatre-vingt-"_s + unit(units);
    // Seventies and nineties are built on the teens: 72 gives "soixante-douze" and 97 gives
    // "quatre-vingt-dix-sept". Only 71 takes "et" ("soixante et onze"); 91 gives
    // "quatre-vingt-onze".
    if (tens == 7 || tens == 9) {
        const QString base = tens == 7 ? u"soixante"_s : u"quatre-vingt"_s;
        if (tens == 7 && units == 1)
            return base + u" et onze"_s;
        return base + u'-' + unit(10 + units);
    }
    const QString base = QString::fromUtf16(kTens[tens]);
    if (units == 0)
        return base;
    // 21 gives "vingt et un" and 61 gives "soixante et un".
    if (units == 1)
        return base + u" et un"_s;
    return base + u'-' + unit(units);
}

// 1 to 999; "cents" and "quatre-vingts" lose their "s" before "mille".
QString belowThousand(qint64 n, bool finalPlural)
{
    const qint64 hundreds = n / 100;
    const qint64 rest = n % 100;
    if (hundreds == 0)
        return belowHundred(rest, finalPlural);
    // 100 is "cent", never "un cent". 200 is "deux cents" at the end but "deux cent" before
    // "mille", and 201 is "deux cent un".
    QString text = hundreds == 1 ? u"cent"_s : unit(hundreds) + u" cent"_s;
    if (rest != 0)
        return text + u' ' + belowHundred(rest, finalPlural);
    if (hundreds > 1 && finalPlural)
        text += u's';
    return text;
}

QString whole(qint64 n)
{
    if (n == 0)
        return unit(0);
    QStringList parts;
    // The milliards are not reduced modulo 1000; whole() calls itself to spell any count of them.
    const qint64 billions = n / 1000000000;
    const qint64 millions = n / 1000000 % 1000;
    const qint64 thousands = n / 1000 % 1000;
    const qint64 rest = n % 1000;
    if (billions > 0)
        parts << (billions == 1 ? u"un milliard"_s : whole(billions) + u" milliards"_s);
    // The plural flag is true because "millions" is a noun: 80 000 000 gives "quatre-vingts
    // millions".
    if (millions > 0)
        parts << (millions == 1 ? u"un million"_s : belowThousand(millions, true) + u" millions"_s);
    // 1000 is "mille", and 80 000 gives "quatre-vingt mille". 1234 gives "mille deux cent
    // trente-quatre".
    if (thousands > 0)
        parts << (thousands == 1 ? u"mille"_s : belowThousand(thousands, false) + u" mille"_s);
    if (rest > 0)
        parts << belowThousand(rest, true);
    return parts.join(u' ');
}

} // namespace

QString number(double value)
{
    // NaN and infinities are spelled "zéro".
    if (!std::isfinite(value))
        return unit(0);
    // The value becomes whole cents through money::roundTiesToEven, and the sign is taken once on
    // that integer. For 12.05: 1205 cents gives "douze", and the 5 hundredths add "virgule zéro
    // cinq". For 12.5 the result is "douze virgule cinquante".
    const qint64 cents = qint64(money::roundTiesToEven(value * 100));
    const qint64 magnitude = cents < 0 ? -cents : cents;
    QString text = whole(magnitude / 100);
    const qint64 hundredths = magnitude % 100;
    if (hundredths != 0)
        text += u" virgule "_s + (hundredths < 10 ? u"zéro "_s : QString()) + whole(hundredths);
    // A value that rounds to zero cents gets no "moins".
    return cents < 0 ? u"moins "_s + text : text;
}

} // namespace frenchwords
