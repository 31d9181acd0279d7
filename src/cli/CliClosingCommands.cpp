// The half-year closing.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "core/Money.h"
#include "core/Progress.h"
#include "statements/HalfYearClosing.h"

using namespace Qt::StringLiterals;

namespace cli {

namespace {

QString cents(double amount)
{
    const double rounded = money::roundCents(amount);
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2); // no "-0.00"
}

std::optional<int> distributionNumber(const CommandOptions& options, const QString& name)
{
    bool ok = false;
    const int value = options.values.value(name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void writeClosingList(QTextStream& out, const ClosingList& list)
{
    writeCsvRow(out, QStringList{u"socid"_s, u"soc"_s, u"codecle"_s, u"nom"_s, u"montant"_s, u"ocredit"_s,
                                 u"oacompte"_s, u"du"_s, u"ncredit"_s, u"nacompte"_s});
    for (const ClosingRow& r : list.rows)
        writeCsvRow(out, QStringList{QString::number(r.socid), r.soc, r.codecle, r.nom, cents(r.montant),
                                     cents(r.ocredit), cents(r.oacompte), cents(r.du), cents(r.ncredit),
                                     cents(r.nacompte)});
    out.flush();
}

} // namespace

int closeHalfYear(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--from"_s, u"--to"_s},
                                      {u"--apply"_s, u"--yes"_s}, u"close"_s);
    if (!options)
        return 2;
    const std::optional<int> from = distributionNumber(*options, u"--from"_s);
    const std::optional<int> to = distributionNumber(*options, u"--to"_s);
    if (!from || !to) {
        printError(u"La commande close attend --from N --to M."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;

    // Without --yes, the question asked before writing a range already
    // closed gets the safe answer: nothing is written.
    ConsolePrompter prompter(options->switches.contains(u"--yes"_s));
    ConsoleProgress progress(false);
    HalfYearClosing closing(opened->dm->Dblirado(), prompter, progress);
    const std::optional<ClosingList> list = closing.calculate(*from, *to);
    if (!list)
        return 1;
    writeClosingList(context.out, *list);
    if (!options->switches.contains(u"--apply"_s))
        return 0;

    switch (closing.apply(*list)) {
    case HalfYearClosing::Outcome::Applied:
        prompter.inform(u"Comptes mis à jour : "_s + QString::number(list->rows.size()) + u" ligne(s) de clôture."_s);
        return 0;
    case HalfYearClosing::Outcome::Declined:
        printError(u"Les comptes n'ont pas été mis à jour."_s);
        return 1;
    case HalfYearClosing::Outcome::Failed:
        break;
    }
    return 1;
}

} // namespace cli
