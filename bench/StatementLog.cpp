#include "StatementLog.h"

#include "BenchSupport.h"
#include "core/Database.h"
#include "core/SqlRow.h"

#include <QElapsedTimer>

#include <vector>

namespace {

struct Entry {
    StatementRecorder::Call call = StatementRecorder::Call::Exec;
    qint32 sql = -1; // index in the texts read so far; -1: none
    QVariantList params;
    QString table;
    QString idColumn;
};

// Calls read ahead of their timed run.
constexpr int kChunk = 2000;

// The values of a call the import bound where they lie, bound the same way.
SqlValues boundValues(const QVariantList& params)
{
    SqlValues values;
    for (const QVariant& value : params) {
        switch (value.typeId()) {
        case QMetaType::QString:
            values << *static_cast<const QString*>(value.constData());
            break;
        case QMetaType::Bool:
            values << value.toBool();
            break;
        case QMetaType::Int:
            values << value.toInt();
            break;
        case QMetaType::LongLong:
            values << value.toLongLong();
            break;
        case QMetaType::Double:
            values << value.toDouble();
            break;
        default:
            values.null();
        }
    }
    return values;
}

void run(Database& db, const Entry& entry, const QString& sql)
{
    using Call = StatementRecorder::Call;
    switch (entry.call) {
    case Call::Exec:
        db.exec(sql, entry.params);
        break;
    case Call::Select: {
        QSqlQuery query = db.select(sql, entry.params);
        while (query.next()) {
        }
        break;
    }
    case Call::ForEachRow:
        db.forEachRow(sql, entry.params, [](const SqlRow&) {});
        break;
    case Call::Scalar:
        db.scalar(sql, entry.params);
        break;
    case Call::FirstRow:
        db.firstRow(sql, entry.params);
        break;
    case Call::InsertReturningId:
        db.insertReturningId(sql, entry.params, entry.table, entry.idColumn);
        break;
    case Call::ExecWith:
        db.execWith(sql, boundValues(entry.params));
        break;
    case Call::FirstRowWith:
        db.firstRowWith(sql, boundValues(entry.params));
        break;
    case Call::InsertReturningIdWith:
        db.insertReturningIdWith(sql, boundValues(entry.params), entry.table, entry.idColumn);
        break;
    case Call::Repeated:
        db.execRepeated(sql);
        break;
    case Call::Begin:
        db.begin();
        break;
    case Call::Commit:
        db.commit();
        break;
    case Call::Rollback:
        db.rollback();
        break;
    }
}

} // namespace

StatementLog::StatementLog(const QString& path) : file_(path)
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("Journal des instructions impossible à écrire : %s", qPrintable(path));
    out_.setDevice(&file_);
}

void StatementLog::record(const Recorded& call)
{
    out_ << quint8(call.call);
    if (call.sql.isEmpty()) {
        out_ << qint32(-1);
    } else if (const auto known = sqlIds_.constFind(call.sql); known != sqlIds_.constEnd()) {
        out_ << *known;
    } else {
        const qint32 id = qint32(sqlIds_.size());
        sqlIds_.insert(call.sql, id);
        // A new text is written where it first appears.
        out_ << id << call.sql;
    }
    out_ << call.params;
    if (call.call == Call::InsertReturningId || call.call == Call::InsertReturningIdWith)
        out_ << call.table << call.idColumn;
}

void StatementLog::close()
{
    out_.setDevice(nullptr);
    file_.close();
}

StatementLog::Replayed StatementLog::replay(const QString& path, Database& target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Journal des instructions impossible à lire : %s", qPrintable(path));
    QDataStream in(&file);
    // The same text object for every run of a statement, as the operation
    // itself passes it: the engine's prepared statements are found by it.
    std::vector<QString> texts;
    std::vector<Entry> chunk;
    chunk.reserve(kChunk);
    Replayed result;
    QElapsedTimer timer;
    while (!in.atEnd()) {
        chunk.clear();
        while (!in.atEnd() && chunk.size() < size_t(kChunk)) {
            Entry entry;
            quint8 call = 0;
            in >> call >> entry.sql;
            entry.call = Call(call);
            if (entry.sql >= qint32(texts.size())) {
                QString sql;
                in >> sql;
                texts.push_back(sql);
            }
            in >> entry.params;
            if (entry.call == Call::InsertReturningId || entry.call == Call::InsertReturningIdWith)
                in >> entry.table >> entry.idColumn;
            chunk.push_back(std::move(entry));
        }
        const double processorStart = bench::processorSeconds();
        timer.start();
        for (const Entry& entry : chunk) {
            try {
                run(target, entry, entry.sql >= 0 ? texts[size_t(entry.sql)] : QString());
            } catch (const DatabaseError&) {
                ++result.failures;
            }
        }
        result.seconds += double(timer.nsecsElapsed()) / 1e9;
        result.processor += bench::processorSeconds() - processorStart;
        result.calls += qint64(chunk.size());
    }
    return result;
}
