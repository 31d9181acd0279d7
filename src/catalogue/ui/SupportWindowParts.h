#pragma once

#include "core/grid/GridColumn.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class DataGrid;
class Prompter;
class QSpinBox;
class QWidget;
class WorkFormRowsModel;

// The drag of rows of the list of supports carries their id_disque under this
// type; the "Disques rattachés" grid of a disc group accepts nothing else.
inline constexpr char kSupportListMimeType[] = "application/x-lirado-liste-supports";

// Pieces shared by the windows of supports, disc groups, films and their checks.
namespace supportwindows {

GridColumn column(const QString& field, const QString& caption, int width, const QString& format = {});
GridColumn amountColumn(const QString& field, const QString& caption, int width = 90);

// A read-only grid over rows held in memory, laid out under layoutKey.
DataGrid* memoryGrid(QWidget* parent, Prompter& prompter, const QString& layoutKey, const QList<GridColumn>& columns,
                     WorkFormRowsModel*& model);

// A distribution-number field for a "from ... to" range, starting at value.
QSpinBox* rangeField(QWidget* parent, int value);

} // namespace supportwindows
