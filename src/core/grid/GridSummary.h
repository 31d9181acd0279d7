#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// What the footer of a grid column shows for the rows that pass the filter.
struct GridSummary {
    enum class Kind { None, Sum, Count, Min, Max, Average };

    Kind kind = Kind::None;
    // Empty: the column's own format for sums, extremes and averages, a
    // plain whole number for counts.
    QString displayFormat;

    bool isNone() const { return kind == Kind::None; }
    // Only sums and averages need numbers; every column has a count and extremes.
    bool needsNumbers() const { return kind == Kind::Sum || kind == Kind::Average; }

    // The pattern the footer uses for this summary over a column shown with columnFormat.
    QString effectiveFormat(const QString& columnFormat) const;

    // The SQL aggregate over an expression ("SUM(g.montant)"); COUNT counts rows.
    QString sqlAggregate(const QString& expression) const;

    // The footer menu entries, in menu order, with the kind each one chooses.
    static QList<Kind> menuKinds();
    static QString menuLabel(Kind kind);

    // Stable names for stored layouts.
    static QString storedName(Kind kind);
    static std::optional<Kind> fromStoredName(const QString& name);

    friend bool operator==(const GridSummary&, const GridSummary&) = default;
};

// Accumulates a summary in memory, for the grids that are not backed by SQL
// (editable table models). Nulls are skipped except by the count, which counts
// rows as SQL's COUNT(*) does.
class SummaryAccumulator {
public:
    explicit SummaryAccumulator(GridSummary::Kind kind) : m_kind(kind) {}
    void add(const QVariant& value);
    // Null when nothing was summed (no rows, or only nulls).
    QVariant result() const;

private:
    GridSummary::Kind m_kind;
    qint64 m_rows = 0;
    qint64 m_values = 0;
    double m_sum = 0;
    QVariant m_extreme;
};
