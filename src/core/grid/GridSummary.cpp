/*
 * Maps each footer summary kind to its display pattern, its SQL aggregate, its menu label and its
 * stored name, and computes the same kinds in memory. GridSummary::sqlAggregate serves grids whose
 * footer the database computes. SummaryAccumulator serves grids fed one value at a time: add() for
 * each row that passes the filter, then result(). Stored names round-trip through storedName() and
 * fromStoredName(), which tries each kind in turn.
 */
#include "core/grid/GridSummary.h"


using namespace Qt::StringLiterals;

QString GridSummary::effectiveFormat(const QString& columnFormat) const
{
    // A pattern set on the summary wins over both the column's pattern and the count's default.
    if (!displayFormat.isEmpty())
        return displayFormat;
    // A count of rows is a whole number whatever the column shows.
    return kind == Kind::Count ? u"### ##0"_s : columnFormat;
}

QString GridSummary::sqlAggregate(const QString& expression) const
{
    // Count ignores the expression so that rows with null cells still count. None falls out of the
    // switch into a NULL literal, so a caller still gets one select item per summary.
    switch (kind) {
    case Kind::Sum:
        return u"SUM("_s + expression + u')';
    case Kind::Count:
        return u"COUNT(*)"_s;
    case Kind::Min:
        return u"MIN("_s + expression + u')';
    case Kind::Max:
        return u"MAX("_s + expression + u')';
    case Kind::Average:
        return u"AVG("_s + expression + u')';
    case Kind::None:
        break;
    }
    return u"NULL"_s;
}

QList<GridSummary::Kind> GridSummary::menuKinds()
{
    // Menu order differs from enum order: Count comes after Max, and None comes last.
    return {Kind::Sum, Kind::Min, Kind::Max, Kind::Count, Kind::Average, Kind::None};
}

QString GridSummary::menuLabel(Kind kind)
{
    switch (kind) {
    case Kind::Sum:
        return u"Additionner"_s;
    case Kind::Count:
        return u"Compter"_s;
    case Kind::Min:
        return u"Valeur mini"_s;
    case Kind::Max:
        return u"Valeur maxi"_s;
    case Kind::Average:
        return u"Moyenne"_s;
    case Kind::None:
        break;
    }
    return u"Aucun"_s;
}

QString GridSummary::storedName(Kind kind)
{
    switch (kind) {
    case Kind::Sum:
        return u"Somme"_s;
    case Kind::Count:
        return u"Nombre"_s;
    case Kind::Min:
        return u"Mini"_s;
    case Kind::Max:
        return u"Maxi"_s;
    case Kind::Average:
        return u"Moyenne"_s;
    case Kind::None:
        break;
    }
    return u"Aucun"_s;
}

std::optional<GridSummary::Kind> GridSummary::fromStoredName(const QString& name)
{
    // An unknown name gives nullopt rather than None, so a caller can tell a stored "Aucun" from
    // an unreadable entry. Matching is exact and case-sensitive.
    for (Kind kind : {Kind::None, Kind::Sum, Kind::Count, Kind::Min, Kind::Max, Kind::Average})
        if (storedName(kind) == name)
            return kind;
    return std::nullopt;
}

namespace {

bool isNull(const QVariant& value)
{
    // Empty text counts as null too, so a blank cell neither adds to a sum or an average nor
    // becomes an extreme.
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// Dates and texts compare as themselves; everything else as a number.
bool less(const QVariant& a, const QVariant& b)
{
    // Unordered or equal values give false, so a value that cannot be compared with the current
    // extreme never replaces it.
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace

void SummaryAccumulator::add(const QVariant& value)
{
    // Rows are counted before the null check, because Count counts every row while the average
    // divides only by non-null values. Example: 4, null, 8 give a count of 3, a sum of 12 and an
    // average of 12 / 2 = 6.
    ++m_rows;
    if (isNull(value))
        return;
    ++m_values;
    switch (m_kind) {
    case GridSummary::Kind::Sum:
    case GridSummary::Kind::Average:
        m_sum += value.toDouble();
        break;
    case GridSummary::Kind::Min:
        // An invalid m_extreme means no value yet, so the first non-null value is taken as it is.
        if (!m_extreme.isValid() || less(value, m_extreme))
            m_extreme = value;
        break;
    case GridSummary::Kind::Max:
        if (!m_extreme.isValid() || less(m_extreme, value))
            m_extreme = value;
        break;
    case GridSummary::Kind::Count:
    case GridSummary::Kind::None:
        break;
    }
}

QVariant SummaryAccumulator::result() const
{
    switch (m_kind) {
    case GridSummary::Kind::Count:
        return m_rows;
    case GridSummary::Kind::Sum:
        // Without any non-null value the sum is null rather than 0, so the footer shows nothing,
        // as SQL's SUM does over no values.
        return m_values > 0 ? QVariant(m_sum) : QVariant();
    case GridSummary::Kind::Average:
        return m_values > 0 ? QVariant(m_sum / double(m_values)) : QVariant();
    case GridSummary::Kind::Min:
    case GridSummary::Kind::Max:
        return m_extreme;
    case GridSummary::Kind::None:
        break;
    }
    return {};
}
