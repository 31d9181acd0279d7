#pragma once

#include "core/settings/FieldText.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// One column of a catalogue table as a form edits it.
struct RecordField {
    QString name; // as the schema spells it
    FieldKind kind = FieldKind::Text;
    int width = 0; // characters of a text column; 0 for a memo
};

// The values of one row of a catalogue table (a work, a share, a
// sub-publishing contract...), with the values read or last stored kept
// aside so that an update writes only what the user changed.
class RecordValues {
public:
    explicit RecordValues(const QList<RecordField>* fields = nullptr) : m_fields(fields) {}

    const QList<RecordField>& fields() const { return *m_fields; }
    const RecordField* field(const QString& name) const;

    QVariant value(const QString& name) const { return m_values.value(name); }
    // Takes the value in the field's kind: a text is cut to the column's
    // width, a blank text or number is empty, a boolean is never empty (an
    // empty boolean column reads as false). Unknown names are ignored.
    void setValue(const QString& name, const QVariant& value);

    // The fields that differ from what was read or last stored.
    QStringList changedFields() const;
    bool isModified() const { return !changedFields().isEmpty(); }
    void revert() { m_values = m_stored; }
    void markStored() { m_stored = m_values; }

    // Reads the fields from a query row whose columns follow fields(),
    // starting at firstColumn; the values read become the stored ones.
    void read(const QSqlQuery& query, int firstColumn = 0);

    // "a, b, c": the fields for a SELECT.
    QString selectList() const;
    // The value to bind for a field: a null of the field's type when empty.
    QVariant bound(const QString& name) const;

    static QVariant normalized(const RecordField& field, const QVariant& value);

private:
    const QList<RecordField>* m_fields;
    QVariantMap m_values;
    QVariantMap m_stored;
};
