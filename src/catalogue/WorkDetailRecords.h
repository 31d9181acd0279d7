#pragma once

#include "catalogue/RecordValues.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Database;

// A table of records that belong to a work through its cocv: sub-publishing
// contracts, authorisations, commercial releases, formats.
struct WorkDetailTable {
    QString table;
    QList<RecordField> fields; // without cocv
    QString orderBy;
    QString deletionQuestion;
};

namespace workdetails {
const WorkDetailTable& subPublishing();   // SousEd
const WorkDetailTable& authorisations();  // Autorisations
const WorkDetailTable& releases();        // Commercialisations
const WorkDetailTable& formats();         // Formats
} // namespace workdetails

// One such record. These tables have no key and two rows may hold the same
// values, so a row is known by the engine's own address (see PhysicalRow.h).
class WorkDetailRecord : public RecordValues {
public:
    explicit WorkDetailRecord(const WorkDetailTable& table) : RecordValues(&table.fields) {}

    QVariant locator; // invalid until stored
    bool isNew() const { return !locator.isValid() || locator.isNull(); }
};

class WorkDetailStore {
public:
    WorkDetailStore(Database& db, const WorkDetailTable& table) : m_db(db), m_table(table) {}

    const WorkDetailTable& table() const { return m_table; }
    WorkDetailRecord blank() const { return WorkDetailRecord(m_table); }

    QList<WorkDetailRecord> rowsOf(const QString& cocv);
    std::optional<WorkDetailRecord> load(const QVariant& locator);

    // Stores a new record of the work, or writes the changed fields of a
    // stored one; the record learns its (new) address. False when a stored
    // record is no longer there (another workstation deleted or rewrote it).
    bool save(const QString& cocv, WorkDetailRecord& record);
    void remove(const QVariant& locator);

private:
    Database& m_db;
    const WorkDetailTable& m_table;
};
