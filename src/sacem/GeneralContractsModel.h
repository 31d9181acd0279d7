#pragma once

#include "core/settings/SettingsTableModel.h"

// The general contracts (ExtCG) edited in place. The table has no key: rows
// are known by the engine's row address. A typed contract number, CAE number
// or date that SACEM could not read is refused with its reason.
class GeneralContractsModel final : public SettingsTableModel {
public:
    GeneralContractsModel(Database& db, Prompter& prompter, QObject* parent = nullptr);

    static SettingsTableDefinition tableDefinition();

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    Prompter& prompter_;
};
