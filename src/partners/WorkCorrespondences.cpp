/*
 * Creates partners' codes for our works in coroe. createAll and addOne each open a transaction and
 * take the codes lock until commit before reading the partner's existing codes. They return a
 * refusal before committing when the lock is busy or the code is unusable. Existing codes are
 * compared by numeric value through numberOf. workTitle only reads the title.
 */
#include "partners/WorkCorrespondences.h"

#include "core/Database.h"
#include "core/OperationLock.h"
#include "core/Progress.h"
#include "partners/PartnerCodes.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

const QString kBusy = u"Un autre poste attribue des codes de correspondance en ce moment ; réessayez dans un instant."_s;

// Surrounding spaces are trimmed, so " 0000003" and "3" both give 3. A code that is not a number
// gives nothing, so it never counts as taken and never matches.
std::optional<qint64> numberOf(const QString& code)
{
    bool ok = false;
    const qint64 value = code.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

WorkCorrespondences::WorkCorrespondences(Database& db)
    : m_db(db)
{
}

WorkCorrespondences::Bulk WorkCorrespondences::createAll(qint64 partnerId, qint64 from, Progress& progress)
{
    Bulk bulk;
    Transaction transaction(m_db);
    // The lock is held until commit, so a second workstation's run is refused here instead of
    // handing out the same numbers.
    if (!OperationLock::tryTakeUntilCommit(m_db, partnercodes::lockName())) {
        bulk.refusal = kBusy;
        return bulk;
    }
    QSet<qint64> taken;
    // Every numeric code of the partner is taken, whichever work it belongs to.
    for (QSqlQuery codes = m_db.select(u"SELECT num FROM coroe WHERE idexpediteur = ?"_s, {partnerId});
         codes.next();) {
        if (const auto value = numberOf(codes.value(0).toString()))
            taken.insert(*value);
    }
    QStringList works;
    // Only works that have a cocv and no row yet for this partner.
    for (QSqlQuery query = m_db.select(u"SELECT o.cocv FROM oeu o WHERE o.cocv IS NOT NULL AND NOT EXISTS "
                                       u"(SELECT 1 FROM coroe c WHERE c.cocv = o.cocv AND c.idexpediteur = ?)"_s,
                                       {partnerId});
         query.next();)
        works << query.value(0).toString();
    // The program's order: both engines number the works alike.
    works.sort();
    // everyWorkHasOne lets the window close after showing this message.
    if (works.isEmpty()) {
        bulk.everyWorkHasOne = true;
        bulk.refusal = u"Toutes les oeuvres ont déjà une correspondance pour ce tiers"_s;
        return bulk;
    }
    // Example: from 1 with 1, 2 and 5 taken, the first work gets 3, the second 4 and the third 6.
    qint64 counter = from - 1;
    for (const QString& cocv : std::as_const(works)) {
        progress.setProgress(bulk.created, works.size());
        progress.keepAlive();
        ++counter;
        while (taken.contains(counter))
            ++counter;
        taken.insert(counter);
        // QString::number writes no leading zeros, so the code is stored as "3", which numberOf
        // reads back as 3 on later runs.
        m_db.exec(u"INSERT INTO coroe (num, cocv, idexpediteur) VALUES (?, ?, ?)"_s,
                  {QString::number(counter), cocv, partnerId});
        ++bulk.created;
    }
    transaction.commit();
    // Reported once more after the commit so the bar ends full.
    progress.setProgress(bulk.created, works.size());
    return bulk;
}

QString WorkCorrespondences::addOne(const QString& cocv, qint64 partnerId, const QString& num)
{
    // Exactly seven ASCII digits, checked before any transaction or lock is taken.
    static const QRegularExpression sevenDigits(u"^[0-9]{7}$"_s);
    if (!sevenDigits.match(num).hasMatch())
        return u"Le numéro doit avoir 7 chiffres"_s;
    if (partnerId <= 0)
        return u"Choisissez le tiers."_s;
    Transaction transaction(m_db);
    if (!OperationLock::tryTakeUntilCommit(m_db, partnercodes::lockName()))
        return kBusy;
    // Seven digits always parse, so the dereference has a value.
    const qint64 wanted = *numberOf(num);
    for (QSqlQuery codes = m_db.select(u"SELECT c.cocv, c.num, o.titrelong FROM coroe c LEFT JOIN oeu o "
                                       u"ON o.cocv = c.cocv WHERE c.idexpediteur = ? ORDER BY c.id"_s,
                                       {partnerId});
         codes.next();) {
        // Compared by value: wanted 3 matches a stored "3" as well as "0000003".
        if (numberOf(codes.value(1).toString()) != wanted)
            continue;
        if (codes.value(0).toString() == cocv)
            return u"Cette oeuvre possède déjà une correspondance"_s;
        // The LEFT JOIN keeps a code whose work has no row in oeu, which is still refused, with an
        // empty title.
        return u"Ce numéro est déjà celui de l'oeuvre "_s + codes.value(0).toString() + u" « "_s
               + codes.value(2).toString() + u" » pour ce tiers."_s;
    }
    // Unlike createAll, the number is stored as typed, with its leading zeros.
    m_db.exec(u"INSERT INTO coroe (num, cocv, idexpediteur) VALUES (?, ?, ?)"_s, {num, cocv, partnerId});
    transaction.commit();
    return {};
}

QString WorkCorrespondences::workTitle(const QString& cocv)
{
    return m_db.scalar(u"SELECT titrelong FROM oeu WHERE cocv = ?"_s, {cocv}).toString();
}
