#include "catalogue/LostWorks.h"

#include "core/Database.h"
#include "core/Progress.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

QString linesOf(const QString& table)
{
    // NOT EXISTS, not NOT IN: one work stored without a code would make
    // NOT IN unknown for every line.
    return u"SELECT x.cocv, x.titreoeuvre AS titre FROM "_s + table
        + u" x WHERE x.numrepart BETWEEN ? AND ? AND TRIM(COALESCE(x.cocv, '')) <> '' "
          u"AND NOT EXISTS (SELECT 1 FROM oeu o WHERE o.cocv = x.cocv)"_s;
}

} // namespace

QString LostWorks::createQuestion(qsizetype count)
{
    return u"Créer les "_s + QString::number(count) + u" oeuvres perdues dans le catalogue ?"_s;
}

QString LostWorks::findSql()
{
    // UNION keeps each (code, title) pair once.
    return u"SELECT l.cocv, l.titre FROM ("_s + linesOf(u"repartphono"_s) + u" UNION "_s
        + linesOf(u"repartdg"_s)
        + u") l ORDER BY CASE WHEN l.titre IS NULL THEN 1 ELSE 0 END, l.titre, l.cocv"_s;
}

QList<LostWorks::Candidate> LostWorks::find(int firstRepart, int lastRepart)
{
    QList<Candidate> candidates;
    QSqlQuery q = m_db.select(findSql(), {firstRepart, lastRepart, firstRepart, lastRepart});
    while (q.next())
        candidates << Candidate{q.value(0).toString(), q.value(1).toString()};
    return candidates;
}

int LostWorks::create(int firstRepart, int lastRepart, Progress& progress)
{
    Transaction transaction(m_db);
    const QList<Candidate> candidates = find(firstRepart, lastRepart);
    QSet<QString> created;
    qint64 done = 0;
    for (const Candidate& candidate : candidates) {
        progress.setProgress(++done, candidates.size());
        progress.keepAlive();
        if (created.contains(candidate.cocv))
            continue;
        m_db.exec(u"INSERT INTO oeu (cocv, titresacem, titrelong) VALUES (?, ?, ?)"_s,
                  {candidate.cocv, candidate.titre, candidate.titre});
        created.insert(candidate.cocv);
    }
    transaction.commit();
    return int(created.size());
}
