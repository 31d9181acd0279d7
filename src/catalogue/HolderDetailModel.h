#pragma once

#include "core/settings/SettingsTables.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

class Database;
class Prompter;

// A table whose rows belong to one rights holder through his key.
struct HolderDetailDefinition {
    QString table;
    QString key;          // auto-increment key; empty when the table has none
    QString holderField;  // the column that holds the holder's key
    QList<SettingsField> fields; // the columns of the grid, in order
    QString orderBy;
    QString firstField;   // where the cursor goes in a new row
    QString deletionQuestion;
    Choices deletionChoices = Choices::YesCancel;
};

namespace holderdetails {
// Reglements: the payments made to the holder.
HolderDetailDefinition payments();
// CreditsEx: the exceptional credits.
HolderDetailDefinition credits();
// Comptes: the balance of the holder in each company.
HolderDetailDefinition balances();
} // namespace holderdetails

// The rows of one holder in one of those tables, edited in place as a data
// grid edits them: the row being edited or appended is pending until it is
// posted (when the cursor leaves it, when another row is appended or
// deleted, when the card is stored) or cancelled. A new row carries the
// holder's key. Database refusals are shown through the prompter and leave
// the row pending.
class HolderDetailModel : public QAbstractTableModel {
    Q_OBJECT
public:
    HolderDetailModel(Database& db, Prompter& prompter, HolderDetailDefinition definition,
                      QObject* parent = nullptr);

    const HolderDetailDefinition& definition() const { return m_definition; }

    // Reads the rows of that holder; a pending row is dropped. An empty key
    // (a holder not stored yet) has no rows.
    void setHolderKey(const QString& key);
    const QString& holderKey() const { return m_holderKey; }
    void reload();

    int fieldColumn(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    bool setValue(int row, const QString& field, const QVariant& value);

    void setLookup(const QString& field, QList<LookupItem> items);
    const QList<LookupItem>* lookup(int column) const;

    bool hasPending() const { return m_pending >= 0; }
    int pendingRow() const { return m_pending; }
    bool post();
    void cancel();
    bool leaveRow(int row);
    // An empty row for the holder at the end, after posting the pending one;
    // -1 when the pending row could not be stored or no holder is set.
    int appendRow();
    // Asks the table's question and deletes the row on Yes; nothing is asked
    // when there is no row. True when the row was deleted.
    bool deleteRowAsked(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

public Q_SLOTS:
    // Item views call these when an editor closes; here only leaving the row posts.
    bool submit() override { return true; }
    void revert() override {}

private:
    enum class State { Clean, Modified, Inserted };
    struct Row {
        QVariant locator; // key value, or the engine's row address
        QVariantList values;
        QVariantList stored;
        State state = State::Clean;
    };

    QString locatorSelect() const;
    QString locatorWhere() const;
    bool storeValue(int row, int column, const QVariant& value);
    bool insertRow(Row& row);
    bool updateRow(Row& row);
    QString displayText(int column, const QVariant& value) const;

    Database& m_db;
    Prompter& m_prompter;
    HolderDetailDefinition m_definition;
    QString m_holderKey;
    int m_keyColumn = -1;
    QList<Row> m_rows;
    int m_pending = -1;
    QHash<int, QString> m_headers;
    QHash<int, QList<LookupItem>> m_lookups;
};
