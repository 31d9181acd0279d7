/*
 * Recomputes the account of each holder in AD from the last rights calculation held in tmpdroits
 * and tmpquoteparts. run refuses when either table is empty and then asks for confirmation. It
 * reads current accounts, earned royalties, payments from a cutoff date on and two regularisation
 * labels into per-holder hashes before writing anything. Inside one transaction it updates the
 * holder's first account or inserts one, and returns how many holders it wrote.
 */
#include "distributions/TransatClosing.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"

#include <QHash>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The account of a holder: the one of his first company.
struct Account {
    int societe = 0;
    double balance = 0; // credit less advance
    double fees = 0;
};

QHash<QString, Account> accounts(Database& db)
{
    QHash<QString, Account> byHolder;
    // Ordering by holder, then company, and keeping the first row per holder picks the lowest
    // company, with a null company counting as 0. Nulls in Credit, Acompte and Frais also count as
    // 0.
    QSqlQuery q = db.select(u"SELECT Codecle, COALESCE(Societe, 0), COALESCE(Credit, 0) - COALESCE(Acompte, 0), "
                            "COALESCE(Frais, 0) FROM Comptes ORDER BY Codecle, COALESCE(Societe, 0)"_s);
    while (q.next()) {
        const QString key = q.value(0).toString();
        if (!byHolder.contains(key))
            byHolder.insert(key, {q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble()});
    }
    return byHolder;
}

QHash<QString, double> sums(Database& db, const QString& sql, const QVariantList& params = {})
{
    QHash<QString, double> byHolder;
    QSqlQuery q = db.select(sql, params);
    // Each query groups by holder, so a key appears once; a holder missing from the result reads
    // as 0 through value().
    while (q.next())
        byHolder.insert(q.value(0).toString(), q.value(1).toDouble());
    return byHolder;
}

double roundHalfUp(double x)
{
    // Halves round toward positive infinity: 3.125 gives 313/100 = 3.13, and -3.125 gives -312/100
    // = -3.12.
    return std::floor(x * 100 + 0.5) / 100;
}

QHash<QString, double> regularisation(Database& db, const QString& label)
{
    return sums(db, u"SELECT codecle, SUM(montant) FROM CreditsEx WHERE libelle = ? GROUP BY codecle"_s, {label});
}

} // namespace

QString TransatClosing::question()
{
    return u"Le compte de chaque ayant droit va être recalculé à partir du dernier calcul des décomptes."
           u"\r\nContinuer ?"_s;
}

QString TransatClosing::noCalculation()
{
    return u"Aucun calcul des décomptes n'est enregistré : cliquez d'abord sur CALCULER dans les décomptes pour "
           u"l'année 2004."_s;
}

std::optional<int> TransatClosing::run()
{
    const bool calculated = m_db.scalar(u"SELECT COUNT(*) FROM tmpdroits"_s).toInt() > 0
        && m_db.scalar(u"SELECT COUNT(*) FROM tmpquoteparts"_s).toInt() > 0;
    if (!calculated) {
        m_prompter.error(noCalculation());
        return std::nullopt;
    }
    if (m_prompter.ask(question(), Choices::YesNo, Answer::No) != Answer::Yes)
        return std::nullopt;

    const QHash<QString, Account> accountOf = accounts(m_db);
    const QHash<QString, double> earned =
        sums(m_db, u"SELECT q.codecle, SUM(d.montant * q.qp / 100) FROM tmpquoteparts q "
                   "JOIN tmpdroits d ON d.cocv = q.cocv AND d.typedroits = q.typedroits GROUP BY q.codecle"_s);
    const QHash<QString, double> paid =
        sums(m_db, u"SELECT codecle, SUM(montantbrut) FROM Reglements WHERE datemvt >= ? GROUP BY codecle"_s,
             {QDate(2005, 1, 1)});
    const QHash<QString, double> reg2002 = regularisation(m_db, u"Régularisation 2002"_s);
    const QHash<QString, double> reg2003 = regularisation(m_db, u"Régularisation 2003"_s);

    QStringList holders;
    QSqlQuery q = m_db.select(u"SELECT codecle FROM AD WHERE codecle <> ? ORDER BY codecle"_s, {u"VURUVOD1"_s});
    while (q.next())
        holders.append(q.value(0).toString());

    Transaction transaction(m_db);
    int written = 0;
    for (int i = 0; i < holders.size(); ++i) {
        const QString& key = holders.at(i);
        m_progress.setProgress(i + 1, holders.size());
        m_progress.keepAlive();
        // A holder without an account gets a default Account, all zero, so the sums below still
        // hold.
        const Account account = accountOf.value(key);
        // Example: balance 100, earned 50.004 and fees 10 give royalties of 40.00 and a total of
        // 140. Paid 150 then leaves -10, written as credit 0 and advance 10.
        const double royalties = roundHalfUp(earned.value(key) - account.fees);
        const double total = account.balance + royalties + reg2002.value(key) + reg2003.value(key);
        const double balance = total - paid.value(key);
        const double credit = balance > 0 ? balance : 0;
        const double advance = balance > 0 ? 0 : -balance;
        // The update touches only the row of the company picked in accounts and clears its fees; a
        // new account is created under company 1.
        if (accountOf.contains(key)) {
            m_db.exec(u"UPDATE Comptes SET LastBrut = ?, Credit = ?, Acompte = ?, Frais = 0, LibelleFrais = '' "
                      "WHERE Codecle = ? AND COALESCE(Societe, 0) = ?"_s,
                      {total, credit, advance, key, account.societe});
        } else {
            m_db.exec(u"INSERT INTO Comptes (Codecle, Societe, LastBrut, Credit, Acompte) VALUES (?, 1, ?, ?, ?)"_s,
                      {key.left(8), total, credit, advance});
        }
        ++written;
    }
    // Commits once, after the last holder, so all the accounts are written together.
    transaction.commit();
    m_progress.setStep(u"TERMINE !"_s);
    return written;
}
