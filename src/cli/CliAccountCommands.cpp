// Account tools: balance and calculators.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "core/Progress.h"
#include "statements/AccountBalance.h"
#include "statements/NetGrossCalculator.h"
#include "statements/RepartCalculator.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

QString cents(double amount)
{
    return QString::number(amount, 'f', 2);
}

// The one argument a calculator takes; nothing (and a message) otherwise.
std::optional<QString> singleArgument(const Context& context, const QString& command, const QString& what)
{
    if (context.commandArguments.size() != 1 || context.commandArguments.first().startsWith(u"--"_s)) {
        printError(u"La commande "_s + command + u" attend "_s + what + u'.');
        return std::nullopt;
    }
    return context.commandArguments.first().trimmed();
}

} // namespace

int printBalance(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--period"_s}, {}, u"balance"_s);
    if (!options)
        return 2;
    bool numeric = false;
    const int periodId = options->values.value(u"--period"_s).toInt(&numeric);
    if (!numeric) {
        printError(u"La commande balance attend le numéro de la période : --period ID."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    try {
        const std::optional<accountperiods::Period> period = accountperiods::find(db, periodId);
        if (!period) {
            printError(u"Aucune période n'a le numéro "_s + QString::number(periodId) + u'.');
            return 1;
        }
        ConsoleProgress progress(false);
        const accountbalance::Balance balance = accountbalance::compute(db, *period, progress);
        writeCsvRow(context.out, QStringList{u"nom"_s, u"codecle"_s, u"credit"_s, u"credits"_s, u"debits"_s,
                                             u"solde"_s, u"ventes"_s, u"partseam"_s});
        for (const accountbalance::Line& l : balance.lines)
            writeCsvRow(context.out, QStringList{l.nom, l.codeCle, cents(l.credit), cents(l.montant),
                                                 cents(l.reglement), cents(l.solde), cents(l.ventes),
                                                 cents(l.partSeam)});
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int netToGross(Context& context)
{
    const std::optional<QString> text = singleArgument(context, u"net-gross"_s, u"le montant à convertir"_s);
    if (!text)
        return 2;
    bool numeric = false;
    const double amount = QString(*text).replace(u',', u'.').toDouble(&numeric);
    // "inf" and "nan" read as numbers, and no amount is either.
    if (!numeric || !std::isfinite(amount)) {
        printError(u"Le montant à convertir n'est pas un nombre : "_s + *text);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        const netgross::Result result =
            netgross::convert(amount, DeductionSettings::load(opened->dm->Dblirado()));
        // Deductions of 100.8 % or more leave nothing to divide by.
        if (!std::isfinite(result.brut) || !std::isfinite(result.net)) {
            printError(u"Les taux de retenues des paramètres ne permettent pas de calculer le brut de "_s + *text
                       + u" : le coefficient est "_s + QString::number(result.coefficient, 'g', 15) + u'.');
            return 1;
        }
        context.out << u"brut="_s << QString::number(result.brut, 'g', 15) << '\n'
                    << u"net="_s << QString::number(result.net, 'g', 15) << '\n';
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int repartPeriod(Context& context)
{
    const std::optional<QString> text = singleArgument(context, u"repart-period"_s, u"un numéro de répartition"_s);
    if (!text)
        return 2;
    bool numeric = false;
    const int number = text->toInt(&numeric);
    if (!numeric || number < repartcalculator::kLowestNumber || number > repartcalculator::kHighestNumber) {
        printError(u"Le numéro de répartition doit être un nombre de "_s
                   + QString::number(repartcalculator::kLowestNumber) + u" à "_s
                   + QString::number(repartcalculator::kHighestNumber) + u" : "_s + *text);
        return 2;
    }
    const repartcalculator::Quarter quarter = repartcalculator::quarterOf(number);
    context.out << u"periode="_s << quarter.label << '\n'
                << u"debut="_s << quarter.firstDayText() << '\n'
                << u"fin="_s << quarter.lastDayText() << '\n';
    return 0;
}

} // namespace cli
