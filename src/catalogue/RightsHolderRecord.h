#pragma once

#include "catalogue/SqlSelect.h"
#include "core/settings/FieldText.h"
#include "core/settings/SettingsTables.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class Database;

// One column of AD that the rights-holder card shows.
struct RightsHolderField {
    QString name; // as the schema spells it
    FieldKind kind = FieldKind::Text;
    int width = 0; // characters of a text column
};

// A rights holder as the card edits it: every field the card shows, with
// the values read (or last stored) kept aside so that the card knows what
// is pending and an update writes only what changed.
class RightsHolderRecord {
public:
    static const QList<RightsHolderField>& fields();
    static const RightsHolderField* field(const QString& name);

    // 0 until the row is stored.
    qint64 id() const { return m_id; }
    bool isNew() const { return m_id == 0; }
    QString codeCle() const { return value(QStringLiteral("CodeCle")).toString(); }
    QString nom() const { return value(QStringLiteral("Nom")).toString(); }

    QVariant value(const QString& name) const;
    // Takes the value in the field's kind: a text is cut to the column's
    // width, a blank text or number is empty, a boolean is never empty
    // (an empty boolean column reads as false).
    void setValue(const QString& name, const QVariant& value);

    // The fields that differ from what was read or last stored.
    QStringList changedFields() const;
    bool isModified() const { return !changedFields().isEmpty(); }
    // Gives the fields back the values read or last stored.
    void revert() { m_values = m_stored; }

private:
    friend class RightsHolderStore;
    static QVariant normalized(const RightsHolderField& field, const QVariant& value);
    void markStored() { m_stored = m_values; }

    qint64 m_id = 0;
    QVariantMap m_values;
    QVariantMap m_stored;
};

// Reads and stores the rights holders of the card.
class RightsHolderStore {
public:
    explicit RightsHolderStore(Database& db) : m_db(db) {}

    // An empty holder, to be stored as a new row.
    static RightsHolderRecord blank();
    // The first row holding the key (the oldest of duplicates).
    std::optional<RightsHolderRecord> findByKey(const QString& codeCle);
    std::optional<RightsHolderRecord> findById(qint64 id);

    // Why the record cannot be stored as it stands; empty when it can.
    static QString refusal(const RightsHolderRecord& record);

    // Stores the record: a new one is inserted, with the next "NS" key when
    // it has none (taken inside the transaction that inserts the row, so two
    // workstations never share it); a stored one has its changed fields
    // updated. Gives the French reason when nothing could be stored, empty
    // when it was.
    QString save(RightsHolderRecord& record);

private:
    std::optional<RightsHolderRecord> readOne(const QString& where, const QVariantList& params);
    void insert(RightsHolderRecord& record);
    bool update(RightsHolderRecord& record);

    Database& m_db;
};

// What the card's lists offer besides the holder himself.
namespace rightsholdercard {

// The nationalities by their code2l and country: by priority where the table
// keeps one, then by country.
QList<LookupItem> nationalities(Database& db);

// The holders a group can take in: those of the group's "Hors groupe" list,
// without the holder himself (whose group box may be ticked on the card
// before it is stored).
SqlSelect candidateMembers(const QString& groupKey);

} // namespace rightsholdercard
