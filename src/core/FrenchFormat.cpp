#include "core/FrenchFormat.h"

#include "core/Money.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace frenchformat {

namespace {

struct Pattern {
    bool grouped = false;
    int decimals = 0;
    QString prefix;
    QString suffix;
};

Pattern parse(const QString& text)
{
    Pattern p;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'#' || c == u'0') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return p;
    // Pattern characters between the first and the last digit place.
    const QString body = text.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(u'.');
    p.decimals = point < 0 ? 0 : int(body.size() - point - 1);
    const QString integerPart = point < 0 ? body : body.left(point);
    p.grouped = integerPart.contains(u' ') || integerPart.contains(u',');
    QString prefix = text.left(first);
    // A leading comma (",0.00") is the grouping flag, not text to print.
    if (prefix.endsWith(u',')) {
        p.grouped = true;
        prefix.chop(1);
    }
    p.prefix = prefix;
    p.suffix = text.mid(last + 1);
    return p;
}

QString groupDigits(const QString& digits)
{
    QString result;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            result += thousandsSeparator();
        result += digits.at(i);
    }
    return result;
}

QString formatWith(double value, const Pattern& p, bool signed_)
{
    const double scale = std::pow(10.0, p.decimals);
    const double rounded = money::roundTiesToEven(std::fabs(value) * scale);
    const QString allDigits = QString::number(rounded, 'f', 0).rightJustified(p.decimals + 1, u'0');
    QString integerDigits = allDigits.left(allDigits.size() - p.decimals);
    const QString decimalDigits = allDigits.right(p.decimals);
    if (p.grouped)
        integerDigits = groupDigits(integerDigits);
    QString text = integerDigits;
    if (p.decimals > 0)
        text += u',' + decimalDigits;
    const bool negative = signed_ && value < 0 && rounded != 0;
    return (negative ? u"-"_s : QString()) + p.prefix + text + p.suffix;
}

} // namespace

QString number(double value, const QString& pattern)
{
    const qsizetype semicolon = pattern.indexOf(u';');
    if (semicolon >= 0 && value < 0) {
        // The negative side carries its own sign in its text.
        return formatWith(value, parse(pattern.mid(semicolon + 1)), false);
    }
    const QString positive = semicolon >= 0 ? pattern.left(semicolon) : pattern;
    return formatWith(value, parse(positive), true);
}

QString amount(double value)
{
    return number(value, u"### ##0.00"_s);
}

QString date(const QDate& d)
{
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

QString dateTime(const QDateTime& t)
{
    return t.isValid() ? t.toString(u"dd/MM/yyyy HH:mm"_s) : QString();
}

} // namespace frenchformat
