#pragma once

#include "core/grid/GridColumn.h"

#include <QList>
#include <QString>
#include <optional>

// What a user may change in a grid and finds again the next time: order of
// the columns, widths, which are shown, alignment, footers and the sorted
// column. Kept per user in the preferences, under the grid's own sub-key
// ("FicheOeuvre/goad"). Columns are known by field name, so a layout stored
// before a column was added or removed still applies to the others.
struct GridLayout {
    struct Column {
        QString field;
        int width = 100;
        bool visible = true;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        GridSummary::Kind summary = GridSummary::Kind::None;

        friend bool operator==(const Column&, const Column&) = default;
    };

    QList<Column> columns; // in the order shown, left to right
    QString sortField;     // empty: not sorted
    Qt::SortOrder sortOrder = Qt::AscendingOrder;

    // The layout the window declares.
    static GridLayout builtIn(const QList<GridColumn>& columns);

    // The layout stored under subKey, fitted to the grid's columns: fields
    // the grid no longer has are dropped, new ones come last as built in.
    // No value when nothing is stored there (never saved, or preferences reset).
    static std::optional<GridLayout> load(const QString& subKey, const QList<GridColumn>& columns);
    void save(const QString& subKey) const;

    const Column* find(const QString& field) const;

    friend bool operator==(const GridLayout&, const GridLayout&) = default;
};
