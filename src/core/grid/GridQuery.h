#pragma once

#include "core/grid/GridFilter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class SqlDialect;

// The statements a lazy grid runs around one SELECT given by its window: the
// SELECT becomes a derived table "g", filters become a WHERE with bound
// values, the order an ORDER BY on the query's own column names. Only names
// checked by checkedField() ever reach the SQL text.
class GridQuery {
public:
    struct Statement {
        QString sql;
        QVariantList params;
    };
    struct OrderTerm {
        QString field;
        bool descending = false;
        // Texts sort as a French reader expects: "Éric" between "Anne" and
        // "Zoé", whatever the case, and the same on both engines.
        bool folded = false;
    };

    GridQuery(const SqlDialect& dialect, QString baseSelect, QVariantList baseParams);

    // Throws std::invalid_argument unless name is a plain column name.
    static QString checkedField(const QString& name);

    void setFilters(const GridFilters& filters);
    void setOrder(const QList<OrderTerm>& order);
    const GridFilters& filters() const { return m_filters; }

    Statement count() const;
    // Rows [offset, offset + limit) of the filtered, ordered set.
    Statement page(const QStringList& fields, int limit, int offset) const;
    // One row with each aggregate ("SUM(g.montant)") over the filtered set.
    Statement aggregates(const QStringList& expressions) const;
    // The 1-based position, in the current order, of the row whose key fields
    // hold keyValues (no row when it is filtered out or gone).
    Statement position(const QStringList& keyFields, const QVariantList& keyValues) const;

    // The first non-null value of a field, to tell what the field holds.
    Statement sample(const QString& field) const;

    // The derived table's column as SQL ("g.montant").
    static QString column(const QString& field);

private:
    // " FROM (base) AS g WHERE ..." and its parameters after the base ones.
    Statement fromWhere() const;
    QString orderBy() const;

    const SqlDialect& m_dialect;
    QString m_base;
    QVariantList m_baseParams;
    GridFilters m_filters;
    QList<OrderTerm> m_order;
};
