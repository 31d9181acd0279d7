#pragma once

#include "core/grid/SqlGridModel.h"

// The rows of the list of works, which can be dragged onto a group of works:
// the drag carries the codes of the selected works under kWorkListMimeType,
// one per line, in the order of the list.
class TFListeOeuModel final : public SqlGridModel {
    Q_OBJECT

public:
    using SqlGridModel::SqlGridModel;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
};
