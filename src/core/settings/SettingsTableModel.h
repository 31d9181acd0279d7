#pragma once

#include "core/settings/SettingsTables.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

class Database;
class Prompter;

// The rows of one settings table, edited in place the way a data grid edits
// them: a row being edited or a new row is kept aside (the pending row) until
// it is posted, which happens when the cursor leaves the row, when another
// row is edited, appended or deleted, and when the window says so; cancel()
// gives the row back its stored values. Only one row is pending at a time.
// Every statement runs on the shared connection with bound values; a
// database refusal is shown through the prompter and leaves the row pending.
//
// The model may also show only the rows of one owner in a table that many
// share (a rights holder's payments): the rows whose owner field holds the
// owner's key are read, and a new row is given that key. Until a key is set
// there are no rows and none can be appended.
//
// submit() and revert() do nothing: item views call them when an editor
// closes, while here only a change of row (leaveRow) posts.
class SettingsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SettingsTableModel(Database& db, Prompter& prompter, SettingsTableDefinition definition,
                       QObject* parent = nullptr);
    // The rows of one owner, through ownerField; none until setOwnerKey().
    SettingsTableModel(Database& db, Prompter& prompter, SettingsTableDefinition definition,
                       const QString& ownerField, QObject* parent = nullptr);

    const SettingsTableDefinition& definition() const { return m_definition; }

    // Reads the table again; a pending row is dropped.
    void reload();
    // Shows the rows of that owner (read again); an empty key shows none.
    void setOwnerKey(const QVariant& key);
    const QVariant& ownerKey() const { return m_ownerKey; }

    int fieldColumn(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    // Stores a value typed or chosen for a field (as setData with EditRole).
    bool setValue(int row, const QString& field, const QVariant& value);

    // The choices of a drop-down column: its cells show their labels.
    void setLookup(const QString& field, QList<LookupItem> items);
    const QList<LookupItem>* lookup(int column) const;

    bool hasPending() const { return m_pending >= 0; }
    int pendingRow() const { return m_pending; }
    // Saves the pending row, if any. False when the database refused it.
    bool post();
    // Gives the pending row its stored values back (a new row disappears).
    void cancel();
    // The cursor left a row: it is posted when it is the pending one.
    bool leaveRow(int row);

    // Adds an empty row at the end, after posting the pending one; its row
    // number, or -1 when the pending row could not be saved or the owner has
    // no key yet.
    int appendRow();
    // Asks the table's question and deletes the row on Yes. Nothing is asked
    // when the table is empty. True when the row was deleted.
    bool deleteRowAsked(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Qt::UserRole gives the cell's value as it is held, whatever it shows.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

public Q_SLOTS:
    bool submit() override { return true; }
    void revert() override {}

Q_SIGNALS:
    // A row was written to or removed from the database.
    void stored();

protected:
    // What a drop-down cell shows when its value is none of the choices.
    virtual QString unknownChoiceText(const QVariant& value) const;
    // The refusal of a typed text that does not read as the field's kind.
    virtual QString invalidValueMessage(const SettingsField& field, const QString& text) const;

private:
    enum class State { Clean, Modified, Inserted };
    struct Row {
        QVariant locator; // key value, or the engine's row address for keyless tables
        QVariantList values;
        QVariantList stored;
        State state = State::Clean;
    };

    bool ownsRows() const { return !m_ownerField.isEmpty(); }
    bool ownerUnknown() const { return ownsRows() && m_ownerKey.toString().isEmpty(); }
    QString locatorSelect() const;
    QString locatorWhere() const;
    bool makePending(int row);
    bool storeValue(int row, int column, const QVariant& value);
    bool insertRowIntoTable(Row& row);
    bool updateRowInTable(Row& row);
    bool deleteRowFromTable(const Row& row);
    QString displayText(int column, const QVariant& value) const;
    void reportRefusal(const QString& message);

    Database& m_db;
    Prompter& m_prompter;
    SettingsTableDefinition m_definition;
    QString m_ownerField;
    QVariant m_ownerKey;
    int m_keyColumn = -1;
    QList<Row> m_rows;
    int m_pending = -1;
    QHash<int, QString> m_headers;
    QHash<int, QList<LookupItem>> m_lookups;
};
