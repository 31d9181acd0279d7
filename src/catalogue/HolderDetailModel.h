#pragma once

#include "core/settings/SettingsTableModel.h"

// A table whose rows belong to one rights holder through his key.
struct HolderDetailDefinition : SettingsTableDefinition {
    QString holderField; // the column that holds the holder's key
};

namespace holderdetails {
// Reglements: the payments made to the holder.
HolderDetailDefinition payments();
// CreditsEx: the exceptional credits.
HolderDetailDefinition credits();
// Comptes: the balance of the holder in each company.
HolderDetailDefinition balances();
} // namespace holderdetails

// The rows of one holder in one of those tables, edited in place as the
// settings grids edit theirs: the row being edited or appended is pending
// until it is posted (when the cursor leaves it, when another row is
// appended or deleted, when the card is stored) or cancelled, and a new row
// carries the holder's key. A company no longer listed still shows its
// number, so that the row does not look empty.
class HolderDetailModel : public SettingsTableModel {
    Q_OBJECT
public:
    HolderDetailModel(Database& db, Prompter& prompter, const HolderDetailDefinition& definition,
                      QObject* parent = nullptr);

    // Reads the rows of that holder; a pending row is dropped. An empty key
    // (a holder not stored yet) has no rows and takes none.
    void setHolderKey(const QString& key) { setOwnerKey(key); }
    QString holderKey() const { return ownerKey().toString(); }

protected:
    QString unknownChoiceText(const QVariant& value) const override;
    QString invalidValueMessage(const SettingsField& field, const QString& text) const override;
};
