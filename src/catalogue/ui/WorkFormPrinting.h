#pragma once

#include "core/report/Report.h"
#include "core/report/TableReport.h"

#include <QImage>
#include <QString>

class DataGrid;
class QWidget;

// What the work form prints besides its reports.
namespace workformprint {

// The rows of a grid as a landscape listing: the columns shown, in the order
// shown, with the grid's formats; the columns summed in the footer are
// totalled.
TableReport gridListing(const DataGrid& grid, const QString& title);

// A picture of the window as it is on screen.
QImage snapshotOf(QWidget* window);
// That picture on one landscape A4 page.
Report snapshotReport(const QImage& picture, const QString& title);

} // namespace workformprint
