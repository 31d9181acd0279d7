#pragma once

#include "core/grid/GridColumn.h"

// A column of the holding tables' grids.
inline GridColumn holdingColumn(const QString& field, const QString& caption, int width)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}
