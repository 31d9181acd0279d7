/*
 * Makes the rows of the list of works draggable and packs the selection into mime data. flags adds
 * dragging to every valid index, mimeTypes names the single format, and mimeData turns the
 * selected cells into the codes of their rows, joined by newlines as UTF-8, or nullptr when no
 * index is valid.
 */
#include "catalogue/ui/TFListeOeuModel.h"

#include "catalogue/ui/CatalogueNavigator.h"

#include <QMimeData>
#include <algorithm>

using namespace Qt::StringLiterals;

Qt::ItemFlags TFListeOeuModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = SqlGridModel::flags(index);
    if (index.isValid())
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList TFListeOeuModel::mimeTypes() const
{
    return {QString::fromLatin1(kWorkListMimeType)};
}

QMimeData* TFListeOeuModel::mimeData(const QModelIndexList& indexes) const
{
    // The view hands over every selected cell: one code per row.
    QList<int> rows;
    for (const QModelIndex& index : indexes)
        if (index.isValid())
            rows << index.row();
    std::sort(rows.begin(), rows.end());
    // Cells (5,0), (2,1) and (5,2) give rows 2 and 5, hence two codes.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return nullptr;

    QStringList codes;
    for (int row : std::as_const(rows))
        codes << rowValue(row, u"cocv"_s).toString();
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kWorkListMimeType), codes.join(u'\n').toUtf8());
    return data;
}
