#include "catalogue/RecordValues.h"

using namespace Qt::StringLiterals;

const RecordField* RecordValues::field(const QString& name) const
{
    for (const RecordField& f : *m_fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

QVariant RecordValues::normalized(const RecordField& field, const QVariant& value)
{
    if (field.kind == FieldKind::Boolean)
        return value.isValid() && !value.isNull() && value.toBool();
    if (field.kind == FieldKind::Text) {
        if (!value.isValid() || value.isNull())
            return {};
        // The column holds that many characters; the engine would refuse more.
        QString text = value.toString();
        if (field.width > 0)
            text = text.left(field.width);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    if (value.metaType() == QMetaType::fromType<QString>() && value.toString().trimmed().isEmpty())
        return {};
    return fieldtext::normalize(field.kind, value);
}

void RecordValues::setValue(const QString& name, const QVariant& value)
{
    if (const RecordField* f = field(name))
        m_values.insert(f->name, normalized(*f, value));
}

QStringList RecordValues::changedFields() const
{
    QStringList changed;
    for (const RecordField& f : *m_fields) {
        if (!fieldtext::sameValue(m_values.value(f.name), m_stored.value(f.name)))
            changed << f.name;
    }
    return changed;
}

void RecordValues::read(const QSqlQuery& query, int firstColumn)
{
    m_values.clear();
    for (int i = 0; i < m_fields->size(); ++i) {
        const RecordField& f = m_fields->at(i);
        m_values.insert(f.name, normalized(f, query.value(firstColumn + i)));
    }
    m_stored = m_values;
}

QString RecordValues::selectList() const
{
    QStringList names;
    for (const RecordField& f : *m_fields)
        names << f.name;
    return names.join(u", "_s);
}

QVariant RecordValues::bound(const QString& name) const
{
    const RecordField* f = field(name);
    const QVariant v = m_values.value(f ? f->name : name);
    if (!v.isNull() || !f)
        return v;
    switch (f->kind) {
    case FieldKind::Text:
        return QVariant(QMetaType::fromType<QString>());
    case FieldKind::Integer:
        return QVariant(QMetaType::fromType<qlonglong>());
    case FieldKind::Real:
        return QVariant(QMetaType::fromType<double>());
    case FieldKind::Boolean:
        return false;
    case FieldKind::Date:
        return QVariant(QMetaType::fromType<QDate>());
    }
    return v;
}
