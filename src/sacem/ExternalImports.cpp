#include "sacem/ExternalImports.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

SqlSelect ExternalImports::list()
{
    return {u"SELECT i.numimport, i.idmaestro, i.dateimport, t.nom AS expediteur, i.typeimport, i.nomfichier "
            u"FROM extimports i LEFT JOIN tiers t ON t.id = i.idexpediteur ORDER BY i.numimport"_s,
            {}};
}

bool ExternalImports::exists(int numImport)
{
    return m_db.scalar(u"SELECT COUNT(*) FROM extimports WHERE numimport = ?"_s, {numImport}).toInt() > 0;
}

QString ExternalImports::removeQuestion(int numImport)
{
    return u"Effacer l'import N°"_s + QString::number(numImport) +
           u" supprimera aussi :\r\nSes Oeuvres, Ayants Droits, Pourcentages etc ... Continuer ?"_s;
}

ExternalImports::Removed ExternalImports::remove(int numImport)
{
    Removed removed;
    Transaction transaction(m_db);
    // Shares added by hand to a work of the import carry another number: they
    // go with their work all the same.
    removed.shares = m_db.exec(u"DELETE FROM extoad WHERE numimport = ? "
                               u"OR idoe IN (SELECT id FROM extoe WHERE numimport = ?)"_s,
                               {numImport, numImport});
    removed.works = m_db.exec(u"DELETE FROM extoe WHERE numimport = ?"_s, {numImport});
    // A party first loaded by this import may hold shares of works loaded
    // since, or stand for a company: it stays then.
    const QString doomed =
        u"SELECT a.id FROM extad a WHERE a.numimport = ? AND COALESCE(a.\"type\", '') <> 'SOUSED' "
        u"AND NOT EXISTS (SELECT 1 FROM extoad s WHERE s.idad = a.id) "
        u"AND NOT EXISTS (SELECT 1 FROM societes c WHERE c.idextad = a.id)"_s;
    m_db.exec(u"DELETE FROM extmatch WHERE idad IN ("_s + doomed + u')', {numImport});
    removed.parties = m_db.exec(u"DELETE FROM extad WHERE id IN ("_s + doomed + u')', {numImport});
    m_db.exec(u"DELETE FROM extimports WHERE numimport = ?"_s, {numImport});
    transaction.commit();
    return removed;
}
