// "Attribuer un reversement" through the batch program: the log lines on stdout.
#include "catalogue/PayoutRevision.h"
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "core/Progress.h"

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// "QPDep=50,QPDrm=12.5": every rate not named stays 0.
bool readRates(const QString& text, PayoutRevision::Request& request)
{
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        const std::optional<int> index = equals > 0 ? PayoutRevision::rateIndex(item.left(equals).trimmed())
                                                    : std::nullopt;
        bool ok = false;
        const double value = equals > 0 ? item.mid(equals + 1).trimmed().replace(u',', u'.').toDouble(&ok) : 0;
        if (!index || !ok) {
            printError(u"Taux illisible : "_s + item + u" (attendu : QPDep=50,QPDrm=50,...)."_s);
            return false;
        }
        request.rates[*index] = value;
    }
    return true;
}

bool readUnticked(const QString& text, PayoutRevision::Request& request)
{
    for (const QString& column : text.split(u',', Qt::SkipEmptyParts)) {
        const std::optional<int> index = PayoutRevision::rateIndex(column.trimmed());
        if (!index) {
            printError(u"Taux inconnu : "_s + column + u"."_s);
            return false;
        }
        request.ticked[*index] = false;
    }
    return true;
}

} // namespace

int assignRates(Context& context)
{
    const auto options = parseOptions(context.commandArguments,
                                      {u"--holder"_s, u"--group"_s, u"--rates"_s, u"--untick"_s}, {u"--yes"_s},
                                      u"assign-rates"_s);
    if (!options)
        return 2;
    if (!options->values.contains(u"--holder"_s) || !options->values.contains(u"--rates"_s)) {
        printError(u"La commande assign-rates attend --holder CODE et --rates QPDep=50,QPDrm=50,..."_s);
        return 2;
    }
    PayoutRevision::Request request;
    request.holderKey = options->values.value(u"--holder"_s);
    if (!readRates(options->values.value(u"--rates"_s), request)
        || !readUnticked(options->values.value(u"--untick"_s), request))
        return 2;

    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    try {
        const std::optional<QString> name = PayoutRevision::holderName(db, request.holderKey);
        if (!name) {
            printError(u"Aucun ayant droit n'a le code "_s + request.holderKey + u"."_s);
            return 1;
        }
        request.holderName = *name;
        if (options->values.contains(u"--group"_s)) {
            request.groupScope = true;
            request.groupName = options->values.value(u"--group"_s);
            request.groupId = PayoutRevision::groupNamed(db, request.groupName);
        }
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    ConsolePrompter prompter(options->switches.contains(u"--yes"_s));
    SilentProgress progress;
    PayoutRevision revision(db, prompter, progress);
    if (revision.run(request) != PayoutRevision::Outcome::Done)
        return 1;
    for (const QString& line : revision.log())
        context.out << line << '\n';
    return 0;
}

} // namespace cli
