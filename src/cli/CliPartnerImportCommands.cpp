// Loading a partner publisher's catalogue file into the holding tables, as
// the window "Choix du type d'import" does.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "core/Progress.h"
#include "partners/CatalogueReaders.h"
#include "sacem/ExternalImportChoice.h"

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// The format names of the command, at the indexes of the window's list.
int formatNamed(const QString& name)
{
    static const QStringList names{u"catship"_s, u"bucks"_s, u"iris"_s, u"cafeconcerto"_s};
    return int(names.indexOf(name.toLower()));
}

} // namespace

int importPartnerCatalogue(Context& context)
{
    const QString command = u"import-catalogue"_s;
    QStringList arguments = context.commandArguments;
    const QString usageText = u"La commande import-catalogue attend --format catship|bucks|iris|cafeconcerto "
                              u"--sub-publisher CAE --tiers ID [--yes] FICHIER."_s;
    if (arguments.isEmpty() || arguments.last().startsWith(u"--"_s)) {
        printError(usageText);
        return 2;
    }
    ExternalImportChoice choice;
    choice.fileName = arguments.takeLast();
    // --yes is taken for the scripts written against the other imports: this
    // one asks nothing.
    const auto parsed =
        parseOptions(arguments, {u"--format"_s, u"--sub-publisher"_s, u"--tiers"_s}, {u"--yes"_s}, command);
    if (!parsed)
        return 2;
    const std::optional<int> sender = wholeNumber(parsed->values.value(u"--tiers"_s));
    if (!parsed->values.contains(u"--sub-publisher"_s) || !sender) {
        printError(usageText);
        return 2;
    }
    choice.format = formatNamed(parsed->values.value(u"--format"_s));
    choice.subPublisherCae = parsed->values.value(u"--sub-publisher"_s).trimmed();
    choice.senderId = *sender;

    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    installCatalogueReaders();
    try {
        ExternalImportDispatcher dispatcher(opened->dm->Dblirado());
        if (const QString why = dispatcher.refusal(choice); !why.isEmpty()) {
            printError(why);
            return 1;
        }
        if (!externalformats::readerFor(choice.format)) {
            printError(ExternalImportDispatcher::unavailableFormat());
            return 1;
        }
        bool subPublisherFound = false;
        for (const auto& [cae, name] : dispatcher.subPublishers()) {
            if (cae.trimmed() == choice.subPublisherCae) {
                choice.subPublisherName = name;
                subPublisherFound = true;
                break;
            }
        }
        if (!subPublisherFound) {
            printError(u"Aucun contrat général n'a pour cessionnaire le CAE "_s + choice.subPublisherCae + u"."_s);
            return 1;
        }
        bool senderFound = false;
        for (const ExternalImportDispatcher::Sender& s : dispatcher.senders()) {
            if (s.id == choice.senderId) {
                choice.senderCompany = s.company;
                senderFound = true;
                break;
            }
        }
        if (!senderFound) {
            printError(u"Aucun tiers n'a le numéro "_s + QString::number(choice.senderId) + u"."_s);
            return 1;
        }
        ConsoleProgress progress(false);
        const externalformats::ReaderOutcome outcome = dispatcher.run(choice, progress);
        if (!outcome.done) {
            printError(outcome.message);
            return 1;
        }
        context.out << QString(outcome.message).replace(u"\r\n"_s, u"\n"_s) << '\n';
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

} // namespace cli
