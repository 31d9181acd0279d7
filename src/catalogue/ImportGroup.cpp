#include "catalogue/ImportGroup.h"

#include "catalogue/WorkGroups.h"
#include "core/Database.h"
#include "core/Prompter.h"

using namespace Qt::StringLiterals;

namespace importgroup {

namespace {

std::optional<int> find(Database& db, const QString& groupName)
{
    const QVariant id = db.scalar(u"SELECT MIN(id) FROM Groupes WHERE nom = ?"_s, {groupName});
    if (id.isNull() || !id.isValid())
        return std::nullopt;
    return id.toInt();
}

} // namespace

Choice resolve(Database& db, Prompter& prompter, const QString& name, const QString& defaultName,
               const QString& defaultSuffix)
{
    Choice choice;
    if (name.isEmpty())
        return choice;
    choice.name = name;
    if (const auto id = find(db, name)) {
        choice.groupId = id;
        return choice;
    }
    if (name == defaultName) {
        choice.name = name + defaultSuffix;
        // Resuming an interrupted import finds the group its first run made.
        if (const auto id = find(db, choice.name))
            choice.groupId = id;
        else
            choice.groupId = workgroups::create(db, choice.name);
        return choice;
    }
    if (prompter.ask(u"Le groupe "_s + name + u" n'existe pas, voulez vous le créer ?"_s, Choices::YesNo, Answer::No)
        != Answer::Yes) {
        choice.proceed = false;
        choice.name.clear();
        return choice;
    }
    choice.groupId = workgroups::create(db, name);
    return choice;
}

QString defaultName(const QString& prefix, const QDate& today)
{
    return prefix + today.toString(u"dd-MM-yyyy"_s);
}

} // namespace importgroup
