#include "core/settings/CompanyImportCode.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/settings/PhysicalRow.h"

using namespace Qt::StringLiterals;

CompanyImportCode::CompanyImportCode(Database& db, Prompter& prompter) : m_db(db), m_prompter(prompter) {}

CompanyImportCode::Outcome CompanyImportCode::assign(const QVariant& codecae, const QVariant& nom)
{
    const QString cae = codecae.toString();
    if (cae.trimmed().isEmpty()) {
        m_prompter.inform(u"Donnez d'abord un code Cae à cette société"_s);
        return Outcome::MissingCae;
    }
    // NomCess holds 40 characters; a company name holds 30.
    const QString name = nom.toString().left(40);
    try {
        const bool known = m_db.scalar(u"SELECT COUNT(*) FROM ExtCG WHERE CodeCess = ?"_s, {cae}).toLongLong() > 0;
        if (!known) {
            m_db.exec(u"INSERT INTO ExtCG (CodeCess, NomCess) VALUES (?, ?)"_s, {cae, name});
            return Outcome::Added;
        }
        if (m_prompter.ask(u"Cette société a déjà un numéro d'import\r\nModifier son code ?\r\n"
                           u"Cette opération est dangereuse et irréversible"_s,
                           Choices::YesNo, Answer::No)
            != Answer::Yes)
            return Outcome::Kept;
        // Several contracts may name the company as assignee: only the first
        // one found is the company's import row.
        const QString address = physicalrow::column(m_db);
        m_db.exec(u"UPDATE ExtCG SET CodeCess = ?, NomCess = ? WHERE "_s + address + u" = (SELECT "_s + address
                      + u" FROM ExtCG WHERE CodeCess = ? LIMIT 1)"_s,
                  {cae, name, cae});
        return Outcome::Rewritten;
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return Outcome::Failed;
    }
}
