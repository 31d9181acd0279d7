// Commands that look after imported distributions: deletion and totals.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "distributions/DistributionDeletion.h"
#include "distributions/DistributionTotals.h"

using namespace Qt::StringLiterals;

namespace cli {

int deleteRepart(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--kind"_s, u"--repart"_s, u"--file"_s},
                                      {u"--yes"_s}, u"delete-repart"_s);
    if (!options)
        return 2;
    const QString kind = options->values.value(u"--kind"_s);
    if (kind != u"dg"_s && kind != u"phono"_s) {
        printError(u"La commande delete-repart attend --kind dg ou --kind phono."_s);
        return 2;
    }
    DistributionDeletion::Criteria criteria;
    criteria.kind = kind == u"dg"_s ? DistributionDeletion::Kind::GeneralRights : DistributionDeletion::Kind::Phono;
    if (options->values.contains(u"--repart"_s))
        criteria.number = options->values.value(u"--repart"_s);
    if (options->values.contains(u"--file"_s))
        criteria.fileName = options->values.value(u"--file"_s);

    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    // Without --yes the question is answered no: nothing is deleted.
    ConsolePrompter prompter(options->switches.contains(u"--yes"_s));
    const DistributionDeletion::Outcome outcome = DistributionDeletion(opened->dm->Dblirado(), prompter).run(criteria);
    switch (outcome.state) {
    case DistributionDeletion::Outcome::State::Deleted:
        context.out << DistributionDeletion::deletedText(outcome.rows) << '\n';
        return 0;
    case DistributionDeletion::Outcome::State::Declined:
        printError(u"Suppression abandonnée : aucune fiche supprimée (confirmez avec --yes)."_s);
        return 1;
    case DistributionDeletion::Outcome::State::Refused:
    case DistributionDeletion::Outcome::State::Failed:
        return 1;
    }
    return 1;
}

int cumulRepart(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--from"_s, u"--to"_s}, {}, u"cumul"_s);
    if (!options)
        return 2;
    const std::optional<int> first = wholeNumber(options->values.value(u"--from"_s));
    const std::optional<int> last = wholeNumber(options->values.value(u"--to"_s));
    if (!first || !last) {
        printError(u"La commande cumul attend --from N --to M, deux numéros de répartition entiers."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    distributiontotals::Totals totals;
    try {
        totals = distributiontotals::sum(opened->dm->Dblirado(), *first, *last);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    using distributiontotals::amountText;
    context.out << distributiontotals::title(*first, *last) << '\n'
                << u"DEP : "_s << amountText(totals.dep) << '\n'
                << u"DRM : "_s << amountText(totals.drm) << '\n'
                << u"Phono : "_s << amountText(totals.phono) << '\n'
                << u"Total Général : "_s << amountText(totals.total()) << '\n';
    return 0;
}

} // namespace cli
