#include "distributions/SalesCells.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace salescells {

namespace {

constexpr double k1904Offset = 1462;

} // namespace

QString text(const SheetCell& cell)
{
    switch (cell.kind) {
    case SheetCell::Kind::Empty:
        return {};
    case SheetCell::Kind::Text:
        return cell.text;
    case SheetCell::Kind::Date:
        return cell.date().toString(u"dd/MM/yyyy"_s);
    case SheetCell::Kind::Number:
        if (std::isfinite(cell.number) && cell.number == std::trunc(cell.number) && std::fabs(cell.number) < 1e15)
            return QString::number(static_cast<qint64>(cell.number));
        return QString::number(cell.number, 'g', 15);
    }
    return {};
}

std::optional<double> number(const SheetCell& cell)
{
    if (cell.kind == SheetCell::Kind::Number)
        return cell.number;
    if (cell.kind != SheetCell::Kind::Text)
        return std::nullopt;
    QString typed = cell.text;
    typed.remove(u' ');
    typed.remove(QChar(0x00A0));
    typed.remove(QChar(0x202F));
    typed.replace(u',', u'.');
    bool ok = false;
    const double value = typed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

DateCell date(const SheetCell& cell, bool dates1904)
{
    switch (cell.kind) {
    case SheetCell::Kind::Empty:
        return {};
    case SheetCell::Kind::Date: {
        const QDate day = cell.date();
        return day.isValid() ? DateCell{DateCell::State::Valid, day} : DateCell{DateCell::State::Invalid, {}};
    }
    case SheetCell::Kind::Number: {
        if (cell.number < 100)
            return {};
        const QDate day = SheetCell::dayOfSerial(dates1904 ? cell.number + k1904Offset : cell.number);
        return day.isValid() ? DateCell{DateCell::State::Valid, day} : DateCell{DateCell::State::Invalid, {}};
    }
    case SheetCell::Kind::Text: {
        const QString typed = cell.text.trimmed();
        if (typed.isEmpty())
            return {};
        for (const QString& format : {u"dd/MM/yyyy"_s, u"d/M/yyyy"_s}) {
            const QDate day = QDate::fromString(typed, format);
            if (day.isValid())
                return {DateCell::State::Valid, day};
        }
        return {DateCell::State::Invalid, {}};
    }
    }
    return {};
}

QString fromFirstDigit(const QString& reference)
{
    qsizetype i = 0;
    while (i < reference.size() && !reference.at(i).isDigit())
        ++i;
    return reference.mid(i);
}

} // namespace salescells
