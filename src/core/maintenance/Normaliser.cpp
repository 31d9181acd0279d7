#include "core/maintenance/Normaliser.h"

#include "core/Database.h"
#include "core/Progress.h"

using namespace Qt::StringLiterals;

namespace {

QString zeroWhereNull(const QString& table, const QString& field)
{
    return u"update "_s + table + u" set "_s + field + u"=0 where "_s + field + u" is null"_s;
}

QStringList makeStatements()
{
    QStringList list;
    for (const QString& field :
         {u"qpdep"_s, u"qpdrm"_s, u"qpphono"_s, u"qpdivers"_s, u"qpetranger"_s, u"qpPartitions"_s, u"qprecueils"_s,
          u"qplicences"_s, u"qpetdep"_s, u"qpetdrm"_s, u"qpetphono"_s, u"qpetdivers"_s, u"qpetPartitions"_s,
          u"qpetrecueils"_s, u"qpetlicences"_s})
        list << zeroWhereNull(u"oad"_s, field);
    list << zeroWhereNull(u"droitsdirects"_s, u"quantite"_s);
    for (int other = 1; other <= 5; ++other)
        list << zeroWhereNull(u"oad"_s, u"qpautre"_s + QString::number(other));
    return list;
}

} // namespace

Normaliser::Normaliser(Database& db, Progress& progress) : m_db(db), m_progress(progress)
{
}

const QStringList& Normaliser::statements()
{
    static const QStringList list = makeStatements();
    return list;
}

qint64 Normaliser::run()
{
    const QStringList& list = statements();
    qint64 changed = 0;
    m_progress.setProgress(0, list.size());
    for (qsizetype done = 0; done < list.size(); ++done) {
        m_progress.setStep(list.at(done));
        changed += m_db.exec(list.at(done));
        m_progress.setProgress(done + 1, list.size());
        m_progress.keepAlive();
    }
    return changed;
}
