#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Database;
class Prompter;

// The group of works that collects the works an import creates (statement
// imports, the society's catalogue file). The window proposes a default
// name, prefix + today's date; left at that name, the group gets a suffix
// that tells the imports of one day apart ("-" + the distribution number,
// the file's name...) and is created without asking; any other unknown name
// is created only when the user agrees.
namespace importgroup {

struct Choice {
    bool proceed = true;        // false: the user refused to create the group
    std::optional<int> groupId; // none: new works go into no group
    QString name;
};

Choice resolve(Database& db, Prompter& prompter, const QString& name, const QString& defaultName,
               const QString& defaultSuffix);

// prefix + today's date as "dd-MM-yyyy".
QString defaultName(const QString& prefix, const QDate& today);

} // namespace importgroup
