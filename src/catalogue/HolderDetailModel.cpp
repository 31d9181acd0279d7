#include "catalogue/HolderDetailModel.h"

#include "core/Database.h"
#include "core/FrenchFormat.h"
#include "core/Prompter.h"
#include "core/settings/PhysicalRow.h"

using namespace Qt::StringLiterals;

namespace {

SettingsField column(const QString& name, FieldKind kind, int width = 0)
{
    return {name, kind, width, false, QString()};
}

SettingsField amount(const QString& name)
{
    return {name, FieldKind::Real, 0, false, u"### ##0.00"_s};
}

} // namespace

namespace holderdetails {

HolderDetailDefinition payments()
{
    HolderDetailDefinition d;
    d.table = u"Reglements"_s;
    d.key = u"id"_s;
    d.holderField = u"CodeCle"_s;
    d.fields = {column(u"Societe"_s, FieldKind::Integer),
                column(u"DateMvt"_s, FieldKind::Date),
                column(u"Libelle"_s, FieldKind::Text, 60),
                amount(u"MontantBrut"_s),
                amount(u"MontantPaye"_s)};
    d.orderBy = u"DateMvt, id"_s;
    d.firstField = u"Societe"_s;
    d.deletionQuestion = u"Supprimer ce règlement ?"_s;
    d.deletionChoices = Choices::YesCancel;
    return d;
}

HolderDetailDefinition credits()
{
    HolderDetailDefinition d;
    d.table = u"CreditsEx"_s;
    d.key = u"id_creditex"_s;
    d.holderField = u"codecle"_s;
    d.fields = {column(u"Societe"_s, FieldKind::Integer),
                column(u"datecredit"_s, FieldKind::Date),
                column(u"libelle"_s, FieldKind::Text, 60),
                amount(u"montant"_s)};
    d.orderBy = u"datecredit, id_creditex"_s;
    d.firstField = u"Societe"_s;
    d.deletionQuestion = u"Supprimer ce crédit exceptionnel ?"_s;
    d.deletionChoices = Choices::YesCancel;
    return d;
}

HolderDetailDefinition balances()
{
    HolderDetailDefinition d;
    d.table = u"Comptes"_s;
    d.holderField = u"Codecle"_s;
    d.fields = {column(u"Societe"_s, FieldKind::Integer),
                amount(u"Credit"_s),
                amount(u"Acompte"_s),
                amount(u"Frais"_s),
                column(u"LibelleFrais"_s, FieldKind::Text, 40)};
    d.orderBy = u"Societe"_s;
    d.firstField = u"Societe"_s;
    d.deletionQuestion = u"Voulez-vous vraiment supprimer cette fiche crédit ?\r\nCette opération est irréversible"_s;
    d.deletionChoices = Choices::YesNoCancel;
    return d;
}

} // namespace holderdetails

namespace {

// The first value of a statement with a RETURNING clause, read to the end so
// that the embedded engine finishes the statement before anything else runs.
QVariant returningValue(Database& db, const QString& sql, const QVariantList& params)
{
    QSqlQuery query = db.select(sql, params);
    QVariant first;
    bool found = false;
    while (query.next()) {
        if (!found)
            first = query.value(0);
        found = true;
    }
    query.finish();
    return found ? first : QVariant();
}

} // namespace

HolderDetailModel::HolderDetailModel(Database& db, Prompter& prompter, HolderDetailDefinition definition,
                                     QObject* parent)
    : QAbstractTableModel(parent), m_db(db), m_prompter(prompter), m_definition(std::move(definition))
{
    if (!m_definition.key.isEmpty())
        m_keyColumn = fieldColumn(m_definition.key);
}

QString HolderDetailModel::locatorSelect() const
{
    return m_definition.key.isEmpty() ? physicalrow::selectExpression(m_db) : m_definition.key;
}

QString HolderDetailModel::locatorWhere() const
{
    return m_definition.key.isEmpty() ? physicalrow::whereEquals(m_db) : m_definition.key + u" = ?"_s;
}

void HolderDetailModel::setHolderKey(const QString& key)
{
    m_holderKey = key;
    reload();
}

void HolderDetailModel::reload()
{
    beginResetModel();
    m_rows.clear();
    m_pending = -1;
    if (!m_holderKey.isEmpty()) {
        QStringList names;
        for (const SettingsField& f : std::as_const(m_definition.fields))
            names << f.name;
        const QString sql = u"SELECT "_s + locatorSelect() + u", "_s + names.join(u", "_s) + u" FROM "_s
            + m_definition.table + u" WHERE "_s + m_definition.holderField + u" = ? ORDER BY "_s
            + m_definition.orderBy;
        try {
            QSqlQuery query = m_db.select(sql, {m_holderKey});
            while (query.next()) {
                Row row;
                row.locator = query.value(0);
                for (int i = 0; i < m_definition.fields.size(); ++i)
                    row.values << fieldtext::normalize(m_definition.fields.at(i).kind, query.value(i + 1));
                row.stored = row.values;
                m_rows << row;
            }
        } catch (const DatabaseError& e) {
            m_rows.clear();
            m_prompter.error(e.message());
        }
    }
    endResetModel();
}

int HolderDetailModel::fieldColumn(const QString& field) const
{
    for (int i = 0; i < m_definition.fields.size(); ++i) {
        if (m_definition.fields.at(i).name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant HolderDetailModel::value(int row, const QString& field) const
{
    const int column = fieldColumn(field);
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    return m_rows.at(row).values.at(column);
}

bool HolderDetailModel::setValue(int row, const QString& field, const QVariant& value)
{
    return setData(index(row, fieldColumn(field)), value, Qt::EditRole);
}

void HolderDetailModel::setLookup(const QString& field, QList<LookupItem> items)
{
    const int column = fieldColumn(field);
    if (column < 0)
        return;
    for (LookupItem& item : items)
        item.key = fieldtext::normalize(m_definition.fields.at(column).kind, item.key);
    m_lookups.insert(column, std::move(items));
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, column), index(int(m_rows.size()) - 1, column));
}

const QList<LookupItem>* HolderDetailModel::lookup(int column) const
{
    const auto it = m_lookups.constFind(column);
    return it == m_lookups.constEnd() ? nullptr : &it.value();
}

bool HolderDetailModel::post()
{
    if (m_pending < 0)
        return true;
    Row& row = m_rows[m_pending];
    if (!(row.state == State::Inserted ? insertRow(row) : updateRow(row)))
        return false;
    row.stored = row.values;
    row.state = State::Clean;
    const int posted = m_pending;
    m_pending = -1;
    Q_EMIT dataChanged(index(posted, 0), index(posted, columnCount() - 1));
    return true;
}

void HolderDetailModel::cancel()
{
    if (m_pending < 0)
        return;
    const int row = m_pending;
    m_pending = -1;
    if (m_rows.at(row).state == State::Inserted) {
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
        return;
    }
    m_rows[row].values = m_rows.at(row).stored;
    m_rows[row].state = State::Clean;
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

bool HolderDetailModel::leaveRow(int row)
{
    if (row < 0 || row != m_pending)
        return true;
    return post();
}

int HolderDetailModel::appendRow()
{
    if (m_holderKey.isEmpty() || !post())
        return -1;
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    Row added;
    for (qsizetype i = 0; i < m_definition.fields.size(); ++i)
        added.values << QVariant();
    added.stored = added.values;
    added.state = State::Inserted;
    m_rows << added;
    m_pending = row;
    endInsertRows();
    return row;
}

bool HolderDetailModel::deleteRowAsked(int row)
{
    if (m_rows.isEmpty() || row < 0 || row >= m_rows.size())
        return false;
    const Answer safe = m_definition.deletionChoices == Choices::YesNoCancel ? Answer::No : Answer::Cancel;
    if (m_prompter.ask(m_definition.deletionQuestion, m_definition.deletionChoices, safe) != Answer::Yes)
        return false;
    if (row == m_pending) {
        const bool neverStored = m_rows.at(row).state == State::Inserted;
        cancel();
        if (neverStored)
            return true;
    } else if (!post()) {
        return false;
    }
    try {
        m_db.exec(u"DELETE FROM "_s + m_definition.table + u" WHERE "_s + locatorWhere(), {m_rows.at(row).locator});
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    reload();
    return true;
}

bool HolderDetailModel::insertRow(Row& row)
{
    QStringList names{m_definition.holderField};
    QStringList marks{u"?"_s};
    QVariantList params{m_holderKey};
    for (int i = 0; i < m_definition.fields.size(); ++i) {
        if (i == m_keyColumn)
            continue;
        names << m_definition.fields.at(i).name;
        marks << u"?"_s;
        params << row.values.at(i);
    }
    const QString sql = u"INSERT INTO "_s + m_definition.table + u" ("_s + names.join(u", "_s) + u") VALUES ("_s
        + marks.join(u", "_s) + u") RETURNING "_s + locatorSelect();
    try {
        row.locator = returningValue(m_db, sql, params);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    if (m_keyColumn >= 0)
        row.values[m_keyColumn] = fieldtext::normalize(FieldKind::Integer, row.locator);
    return true;
}

bool HolderDetailModel::updateRow(Row& row)
{
    QStringList assignments;
    QVariantList params;
    for (int i = 0; i < m_definition.fields.size(); ++i) {
        if (i == m_keyColumn || fieldtext::sameValue(row.values.at(i), row.stored.at(i)))
            continue;
        assignments << m_definition.fields.at(i).name + u" = ?"_s;
        params << row.values.at(i);
    }
    if (assignments.isEmpty())
        return true;
    params << row.locator;
    const QString sql = u"UPDATE "_s + m_definition.table + u" SET "_s + assignments.join(u", "_s) + u" WHERE "_s
        + locatorWhere() + u" RETURNING "_s + locatorSelect();
    try {
        const QVariant locator = returningValue(m_db, sql, params);
        if (!locator.isValid()) {
            m_prompter.error(u"Cette ligne n'existe plus dans la table "_s + m_definition.table
                             + u" : un autre poste l'a supprimée ou modifiée."_s);
            return false;
        }
        row.locator = locator;
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    return true;
}

bool HolderDetailModel::storeValue(int row, int column, const QVariant& value)
{
    if (fieldtext::sameValue(m_rows.at(row).values.at(column), value))
        return true;
    if (m_pending != row) {
        if (!post())
            return false;
        if (m_rows.at(row).state == State::Clean)
            m_rows[row].state = State::Modified;
        m_pending = row;
    }
    m_rows[row].values[column] = value;
    const QModelIndex changed = index(row, column);
    Q_EMIT dataChanged(changed, changed);
    return true;
}

int HolderDetailModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HolderDetailModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_definition.fields.size());
}

QString HolderDetailModel::displayText(int column, const QVariant& value) const
{
    if (value.isNull())
        return {};
    if (const QList<LookupItem>* items = lookup(column)) {
        for (const LookupItem& item : *items) {
            if (item.key == value)
                return item.label;
        }
        return value.toString();
    }
    const SettingsField& field = m_definition.fields.at(column);
    switch (field.kind) {
    case FieldKind::Real:
        return field.displayPattern.isEmpty() ? fieldtext::editNumber(value.toDouble())
                                              : frenchformat::number(value.toDouble(), field.displayPattern);
    case FieldKind::Date:
        return frenchformat::date(value.toDate());
    case FieldKind::Boolean:
        return {};
    case FieldKind::Text:
    case FieldKind::Integer:
        break;
    }
    return value.toString();
}

QVariant HolderDetailModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_definition.fields.size())
        return {};
    const SettingsField& field = m_definition.fields.at(index.column());
    const QVariant& value = m_rows.at(index.row()).values.at(index.column());
    const bool isLookup = lookup(index.column()) != nullptr;
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.column(), value);
    case Qt::EditRole:
        if (isLookup || field.kind == FieldKind::Boolean)
            return value;
        return fieldtext::editText(field.kind, value);
    case Qt::UserRole:
        return value;
    case Qt::TextAlignmentRole:
        if (!isLookup && (field.kind == FieldKind::Integer || field.kind == FieldKind::Real))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

bool HolderDetailModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size()
        || index.column() >= m_definition.fields.size())
        return false;
    const SettingsField& field = m_definition.fields.at(index.column());
    if (field.readOnly)
        return false;
    if (lookup(index.column()) || value.metaType() != QMetaType::fromType<QString>())
        return storeValue(index.row(), index.column(), fieldtext::normalize(field.kind, value));
    const ParsedField parsed = fieldtext::parse(field.kind, value.toString(), field.width);
    if (!parsed.ok) {
        m_prompter.error(u"« "_s + value.toString() + u" » n'est pas une valeur correcte pour ce champ."_s);
        return false;
    }
    return storeValue(index.row(), index.column(), parsed.value);
}

Qt::ItemFlags HolderDetailModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() >= m_definition.fields.size())
        return Qt::NoItemFlags;
    const Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return m_definition.fields.at(index.column()).readOnly ? result : result | Qt::ItemIsEditable;
}

QVariant HolderDetailModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_definition.fields.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_headers.value(section, m_definition.fields.at(section).name);
}

bool HolderDetailModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) || section < 0
        || section >= m_definition.fields.size())
        return false;
    m_headers.insert(section, value.toString());
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}
