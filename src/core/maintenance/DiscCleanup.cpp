#include "core/maintenance/DiscCleanup.h"

#include "core/Database.h"
#include "core/Prompter.h"

using namespace Qt::StringLiterals;

DiscCleanup::DiscCleanup(Database& db, Prompter& prompter)
    : m_db(db)
    , m_prompter(prompter)
{
}

QString DiscCleanup::question()
{
    return u"Cette procédure va supprimer :\r\n"
           u"* les liens vers des oeuvres inexistantes\r\n"
           u"* les disques qui ne sont rattachés à aucune oeuvre\r\n"
           u"Voulez-vous continuer ?"_s;
}

QStringList DiscCleanup::statements()
{
    // A support is known by the pair (prefix, suffix); either part may be
    // empty or null, and the pair is compared part by part so that "AB"+"C1"
    // is never taken for "ABC"+"1". A support that still has a link to an
    // existing work is kept even when it also had links to missing works: the
    // user was told that only supports without any work go.
    return {
        u"DELETE FROM doeu WHERE cocv NOT IN (SELECT o.cocv FROM oeu o)"_s,
        u"DELETE FROM disques WHERE NOT EXISTS (SELECT 1 FROM doeu l"
        u" WHERE COALESCE(l.refprefixe, '') = COALESCE(disques.refprefixe, '')"
        u" AND COALESCE(l.refsuffixe, '') = COALESCE(disques.refsuffixe, ''))"_s,
    };
}

bool DiscCleanup::confirm()
{
    return m_prompter.ask(question(), Choices::YesNo, Answer::No) == Answer::Yes;
}

void DiscCleanup::execute()
{
    // A half-done cleanup would leave supports without links that the user
    // never agreed to lose, or links without their support.
    Transaction transaction(m_db);
    for (const QString& statement : statements())
        m_db.exec(statement);
    transaction.commit();
}

bool DiscCleanup::run()
{
    if (!confirm())
        return false;
    execute();
    return true;
}
