#pragma once

#include "core/grid/GridSummary.h"

#include <QString>
#include <Qt>

// One column of a grid, as the window that owns the grid declares it: its
// built-in layout, restored whenever the user has no stored layout of his own.
struct GridColumn {
    // Name of the column in the query (or in the table model) that feeds it.
    QString field;
    QString caption;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // "### ##0.00", "##0.00 %", "dd/MM/yyyy"; empty shows the value as it is.
    QString displayFormat;
    bool visible = true;
    // Footer shown under the column in the built-in layout.
    GridSummary summary = {};
};
