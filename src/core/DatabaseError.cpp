#include "core/DatabaseError.h"

using namespace Qt::StringLiterals;

namespace {

// PostgreSQL's SQLSTATE codes, by class (two characters) or in full.
QString serverSentence(const QString& code, bool connecting)
{
    if (code == u"40P01"_s)
        return u"Le serveur a arrêté l'opération : elle attendait un autre poste qui l'attendait aussi. "
               "Recommencez-la."_s;
    if (code == u"40001"_s)
        return u"L'opération a croisé celle d'un autre poste ; recommencez-la."_s;
    if (code == u"23505"_s)
        return u"Cette valeur existe déjà : la base de données refuse un doublon."_s;
    if (code.startsWith(u"23"_s))
        return u"La base de données refuse cette valeur : elle ne respecte pas une règle de la table."_s;
    if (code == u"22001"_s)
        return u"Une valeur dépasse la largeur de sa colonne."_s;
    if (code == u"22003"_s)
        return u"Un nombre dépasse ce que sa colonne peut contenir."_s;
    if (code == u"22021"_s || code == u"22P05"_s)
        return u"Un texte contient un caractère que la base de données refuse."_s;
    if (code.startsWith(u"22"_s))
        return u"Une valeur n'a pas la forme que la base de données attend."_s;
    if (code == u"42P01"_s)
        return u"Une table manque dans la base de données."_s;
    if (code == u"42703"_s)
        return u"Une colonne manque dans la base de données."_s;
    if (code.startsWith(u"42"_s))
        return u"La base de données n'a pas compris l'instruction."_s;
    if (code == u"25P02"_s)
        return u"La transaction a été annulée par une erreur précédente."_s;
    if (code.startsWith(u"08"_s) || code.startsWith(u"57"_s) || (code.isEmpty() && connecting))
        return u"La connexion au serveur de base de données a échoué ou a été perdue."_s;
    if (code.startsWith(u"53"_s))
        return u"Le serveur de base de données manque de place ou de mémoire."_s;
    if (code.startsWith(u"55"_s) || code == u"XX000"_s)
        return u"Un autre poste modifiait la même chose au même moment ; recommencez."_s;
    return {};
}

// SQLite's result codes; the extended ones keep the primary one in their low byte.
QString embeddedSentence(const QString& code)
{
    bool numeric = false;
    const int extended = code.toInt(&numeric);
    if (!numeric)
        return {};
    switch (extended & 0xFF) {
    case 5: // BUSY
    case 6: // LOCKED
        return u"La base de données est occupée par un autre programme ; réessayez dans un instant."_s;
    case 19: // CONSTRAINT
        if (extended == 2067 || extended == 1555) // UNIQUE, PRIMARYKEY
            return u"Cette valeur existe déjà : la base de données refuse un doublon."_s;
        return u"La base de données refuse cette valeur : elle ne respecte pas une règle de la table."_s;
    case 8: // READONLY
        return u"La base de données est en lecture seule."_s;
    case 13: // FULL
        return u"Le disque de la base de données est plein."_s;
    case 10: // IOERR
    case 11: // CORRUPT
    case 26: // NOTADB
        return u"Le fichier de la base de données est illisible ou endommagé."_s;
    case 14: // CANTOPEN
        return u"Le fichier de la base de données ne peut pas être ouvert."_s;
    default:
        return {};
    }
}

} // namespace

DatabaseError::DatabaseError(const QString& text, const QString& sql)
    : std::runtime_error(text.toStdString()), m_engineText(text), m_sql(sql)
{
}

DatabaseError DatabaseError::fromEngine(const QString& engineText, const QString& sql, const QString& nativeCode)
{
    DatabaseError error(engineText, sql);
    error.m_nativeCode = nativeCode;
    error.m_fromEngine = true;
    return error;
}

QString DatabaseError::summary() const
{
    if (!m_fromEngine)
        return m_engineText;
    // SQLSTATE codes have five characters; SQLite's numbers have four at most.
    QString sentence = m_nativeCode.size() == 5 ? serverSentence(m_nativeCode, m_sql.isEmpty())
                                                : embeddedSentence(m_nativeCode);
    if (sentence.isEmpty() && m_sql.isEmpty())
        sentence = u"La base de données n'a pas pu être ouverte."_s;
    if (sentence.isEmpty())
        sentence = u"La base de données a refusé l'opération."_s;
    return sentence;
}

QString DatabaseError::message() const
{
    QString text = summary();
    if (m_fromEngine && !m_engineText.isEmpty())
        text += u'\n' + m_engineText;
    if (!m_sql.isEmpty())
        text += u"\n\n"_s + m_sql;
    return text;
}
