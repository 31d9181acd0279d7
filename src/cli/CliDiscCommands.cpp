// Commands on supports, disc groups and films, and the phono check of a
// support or a disc group.
#include "catalogue/DiscGroups.h"
#include "catalogue/Films.h"
#include "catalogue/PhonoQuantityCheck.h"
#include "catalogue/Supports.h"
#include "cli/CliCommands.h"
#include "cli/CliRowOutput.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"

using namespace Qt::StringLiterals;

namespace cli {

namespace {

SupportReference referenceOf(const CommandOptions& options)
{
    return {options.values.value(u"--prefix"_s).trimmed().toUpper(),
            options.values.value(u"--suffix"_s).trimmed().toUpper()};
}

void writeCheck(QTextStream& out, const PhonoQuantityCheck::Result& result)
{
    writeCsvRow(out, QStringList{u"titrelong"_s, u"cocv"_s, u"reference"_s, u"adapayer"_s, u"qp"_s, u"qte"_s,
                                 u"montant"_s, u"local"_s, u"repartorigine"_s, u"typerepart"_s, u"numrepart"_s});
    for (const PhonoQuantityCheck::Line& l : result.lines)
        writeCsvRow(out, QStringList{l.titre, l.cocv, l.reference, l.adaPayer, fullAmount(l.qp),
                                     QString::number(l.qte), fullAmount(l.montant), l.local,
                                     QString::number(l.repartOrigine), QString::number(l.typeRepart),
                                     QString::number(l.numRepart)});
    out << '\n';
    writeCsvRow(out, QStringList{u"cocv"_s, u"adapayer"_s, u"etat"_s});
    for (const PhonoQuantityCheck::Consistency& c : result.consistency)
        writeCsvRow(out, QStringList{c.cocv, c.adaPayer, c.state()});
    for (const QString& error : result.errors.split(u"\r\n"_s, Qt::SkipEmptyParts))
        out << error << '\n';
}

} // namespace

int listSupports(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--ref"_s}, {}, u"supports"_s);
    if (!options)
        return 2;
    return runQuery(context, [&](Database&) { return SupportStore::list(options->values.value(u"--ref"_s)); },
                    {u"refprefixe"_s, u"refsuffixe"_s, u"nom"_s, u"artiste"_s, u"ean"_s, u"oeuvres"_s});
}

int supportHitParade(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {}, {}, u"support-hit-parade"_s);
    if (!options)
        return 2;
    return runQuery(context, [](Database&) { return SupportStore::hitParade(); },
                    {u"refprefixe"_s, u"refsuffixe"_s, u"nom"_s, u"artiste"_s, u"oeuvres"_s, u"qte"_s});
}

int supportAddWork(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--prefix"_s, u"--suffix"_s, u"--cocv"_s}, {},
                                      u"support-add-work"_s);
    if (!options)
        return 2;
    const QString cocv = options->values.value(u"--cocv"_s).trimmed();
    if (cocv.isEmpty() || !options->values.contains(u"--prefix"_s)) {
        printError(u"La commande support-add-work attend --prefix P [--suffix S] --cocv CODE."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    try {
        SupportStore store(db);
        const SupportReference reference = referenceOf(*options);
        if (!store.exists(reference)) {
            printError(u"Aucun support n'a la référence "_s + reference.joined() + u'.');
            return 1;
        }
        if (db.scalar(u"SELECT COUNT(*) FROM oeu WHERE cocv = ?"_s, {cocv}).toInt() == 0) {
            printError(u"Aucune oeuvre n'a le code "_s + cocv + u'.');
            return 1;
        }
        if (store.addWork(reference, cocv))
            context.out << u"Oeuvre "_s << cocv << u" rattachée au support "_s << reference.joined() << '\n';
        else
            context.out << u"L'oeuvre "_s << cocv << u" est déjà rattachée au support "_s << reference.joined()
                        << '\n';
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int deleteSupport(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--prefix"_s, u"--suffix"_s}, {u"--yes"_s},
                                      u"delete-support"_s);
    if (!options)
        return 2;
    if (!options->values.contains(u"--prefix"_s)) {
        printError(u"La commande delete-support attend --prefix P [--suffix S] [--yes]."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        SupportStore store(opened->dm->Dblirado());
        const SupportReference reference = referenceOf(*options);
        if (!store.exists(reference)) {
            printError(u"Aucun support n'a la référence "_s + reference.joined() + u'.');
            return 1;
        }
        ConsolePrompter prompter(options->switches.contains(u"--yes"_s));
        if (prompter.ask(SupportStore::removeQuestion(), Choices::YesCancel, Answer::Cancel) != Answer::Yes) {
            printError(u"Suppression abandonnée : rien n'est supprimé (confirmez avec --yes)."_s);
            return 1;
        }
        const int removed = store.remove(reference);
        context.out << u"Supports supprimés : "_s << removed << '\n';
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int listDiscGroups(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {}, {}, u"disc-groups"_s);
    if (!options)
        return 2;
    return runQuery(context, [](Database&) { return DiscGroupStore::list(); },
                    {u"id"_s, u"nom"_s, u"interprete"_s, u"label"_s, u"reference"_s});
}

int checkDiscGroup(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--group"_s, u"--from"_s, u"--to"_s}, {},
                                      u"check-disc-group"_s);
    if (!options)
        return 2;
    const std::optional<int> group = integerOption(*options, u"--group"_s);
    const std::optional<std::pair<int, int>> range = rangeOptions(*options, u"--from"_s, u"--to"_s);
    if (!group || !range) {
        printError(u"La commande check-disc-group attend --group ID --from N --to M (nombres entiers)."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        if (!DiscGroupStore(opened->dm->Dblirado()).exists(*group)) {
            printError(u"Aucun groupe de disques n'a le numéro "_s + QString::number(*group) + u'.');
            return 1;
        }
        writeCheck(context.out,
                   PhonoQuantityCheck(opened->dm->Dblirado()).discGroup(*group, range->first, range->second));
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int checkDisc(Context& context)
{
    const auto options = parseOptions(context.commandArguments,
                                      {u"--prefix"_s, u"--suffix"_s, u"--from"_s, u"--to"_s}, {}, u"check-disc"_s);
    if (!options)
        return 2;
    const std::optional<std::pair<int, int>> range = rangeOptions(*options, u"--from"_s, u"--to"_s);
    if (!options->values.contains(u"--prefix"_s) || !range) {
        printError(u"La commande check-disc attend --prefix P [--suffix S] --from N --to M."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        const SupportReference reference = referenceOf(*options);
        if (!SupportStore(opened->dm->Dblirado()).exists(reference)) {
            printError(u"Aucun support n'a la référence "_s + reference.joined() + u'.');
            return 1;
        }
        writeCheck(context.out,
                   PhonoQuantityCheck(opened->dm->Dblirado()).support(reference, range->first, range->second));
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int listFilms(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--keep"_s, u"--reject"_s}, {}, u"films"_s);
    if (!options)
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        const FilmStore::MarkerFilter filter{options->values.value(u"--keep"_s),
                                             options->values.value(u"--reject"_s)};
        const QList<FilmStore::Film> films = FilmStore(opened->dm->Dblirado()).films(filter);
        writeCsvRow(context.out, QStringList{u"codefilm"_s, u"titre"_s, u"marqueur"_s});
        for (const FilmStore::Film& film : films)
            writeCsvRow(context.out, QStringList{film.codeFilm, film.titre, film.marqueur});
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

} // namespace cli
