#include "core/schema/NewDatabase.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/schema/BaseTables.h"
#include "core/schema/SchemaUpgrade.h"
#include "core/schema/StarterHeadings.h"

using namespace Qt::StringLiterals;

namespace {

// The upgrade reports refusals through a prompter; here they must abort the
// creation instead, so they are turned back into an exception.
class RethrowingPrompter final : public Prompter {
public:
    void inform(const QString&) override {}
    void warn(const QString&) override {}
    void error(const QString& text) override { throw DatabaseError(text, QString()); }
    Answer ask(const QString&, Choices, Answer defaultAnswer) override { return defaultAnswer; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

} // namespace

NewDatabase::NewDatabase(Database& db, Progress& progress) : m_db(db), m_progress(progress)
{
}

void NewDatabase::create()
{
    if (m_db.dialect().tableExists(m_db, u"AD"_s))
        throw DatabaseError(u"Cette base de données contient déjà un catalogue : elle n'a pas été modifiée."_s,
                            QString());

    Transaction transaction(m_db);
    for (const TableDefinition& table : baseTables()) {
        m_progress.setStep(u"Création de "_s + table.name);
        m_db.execSchema(table.createStatement);
        for (const IndexDefinition& index : table.indexes)
            m_db.execSchema(u"CREATE "_s + (index.unique ? u"UNIQUE "_s : QString()) + u"INDEX "_s + index.name
                            + u" ON "_s + table.name + u'(' + index.fields + u')');
    }

    RethrowingPrompter prompter;
    SchemaUpgrade(m_db, m_progress, prompter).run();

    m_db.exec(u"INSERT INTO Config (DecPeriodeReelle) VALUES (?)"_s, {false});
    insertStarterHeadings(m_db);
    transaction.commit();
}
