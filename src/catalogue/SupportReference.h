#pragma once

#include <QString>
#include <QVariantList>

// The SACEM reference of a support: a prefix and a suffix, either of which an
// import may have left empty or NULL. Every table that names a support (Disques,
// DOEU, RepartPhono) is matched through here so that an empty part finds the
// rows whose part is NULL or blank.
struct SupportReference {
    QString prefix;
    QString suffix;

    QString joined() const { return prefix + suffix; }

    // "prefix matches AND suffix matches" on the columns of the alias, values
    // appended to params. Written as plain comparisons when a part is given so
    // that the engines can use the (RefPrefixe, RefSuffixe) indexes.
    QString condition(const QString& alias, QVariantList& params) const;
};

namespace supportsql {

// Joins two tables on the reference, NULL and blank being the same.
QString sameReference(const QString& left, const QString& right);
// The reference of a row, NULL parts read as empty.
QString joinedReference(const QString& alias);

} // namespace supportsql
