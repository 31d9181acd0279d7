/*
 * Reads, checks, stores and deletes prior balances in anteriorites, keeping each one's two lines
 * in repartdg and repartphono, signed with kSignature and the balance's id. save and remove each
 * run in one transaction. save writes the balance row first, so that a new balance has an id, and
 * then writes both lines from the same values. remove deletes the lines before the balance. all
 * gives the query used for listing.
 */
#include "statements/PriorBalances.h"

#include "catalogue/WorkChoices.h"
#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace priorbalances {

namespace {

QString signature()
{
    return QString::fromUtf16(kSignature);
}

// Counts the lines of the table signed by this prior balance; any count above zero means the line
// exists.
bool hasLine(Database& db, const QString& table, int id)
{
    return db.scalar(u"SELECT COUNT(*) FROM "_s + table + u" WHERE signnomfic = ? AND signnumligne = ?"_s,
                     {signature(), id})
               .toInt()
        > 0;
}

// An empty signed row is inserted only when none exists, so a line deleted elsewhere comes back on
// the next save. The update then sets its work, both amounts and the period as numrepart. Requires
// b.id to be set.
void writeGeneralRightsLine(Database& db, const PriorBalance& b)
{
    const int id = *b.id;
    if (!hasLine(db, u"repartdg"_s, id))
        db.exec(u"INSERT INTO repartdg (signnomfic, signnumligne) VALUES (?, ?)"_s, {signature(), id});
    db.exec(u"UPDATE repartdg SET cocv = ?, montantdep = ?, montantdrm = ?, numrepart = ? "
            u"WHERE signnomfic = ? AND signnumligne = ?"_s,
            {b.cocv, b.montantdep, b.montantdrm, b.periode, signature(), id});
}

// The same pattern as the general-rights line, but with the phono amount and quantity.
void writePhonoLine(Database& db, const PriorBalance& b)
{
    const int id = *b.id;
    if (!hasLine(db, u"repartphono"_s, id))
        db.exec(u"INSERT INTO repartphono (signnomfic, signnumligne) VALUES (?, ?)"_s, {signature(), id});
    db.exec(u"UPDATE repartphono SET cocv = ?, montant = ?, qte = ?, numrepart = ? "
            u"WHERE signnomfic = ? AND signnumligne = ?"_s,
            {b.cocv, b.montantphono, b.qtphono, b.periode, signature(), id});
}

} // namespace

std::optional<PriorBalance> find(Database& db, int id)
{
    QSqlQuery q = db.select(u"SELECT id, cocv, montantdep, montantdrm, montantphono, periode, qtphono, libelle "
                            u"FROM anteriorites WHERE id = ?"_s,
                            {id});
    if (!q.next())
        return std::nullopt;
    PriorBalance b;
    b.id = q.value(0).toInt();
    b.cocv = q.value(1).toString();
    b.montantdep = q.value(2).toDouble();
    b.montantdrm = q.value(3).toDouble();
    b.montantphono = q.value(4).toDouble();
    b.periode = q.value(5).toInt();
    b.qtphono = q.value(6).toInt();
    b.libelle = q.value(7).toString();
    return b;
}

// The code is checked after trimming; a code equal to the stored one passes without a catalogue
// lookup.
QString refusal(Database& db, const PriorBalance& balance, const QString& storedCocv)
{
    const QString cocv = balance.cocv.trimmed();
    if (cocv.isEmpty())
        return u"Choisissez l'oeuvre de cette antériorité."_s;
    if (cocv != storedCocv && !workchoices::title(db, cocv))
        return u"Aucune oeuvre n'a le code "_s + cocv + u'.';
    return {};
}

int save(Database& db, PriorBalance& balance)
{
    // All the work is done on a copy; the caller's record is assigned only after the commit.
    PriorBalance b = balance;
    Transaction transaction(db);
    // These seven values are shared by the update and the insert; for the update, the id is
    // appended as the WHERE value.
    const QVariantList values{b.cocv, b.montantdep, b.montantdrm, b.montantphono, b.periode, b.qtphono, b.libelle};
    if (b.id) {
        db.exec(u"UPDATE anteriorites SET cocv = ?, montantdep = ?, montantdrm = ?, montantphono = ?, periode = ?, "
                u"qtphono = ?, libelle = ? WHERE id = ?"_s,
                values + QVariantList{*b.id});
    } else {
        db.exec(u"INSERT INTO anteriorites (cocv, montantdep, montantdrm, montantphono, periode, qtphono, libelle) "
                u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                values);
        // A new row's id is read back here because both lines are signed with it.
        b.id = int(db.lastInsertId(u"anteriorites"_s, u"id"_s));
    }
    writeGeneralRightsLine(db, b);
    writePhonoLine(db, b);
    transaction.commit();
    // The caller's record learns its id only once everything is stored.
    balance = b;
    return *b.id;
}

void remove(Database& db, int id)
{
    Transaction transaction(db);
    // The lines go first and the balance last, all in one transaction, so a failure keeps all
    // three rows.
    db.exec(u"DELETE FROM repartdg WHERE signnomfic = ? AND signnumligne = ?"_s, {signature(), id});
    db.exec(u"DELETE FROM repartphono WHERE signnomfic = ? AND signnumligne = ?"_s, {signature(), id});
    db.exec(u"DELETE FROM anteriorites WHERE id = ?"_s, {id});
    transaction.commit();
}

SqlSelect all()
{
    // Unlike find, this query lists qtphono before periode.
    return {u"SELECT id, cocv, montantdep, montantdrm, montantphono, qtphono, periode, libelle FROM anteriorites"_s,
            {}};
}

} // namespace priorbalances
