/*
 * Keeps an in-memory index of the AD rights holders, so each party of a return is turned into a
 * holder key without querying AD. The constructor reads every AD row once, indexing keys by
 * comparable name and noting the highest "HR" number. keyFor() matches by name, then by CAE. When
 * nothing matches it makes the next free HR key and queues the holder in a MultiRowInsert, which
 * writeNewHolders() flushes. New keys enter the index at once, so a later party with the same name
 * finds them.
 */
#include "sacem/Hrf2HolderDirectory.h"

#include "core/Database.h"
#include "core/DatabaseError.h"
#include "sacem/Hrf2Text.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace hrf2 {

namespace {

constexpr int kNameWidth = 30;
constexpr int kKeyDigits = 6;
const QString kKeyPrefix = u"HR"_s;

} // namespace

HolderDirectory::HolderDirectory(Database& db)
    : db_(db), newHolders_(db, u"AD"_s, {u"CodeCle"_s, u"Nom"_s, u"CodeCAE"_s})
{
    QSqlQuery q = db_.select(u"SELECT CodeCle, Nom, CodeCAE FROM AD ORDER BY id"_s);
    while (q.next()) {
        const QString key = q.value(0).toString();
        // A row with a blank key is skipped and can never be returned by keyFor().
        if (key.trimmed().isEmpty())
            continue;
        keys_.insert(key);
        byName_[comparableName(q.value(1).toString())].append({key, comparableCae(q.value(2).toString())});
        if (key.startsWith(kKeyPrefix)) {
            bool ok = false;
            // For example, "HR000123" gives 123, while "HRX1" fails toInt and leaves lastHrNumber_
            // unchanged.
            const int number = QStringView(key).mid(kKeyPrefix.size()).toInt(&ok);
            if (ok && number > lastHrNumber_)
                lastHrNumber_ = number;
        }
    }
}

QString HolderDirectory::comparableName(const QString& name)
{
    // The name is trimmed again after the 30-character cut, because the cut can end on a space;
    // case folding makes case not count.
    return cleanedText(name).trimmed().left(kNameWidth).trimmed().toCaseFolded();
}

QString HolderDirectory::comparableCae(const QString& cae)
{
    QString digits = cae.trimmed();
    qsizetype zeros = 0;
    // For example, "000123450" becomes "123450", and "000000000" becomes empty, the same as an
    // empty CAE.
    while (zeros < digits.size() && digits.at(zeros) == u'0')
        ++zeros;
    return digits.mid(zeros);
}

QString HolderDirectory::keyFor(const QString& name, const QString& cae)
{
    const QString comparable = comparableName(name);
    const QString comparableNumber = comparableCae(cae);
    const auto found = byName_.constFind(comparable);
    // A CAE only chooses among holders of the same name: when none has the party's CAE, the first
    // one in AD id order is used, and no new holder is made.
    if (found != byName_.cend() && !found->isEmpty()) {
        for (const Known& known : *found) {
            if (known.cae == comparableNumber)
                return known.key;
        }
        return found->first().key;
    }
    const QString key = nextKey();
    // An empty CAE is stored as a null string; the CAE is stored as given, not trimmed.
    newHolders_.add({key, name, cae.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cae)});
    keys_.insert(key);
    byName_[comparable].append({key, comparableNumber});
    return key;
}

void HolderDirectory::writeNewHolders()
{
    newHolders_.write();
}

QString HolderDirectory::nextKey()
{
    QString key;
    // The loop counts up until the key is not in keys_. For example, 41 gives "HR000042". A number
    // past 999999 would need seven digits, so it throws.
    do {
        ++lastHrNumber_;
        const QString digits = QString::number(lastHrNumber_);
        // A share keeps eight characters of a holder's key.
        if (digits.size() > kKeyDigits)
            throw DatabaseError(u"Plus aucun code d'ayant droit « HR » n'est libre : le retour ne peut pas être "
                                u"intégré."_s,
                                QString());
        key = kKeyPrefix + digits.rightJustified(kKeyDigits, u'0');
    } while (keys_.contains(key));
    return key;
}

} // namespace hrf2
