/*
 * Reads and changes the history of HRF2 declaration exports kept in hrfexports, and the extoe
 * works that carry an export's number. exports() lists every export in number order. works() gives
 * the works of one export sorted by title, with ties broken by row id. invalidate() clears those
 * works' number and marks the export invalid, so the works can be exported again.
 */
#include "sacem/Hrf2ExportHistory.h"

#include "core/Database.h"
#include "core/NameOrder.h"

#include <QDateTime>
#include <QSqlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

QList<Hrf2ExportHistory::Export> Hrf2ExportHistory::exports()
{
    QList<Export> rows;
    QSqlQuery q = m_db.select(u"SELECT numexport, valide, dateexport, observations FROM hrfexports "
                              u"ORDER BY numexport"_s);
    // Only the date part of dateexport is kept; valide goes through QVariant::toBool.
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toBool(), q.value(2).toDateTime().date(), q.value(3).toString()});
    return rows;
}

bool Hrf2ExportHistory::exists(int numexport)
{
    return m_db.scalar(u"SELECT COUNT(*) FROM hrfexports WHERE numexport = ?"_s, {numexport}).toInt() > 0;
}

QList<Hrf2ExportHistory::SentWork> Hrf2ExportHistory::works(int numexport)
{
    struct Row {
        qint64 id;
        SentWork work;
    };
    QList<Row> rows;
    QSqlQuery q = m_db.select(u"SELECT id, cotage, titre, nomfichier, codecontrat, observations FROM extoe "
                              u"WHERE numexport = ?"_s,
                              {numexport});
    while (q.next())
        rows.append({q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                               q.value(4).toString(), q.value(5).toString()}});
    // The sort is done here rather than in SQL so that titles follow nameorder::less. The id
    // tiebreak keeps equal titles in row order, so the order is the same every time.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.work.titre != b.work.titre)
            return nameorder::less(a.work.titre, b.work.titre);
        return a.id < b.id;
    });
    QList<SentWork> works;
    works.reserve(rows.size());
    for (Row& r : rows)
        works.append(std::move(r.work));
    return works;
}

QString Hrf2ExportHistory::invalidateQuestion(int numexport)
{
    return u"Toutes les oeuvres de l'export"_s + QString::number(numexport) + u" deviendront réexportables"_s;
}

int Hrf2ExportHistory::invalidate(int numexport)
{
    // The commit comes only after both updates, so the works' numbers and the export's validity
    // are committed together. The count returned is the one given by the first UPDATE.
    Transaction transaction(m_db);
    const int works = m_db.exec(u"UPDATE extoe SET numexport = NULL WHERE numexport = ?"_s, {numexport});
    m_db.exec(u"UPDATE hrfexports SET valide = FALSE WHERE numexport = ?"_s, {numexport});
    transaction.commit();
    return works;
}
