/*
 * Converts the prior balances still in francs, their period 100 rows and their signed distribution
 * lines, to euros and moves them to period 101, inside one transaction that commits after the last
 * balance. All the francs balances are read into a list first, and only then is each one updated.
 * Each amount that has a value gets its lines converted. A missing amount stays missing both on
 * the balance and on its lines. Progress moves one step per balance.
 */
#include "statements/PriorBalanceConversion.h"

#include "core/Database.h"
#include "core/Money.h"
#include "core/Progress.h"
#include "statements/PriorBalances.h"

#include <QList>
#include <optional>

using namespace Qt::StringLiterals;

namespace priorbalances {

namespace {

struct FrancsBalance {
    int id;
    // An empty amount column is kept apart from a zero amount, so that it stays NULL after the
    // conversion.
    std::optional<double> dep;
    std::optional<double> drm;
    std::optional<double> phono;
};

std::optional<double> amountOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// Converts one amount column of the lines signed by the prior balance; an
// empty amount stays empty.
void convertLines(Database& db, const QString& table, const QString& idColumn, const QString& column, int id)
{
    const QString signature = QString::fromUtf16(kSignature);
    QSqlQuery q = db.select(u"SELECT "_s + idColumn + u", "_s + column + u" FROM "_s + table
                                + u" WHERE signnomfic = ? AND signnumligne = ?"_s,
                            {signature, id});
    // The line ids and amounts are read to the end before any update runs, and lines with a NULL
    // amount are left out here.
    QList<std::pair<QVariant, double>> lines;
    while (q.next()) {
        if (!q.value(1).isNull())
            lines.append({q.value(0), q.value(1).toDouble()});
    }
    for (const auto& [lineId, francs] : lines)
        db.exec(u"UPDATE "_s + table + u" SET "_s + column + u" = ? WHERE "_s + idColumn + u" = ?"_s,
                {money::francsToEuros(francs), lineId});
}

} // namespace

int convertFrancsToEuros(Database& db, Progress& progress)
{
    progress.setStep(u"Conversion des antériorités en euros"_s);
    Transaction transaction(db);
    QList<FrancsBalance> balances;
    {
        QSqlQuery q = db.select(u"SELECT id, montantdep, montantdrm, montantphono FROM anteriorites "
                                u"WHERE periode = ? ORDER BY id"_s,
                                {kFrancsPeriod});
        while (q.next())
            balances.append({q.value(0).toInt(), amountOf(q.value(1)), amountOf(q.value(2)), amountOf(q.value(3))});
    }
    // An absent amount is written as a NULL of type double, not as 0.
    const auto euros = [](const std::optional<double>& francs) -> QVariant {
        return francs ? QVariant(money::francsToEuros(*francs)) : QVariant(QMetaType::fromType<double>());
    };
    qint64 done = 0;
    for (const FrancsBalance& b : balances) {
        // The lines keep their distribution number: only the prior balance
        // changes period.
        db.exec(u"UPDATE anteriorites SET periode = ?, montantdep = ?, montantdrm = ?, montantphono = ? "
                u"WHERE id = ?"_s,
                {kEurosPeriod, euros(b.dep), euros(b.drm), euros(b.phono), b.id});
        // Both general-rights amounts live in repartdg, in different columns, so each amount that
        // has a value converts its own column.
        if (b.dep)
            convertLines(db, u"repartdg"_s, u"id"_s, u"montantdep"_s, b.id);
        if (b.drm)
            convertLines(db, u"repartdg"_s, u"id"_s, u"montantdrm"_s, b.id);
        if (b.phono)
            convertLines(db, u"repartphono"_s, u"id"_s, u"montant"_s, b.id);
        progress.setProgress(++done, balances.size());
        progress.keepAlive();
    }
    transaction.commit();
    // The count is taken before the conversion; these rows now have period 101, so a second run
    // selects none of them.
    return int(balances.size());
}

} // namespace priorbalances
