#pragma once

#include "core/MultiRowInsert.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class Database;

// The rights holders (AD) as a return finds them: by CAE number and name,
// else by name alone; a party that matches none becomes a new holder keyed
// "HR" + six digits. The holders are read once, so that a large return does
// not search AD for each of its parties, and the new ones are added together
// by writeNewHolders().
namespace hrf2 {

class HolderDirectory {
public:
    explicit HolderDirectory(Database& db);

    // The key of the holder the party names, a new holder when none matches.
    QString keyFor(const QString& name, const QString& cae);
    // Adds to AD the holders keyFor() made since the last call.
    void writeNewHolders();

    // How names are compared: a return can only carry a name cleaned, cut
    // to 30 characters and trimmed; case does not count.
    static QString comparableName(const QString& name);
    // CAE numbers are compared without their leading zeros.
    static QString comparableCae(const QString& cae);

private:
    struct Known {
        QString key;
        QString cae;
    };

    QString nextKey();

    Database& db_;
    // Holders by comparable name, lowest id first.
    QHash<QString, QList<Known>> byName_;
    QSet<QString> keys_;
    int lastHrNumber_ = 0;
    MultiRowInsert newHolders_;
};

} // namespace hrf2
