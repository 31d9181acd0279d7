/*
 * Wraps a window's SELECT as the derived table "g" and builds from it the count, page, aggregate,
 * sample and position statements of a lazy grid. Filters and order are checked and stored first;
 * every later statement then rebuilds its text from them. Parameters are collected in the same
 * order as their placeholders: the base ones, then the filter values, then the statement's own
 * values.
 */
#include "core/grid/GridQuery.h"

#include "core/SqlDialect.h"

#include <QRegularExpression>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// "!" escapes the jokers of LIKE, so that a typed "%" or "_" is looked for as itself.
QString likeContains(const QString& text)
{
    // For example, "50%_off" becomes "%50!%!_off%", which matches any cell containing that text
    // literally.
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == u'!' || c == u'%' || c == u'_')
            escaped += u'!';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

} // namespace

GridQuery::GridQuery(const SqlDialect& dialect, QString baseSelect, QVariantList baseParams)
    : m_dialect(dialect), m_base(std::move(baseSelect)), m_baseParams(std::move(baseParams))
{
}

QString GridQuery::checkedField(const QString& name)
{
    // A letter or underscore followed by letters, digits or underscores; anything else, including
    // quotes, spaces or dots, throws. The pattern is compiled only once.
    static const QRegularExpression plainName(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    if (!plainName.match(name).hasMatch())
        throw std::invalid_argument("grid column name is not a plain SQL name: " + name.toStdString());
    return name;
}

QString GridQuery::column(const QString& field)
{
    return u"g."_s + checkedField(field);
}

void GridQuery::setFilters(const GridFilters& filters)
{
    // Every field is checked before the list is stored, so a bad field throws and the previous
    // filters stay as they were.
    for (const GridFilter& f : filters)
        checkedField(f.field);
    m_filters = filters;
}

void GridQuery::setOrder(const QList<OrderTerm>& order)
{
    for (const OrderTerm& term : order)
        checkedField(term.field);
    m_order = order;
}

GridQuery::Statement GridQuery::fromWhere() const
{
    // The base parameters come first because the base SELECT is the first text holding
    // placeholders.
    Statement s{u" FROM ("_s + m_base + u") AS g"_s, m_baseParams};
    QStringList conditions;
    for (const GridFilter& f : m_filters) {
        const QString col = column(f.field);
        if (f.kind == GridFilter::Kind::Contains) {
            // The cast lets numbers and dates be searched as the text they read.
            conditions << m_dialect.foldedLike(u"CAST("_s + col + u" AS VARCHAR)"_s) + u" ESCAPE '!'"_s;
            s.params << likeContains(f.value.toString());
        } else if (f.value.isNull()) {
            conditions << col + u" IS NULL"_s;
        } else {
            conditions << col + u" = ?"_s;
            s.params << f.value;
        }
    }
    if (!conditions.isEmpty())
        s.sql += u" WHERE "_s + conditions.join(u" AND "_s);
    return s;
}

QString GridQuery::orderBy() const
{
    if (m_order.isEmpty())
        return {};
    QStringList terms;
    // Nulls sort as the smallest values on both engines, so pages follow
    // each other the same way everywhere.
    for (const OrderTerm& term : m_order) {
        const QString direction = term.descending ? u" DESC NULLS LAST"_s : u" ASC NULLS FIRST"_s;
        // A folded term sorts by the folded text first and then by the raw column, so names that
        // fold alike still come in a fixed order.
        if (term.folded)
            terms << u"lirado_fold("_s + column(term.field) + u')' + direction;
        terms << column(term.field) + direction;
    }
    return u" ORDER BY "_s + terms.join(u", "_s);
}

GridQuery::Statement GridQuery::count() const
{
    Statement s = fromWhere();
    s.sql = u"SELECT COUNT(*)"_s + s.sql;
    return s;
}

GridQuery::Statement GridQuery::page(const QStringList& fields, int limit, int offset) const
{
    QStringList columns;
    for (const QString& f : fields)
        columns << column(f);
    Statement s = fromWhere();
    // LIMIT and OFFSET come last in the text, so their values are appended after the filter
    // parameters.
    s.sql = u"SELECT "_s + columns.join(u", "_s) + s.sql + orderBy() + u" LIMIT ? OFFSET ?"_s;
    s.params << limit << offset;
    return s;
}

GridQuery::Statement GridQuery::sample(const QString& field) const
{
    // The filters are left out, so the sample reflects the field's content in the whole base set
    // and uses only the base parameters.
    return {u"SELECT "_s + column(field) + u" FROM ("_s + m_base + u") AS g WHERE "_s + column(field)
                + u" IS NOT NULL LIMIT 1"_s,
            m_baseParams};
}

GridQuery::Statement GridQuery::aggregates(const QStringList& expressions) const
{
    Statement s = fromWhere();
    // The expressions are placed in the text as given, ahead of the filtered FROM clause.
    s.sql = u"SELECT "_s + expressions.join(u", "_s) + s.sql;
    return s;
}

GridQuery::Statement GridQuery::position(const QStringList& keyFields, const QVariantList& keyValues) const
{
    Q_ASSERT(keyFields.size() == keyValues.size());
    QStringList keys;
    QStringList conditions;
    Statement s = fromWhere();
    QVariantList keyParams;
    for (qsizetype i = 0; i < keyFields.size(); ++i) {
        // The key columns get the aliases k0, k1, ... so the outer query can test them on the
        // numbered rows "r".
        const QString alias = u"k"_s + QString::number(i);
        keys << column(keyFields.at(i)) + u" AS "_s + alias;
        if (keyValues.at(i).isNull()) {
            conditions << u"r."_s + alias + u" IS NULL"_s;
        } else {
            conditions << u"r."_s + alias + u" = ?"_s;
            keyParams << keyValues.at(i);
        }
    }
    // The leading space of " ORDER BY ..." is dropped so the clause fits inside OVER(); with no
    // order the window is empty and the numbering follows whatever order the engine reads the rows
    // in.
    const QString over = m_order.isEmpty() ? QString() : orderBy().mid(1);
    s.sql = u"SELECT r.rn FROM (SELECT ROW_NUMBER() OVER ("_s + over + u") AS rn, "_s + keys.join(u", "_s) + s.sql
        + u") AS r WHERE "_s + conditions.join(u" AND "_s);
    // The key conditions come after the whole inner query, so their values follow the base and
    // filter parameters.
    s.params << keyParams;
    return s;
}
