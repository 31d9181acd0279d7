/*
 * Prepares and applies a half-year closing of the holders' accounts over a range of distributions.
 * calculate gathers one row per holder and company, attaches the figures of his Comptes row,
 * settles each row with the deduction rates and sorts the rows for reading. The resulting list is
 * then passed to apply. apply looks in the closing log for earlier closings that overlap the range
 * and asks before counting them again. It then replaces the holders' Comptes rows in one
 * transaction and records the closing. m_declined carries the user's refusal from confirm back to
 * apply.
 */
#include "statements/HalfYearClosing.h"

#include "core/Database.h"
#include "core/FrenchFormat.h"
#include "core/Money.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/TextFolding.h"
#include "statements/HalfYearClosingRules.h"
#include "statements/HalfYearClosingSources.h"
#include "statements/StatementInputs.h"

#include <QHash>
#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// By company name, then holder name, as a reader looks them up: case and
// accents aside.
void sortForReading(QList<ClosingRow>& rows)
{
    struct Keyed {
        QString soc;
        QString nom;
        ClosingRow row;
    };
    QList<Keyed> keyed;
    keyed.reserve(rows.size());
    for (ClosingRow& row : rows)
        keyed.append({foldForSearch(row.soc), foldForSearch(row.nom), std::move(row)});
    // Folded names decide first. The raw names, the company id and the code then break ties, so
    // "Éditions" and "EDITIONS" stay apart in a fixed order rather than in the order they arrived.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.soc, a.row.soc, a.row.socid, a.nom, a.row.nom, a.row.codecle)
            < std::tie(b.soc, b.row.soc, b.row.socid, b.nom, b.row.nom, b.row.codecle);
    });
    rows.clear();
    for (Keyed& k : keyed)
        rows.append(std::move(k.row));
}

QString figures(int accounts, double montant, double du)
{
    // Singular for 0 or 1 account, as French writes it: "1 compte, brut …".
    return QString::number(accounts) + (accounts > 1 ? u" comptes, brut "_s : u" compte, brut "_s)
        + frenchformat::amount(montant) + u", net "_s + frenchformat::amount(du);
}

QString rangeText(int first, int last)
{
    return u"répartitions de "_s + QString::number(first) + u" à "_s + QString::number(last);
}

} // namespace

HalfYearClosing::HalfYearClosing(Database& db, Prompter& prompter, Progress& progress)
    : m_db(db), m_prompter(prompter), m_progress(progress)
{
}

std::optional<ClosingList> HalfYearClosing::calculate(int first, int last)
{
    // Refused before anything is read.
    if (first > last) {
        m_prompter.error(u"La première répartition doit précéder la dernière."_s);
        return std::nullopt;
    }
    ClosingList list;
    list.first = first;
    list.last = last;
    try {
        // Accounts are read once the rows exist, since they fill fields of each row; sorting runs
        // last, over settled rows.
        list.rows = closingsources::gather(m_db, first, last, m_progress);
        m_progress.setStep(u"Compilation des résultats..."_s);
        readAccounts(list);
        const DeductionRates rates = statementinputs::rates(m_db);
        for (ClosingRow& row : list.rows)
            closingrules::settle(row, rates);
        sortForReading(list.rows);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return std::nullopt;
    }
    m_progress.setStep(u"Calculs terminés"_s);
    return list;
}

void HalfYearClosing::readAccounts(ClosingList& list)
{
    QHash<std::pair<QString, int>, AccountRow> accounts;
    QSqlQuery q = m_db.select(u"SELECT Codecle, Societe, COALESCE(Credit, 0), COALESCE(Acompte, 0), "
                              u"COALESCE(Frais, 0) FROM Comptes"_s);
    while (q.next()) {
        m_progress.keepAlive();
        const auto key = std::make_pair(q.value(0).toString(), q.value(1).toInt());
        // A holder with two rows in one company is read from the first, as
        // his statement reads it; the closing replaces both.
        if (!accounts.contains(key))
            accounts.insert(key, {q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(), {}});
    }
    for (ClosingRow& row : list.rows) {
        // A holder with no Comptes row in that company gets a default AccountRow.
        const AccountRow account = accounts.value(std::make_pair(row.codecle, row.socid));
        row.ocredit = account.credit;
        row.oacompte = account.acompte;
        row.ofrais = account.frais;
    }
}

QString HalfYearClosing::alreadyAppliedQuestion(const ClosingList& list, const QList<AppliedClosing>& earlier)
{
    QString text = u"Ces répartitions ont déjà été clôturées :"_s;
    for (const AppliedClosing& closing : earlier)
        text += u"\r\n- "_s + rangeText(closing.first, closing.last) + u", comptes mis à jour le "_s
            + frenchformat::dateTime(closing.when) + u" ("_s
            + figures(closing.accounts, closing.montant, closing.du) + u')';
    // This closing's figures count its rows as accounts and use the list's totals.
    text += u"\r\n\r\nCette clôture : "_s + rangeText(list.first, list.last) + u", "_s
        + figures(static_cast<int>(list.rows.size()), list.totalMontant(), list.totalDu())
        + u".\r\nLes crédits et acomptes déjà reportés seraient comptés une seconde fois."
          u"\r\nMettre à jour les comptes quand même ?"_s;
    return text;
}

HalfYearClosing::Outcome HalfYearClosing::apply(const ClosingList& list)
{
    // confirm returns false both when the user refuses and when the log cannot be read; m_declined
    // tells the two apart.
    if (!confirm(list))
        return m_declined ? Outcome::Declined : Outcome::Failed;
    return write(list) ? Outcome::Applied : Outcome::Failed;
}

bool HalfYearClosing::confirm(const ClosingList& list)
{
    // Reset first, so an answer given for an earlier list does not carry over.
    m_declined = false;
    QList<AppliedClosing> earlier;
    try {
        earlier = closinglog::overlapping(m_db, list.first, list.last);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    // With no earlier closing over the range there is nothing to ask. Otherwise the default answer
    // is No, so a hasty confirmation does not apply the closing twice.
    if (earlier.isEmpty()
        || m_prompter.ask(alreadyAppliedQuestion(list, earlier), Choices::YesNo, Answer::No) == Answer::Yes)
        return true;
    m_declined = true;
    return false;
}

bool HalfYearClosing::write(const ClosingList& list)
{
    try {
        writeAccounts(list);
    } catch (const DatabaseError& e) {
        // The message can say that nothing changed because writeAccounts throws before commit,
        // which leaves the transaction uncommitted.
        m_prompter.error(u"La mise à jour des comptes a échoué : aucun compte n'a été modifié.\r\n\r\n"_s
                         + e.message());
        return false;
    }
    return true;
}

void HalfYearClosing::writeAccounts(const ClosingList& list)
{
    // All or nothing: a closing stopped half way would leave some holders
    // carried forward and the others not, with no way to tell them apart.
    Transaction transaction(m_db);
    m_progress.setStep(u"Mise à jour des comptes..."_s);
    const qsizetype count = list.rows.size();
    for (qsizetype i = 0; i < count; ++i) {
        const ClosingRow& row = list.rows.at(i);
        // Deleting by code and company removes every row the holder has there, including a second
        // row that readAccounts skipped.
        m_db.exec(u"DELETE FROM Comptes WHERE Codecle = ? AND Societe = ?"_s, {row.codecle, row.socid});
        // The fees of the account are consumed by the closing.
        if (closingrules::keepsAnAccountRow(row))
            m_db.exec(u"INSERT INTO Comptes (Codecle, Societe, Credit, Acompte, Frais, LibelleFrais) "
                      u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                      {row.codecle, row.socid, money::roundCents(row.ncredit), money::roundCents(row.nacompte), 0.0,
                       u""_s});
        m_progress.setProgress(i + 1, count);
        m_progress.keepAlive();
    }
    // An empty list leaves no log entry. The entry is written inside the transaction, so it is
    // committed together with the accounts or not at all.
    if (!list.rows.isEmpty())
        closinglog::record(m_db, list, QDateTime::currentDateTime());
    transaction.commit();
    m_progress.setStep(u"Comptes mis à jour"_s);
}
