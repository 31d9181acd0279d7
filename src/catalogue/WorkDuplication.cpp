#include "catalogue/WorkDuplication.h"

#include "catalogue/CodeAllocator.h"
#include "core/Database.h"
#include "core/Progress.h"

#include <QHash>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

struct CopyStep {
    QString table;
    QString message;
    QString autoNumbered; // the column the database numbers, if any
};

const QList<CopyStep>& copySteps()
{
    static const QList<CopyStep> steps = {
        {u"oeu"_s, u"Copie de l'oeuvre"_s, QString()},
        {u"oad"_s, u"Duplication des ayants droit"_s, u"id_oad"_s},
        {u"autorisations"_s, u"Duplication des autorisations"_s, QString()},
        {u"commercialisations"_s, u"Duplication des commercialisations"_s, QString()},
        {u"formats"_s, u"Duplication des formats"_s, QString()},
        {u"soused"_s, u"Duplication des sous-éditions"_s, QString()},
    };
    return steps;
}

} // namespace

std::optional<QString> WorkDuplication::sourceTitle(const QString& sourceCocv)
{
    QSqlQuery q = m_db.select(u"SELECT titrelong FROM oeu WHERE cocv = ?"_s, {sourceCocv});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QString WorkDuplication::duplicate(const QString& sourceCocv, const QString& newCocv, const QString& newTitle)
{
    Transaction transaction(m_db);
    QString code = newCocv;
    if (code.isEmpty()) {
        code = CodeAllocator(m_db).nextDuplicateWorkCode();
    } else {
        // The allocator's lock: a work created meanwhile on another
        // workstation cannot take the typed code between the check and the copy.
        m_db.dialect().lockUntilCommit(m_db, u"lirado-codes-OEU"_s);
        if (m_db.scalar(u"SELECT COUNT(*) FROM oeu WHERE cocv = ?"_s, {code}).toInt() > 0)
            throw Refused("Ce code oeuvre existe déjà !");
    }
    // Deleted on another workstation since the dialog opened.
    if (!sourceTitle(sourceCocv))
        throw Refused("Cocv non trouvé");
    for (const CopyStep& step : copySteps()) {
        m_progress.setStep(step.message);
        m_progress.keepAlive();
        copyRows(step.table, sourceCocv, code, newTitle);
    }
    transaction.commit();
    return code;
}

void WorkDuplication::copyRows(const QString& table, const QString& sourceCocv, const QString& newCocv,
                               const QString& newTitle)
{
    QString autoNumbered;
    for (const CopyStep& step : copySteps())
        if (step.table == table)
            autoNumbered = step.autoNumbered;

    // Read everything first: the inserts run on the same connection.
    QList<QSqlRecord> rows;
    QSqlQuery q = m_db.select(u"SELECT * FROM "_s + table + u" WHERE cocv = ?"_s, {sourceCocv});
    while (q.next())
        rows << q.record();

    // The new title goes into every title field, the SACEM one being shorter
    // than the one shown on screen: a long title is cut to each field's width
    // rather than refused by a server that checks widths.
    QHash<QString, int> widths;
    if (table == u"oeu"_s)
        for (const ColumnInfo& c : m_db.dialect().columns(m_db, table))
            widths.insert(c.name.toLower(), c.width);

    for (const QSqlRecord& row : rows) {
        QStringList columns;
        QVariantList values;
        for (int i = 0; i < row.count(); ++i) {
            const QString name = row.fieldName(i);
            const QVariant value = row.value(i);
            if (value.isNull() || name.compare(autoNumbered, Qt::CaseInsensitive) == 0)
                continue;
            columns << name;
            if (name.compare(u"cocv"_s, Qt::CaseInsensitive) == 0)
                values << newCocv;
            else if (table == u"oeu"_s && name.startsWith(u"titre"_s, Qt::CaseInsensitive)) {
                const int width = widths.value(name.toLower(), -1);
                values << (width > 0 ? newTitle.left(width) : newTitle);
            }
            else
                values << value;
        }
        const QString placeholders = QStringList(QList<QString>(columns.size(), u"?"_s)).join(u", "_s);
        m_db.exec(u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES ("_s + placeholders + u')',
                  values);
    }
}
