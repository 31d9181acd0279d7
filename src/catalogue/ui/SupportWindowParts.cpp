#include "catalogue/ui/SupportWindowParts.h"

#include "catalogue/ui/WorkFormRowsModel.h"
#include "core/ui/grid/DataGrid.h"

#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace supportwindows {

GridColumn column(const QString& field, const QString& caption, int width, const QString& format)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.displayFormat = format;
    if (!format.isEmpty())
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

GridColumn amountColumn(const QString& field, const QString& caption, int width)
{
    GridColumn c = column(field, caption, width, u"### ##0.00"_s);
    c.summary.kind = GridSummary::Kind::Sum;
    return c;
}

DataGrid* memoryGrid(QWidget* parent, Prompter& prompter, const QString& layoutKey, const QList<GridColumn>& columns,
                     WorkFormRowsModel*& model)
{
    QStringList fields;
    for (const GridColumn& c : columns)
        fields << c.field;
    model = new WorkFormRowsModel(fields, parent);
    auto* grid = new DataGrid(parent);
    grid->setPrompter(&prompter);
    grid->setLayoutKey(layoutKey);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setModel(model, columns);
    return grid;
}

QSpinBox* rangeField(QWidget* parent, int value)
{
    auto* field = new QSpinBox(parent);
    field->setRange(0, 9999);
    field->setValue(value);
    field->setMaximumWidth(80);
    return field;
}

} // namespace supportwindows
