#include "core/maintenance/KeyChanger.h"

#include "core/Database.h"
#include "core/Prompter.h"

using namespace Qt::StringLiterals;

KeyChanger::KeyChanger(Database& db, Prompter& prompter) : m_db(db), m_prompter(prompter)
{
}

const QStringList& KeyChanger::rightsHolderKeyTables()
{
    static const QStringList tables{u"oad"_s, u"comptes"_s, u"ad"_s};
    return tables;
}

const QStringList& KeyChanger::workCodeTables()
{
    static const QStringList tables{u"oad"_s,           u"autorisations"_s, u"Commercialisations"_s,
                                    u"doeu"_s,          u"foeu"_s,          u"droitsdirects"_s,
                                    u"formats"_s,       u"soused"_s,        u"oeu"_s};
    return tables;
}

KeyChangeOutcome KeyChanger::changeRightsHolderKey(const QString& currentKey, const QString& newKey)
{
    return change({u"SELECT count(*) as cnt FROM ad WHERE codecle=?"_s, u"Ce code clé existe déjà !"_s,
                   rightsHolderKeyTables(), u"codecle"_s},
                  currentKey, newKey);
}

KeyChangeOutcome KeyChanger::changeWorkCode(const QString& currentCode, const QString& newCode)
{
    return change({u"SELECT count(cocv) as cnt FROM oeu WHERE cocv=?"_s, u"Ce code oeuvre existe déjà !"_s,
                   workCodeTables(), u"cocv"_s},
                  currentCode, newCode);
}

KeyChangeOutcome KeyChanger::change(const Change& change, const QString& current, const QString& replacement)
{
    if (current.isEmpty() || replacement.isEmpty()) {
        m_prompter.warn(u"Les deux champs doivent être remplis !"_s);
        return KeyChangeOutcome::MissingField;
    }
    try {
        if (m_db.scalar(change.existsQuery, {replacement}).toLongLong() != 0) {
            m_prompter.warn(change.existsMessage);
            return KeyChangeOutcome::AlreadyExists;
        }
        Transaction transaction(m_db);
        for (const QString& table : change.tables)
            m_db.exec(u"UPDATE "_s + table + u" SET "_s + change.column + u"=? WHERE "_s + change.column + u"=?"_s,
                      {replacement, current});
        transaction.commit();
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return KeyChangeOutcome::Failed;
    }
    m_prompter.inform(u"Remplacement effectué"_s);
    return KeyChangeOutcome::Done;
}
