// The commercial management: products, movements and the sales imports.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "commerce/Movements.h"
#include "commerce/Products.h"
#include "core/Money.h"
#include "core/Progress.h"
#include "distributions/CommercialRightsImport.h"
#include "distributions/EuropaImport.h"
#include "distributions/TransatClosing.h"

using namespace Qt::StringLiterals;

namespace cli {

namespace {

QString dayText(const QVariant& value)
{
    if (value.isNull())
        return {};
    QDateTime moment = value.toDateTime();
    if (!moment.isValid())
        moment = QDateTime(QDate::fromString(value.toString().left(10), Qt::ISODate), QTime(0, 0));
    if (!moment.isValid())
        return value.toString();
    return moment.time() == QTime(0, 0) ? moment.date().toString(u"yyyy-MM-dd"_s)
                                         : moment.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

QString amountText(const QVariant& value)
{
    if (value.isNull())
        return {};
    const double rounded = money::roundCents(value.toDouble());
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

// "--date AAAA-MM-JJ" and the file named last.
struct ImportArguments {
    CommandOptions options;
    QDate date;
    QString file;
};

std::optional<ImportArguments> importArguments(Context& context, const QString& command, const QStringList& switches)
{
    QStringList arguments = context.commandArguments;
    if (arguments.isEmpty() || arguments.last().startsWith(u"--"_s)) {
        printError(u"La commande "_s + command + u" attend le fichier à importer en dernier argument."_s);
        return std::nullopt;
    }
    ImportArguments result;
    result.file = arguments.takeLast();
    const auto options = parseOptions(arguments, {u"--date"_s}, switches, command);
    if (!options)
        return std::nullopt;
    result.options = *options;
    result.date = QDate::fromString(options->values.value(u"--date"_s), Qt::ISODate);
    if (!result.date.isValid()) {
        printError(u"La commande "_s + command + u" attend --date AAAA-MM-JJ."_s);
        return std::nullopt;
    }
    return result;
}

} // namespace

int listProducts(Context& context)
{
    if (!parseOptions(context.commandArguments, {}, {}, u"products"_s))
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        const SqlSelect list = ProductStore::list();
        QSqlQuery q = opened->dm->Dblirado().select(list.sql + u" ORDER BY id"_s, list.params);
        // The engines spell unaliased column names differently: the header is ours.
        writeCsvRow(context.out, QStringList{u"id"_s, u"cotage"_s, u"cocv"_s, u"libelle"_s, u"collection"_s,
                                             u"typeproduit"_s});
        while (q.next())
            writeCsvRow(context.out, QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4),
                                                  q.value(5)});
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int listMovements(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--from"_s, u"--to"_s}, {}, u"movements"_s);
    if (!options)
        return 2;
    QDate bounds[2];
    const QString names[2] = {u"--from"_s, u"--to"_s};
    for (int i = 0; i < 2; ++i) {
        if (!options->values.contains(names[i]))
            continue;
        bounds[i] = QDate::fromString(options->values.value(names[i]), Qt::ISODate);
        if (!bounds[i].isValid()) {
            printError(u"Les dates s'écrivent --from AAAA-MM-JJ --to AAAA-MM-JJ."_s);
            return 2;
        }
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        const SqlSelect list = MovementStore::list(bounds[0], bounds[1]);
        QSqlQuery q = opened->dm->Dblirado().select(list.sql + u" ORDER BY m.datemvt, m.id"_s, list.params);
        writeCsvRow(context.out, QStringList{u"id"_s, u"datemvt"_s, u"typemvt"_s, u"cotage"_s, u"qt"_s,
                                             u"montanttot"_s, u"iddepotd"_s, u"iddepota"_s, u"libelle"_s});
        while (q.next())
            writeCsvRow(context.out, QVariantList{q.value(u"id"_s), dayText(q.value(u"datemvt"_s)),
                                                  q.value(u"typemvt"_s), q.value(u"cotage"_s), q.value(u"qt"_s),
                                                  amountText(q.value(u"montanttot"_s)), q.value(u"iddepotd"_s),
                                                  q.value(u"iddepota"_s), q.value(u"libelle"_s)});
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int importEuropa(Context& context)
{
    const auto arguments =
        importArguments(context, u"import-europa"_s, {u"--simulate"_s, u"--ignore-errors"_s});
    if (!arguments)
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    const bool simulate = arguments->options.switches.contains(u"--simulate"_s);
    const bool ignoreErrors = arguments->options.switches.contains(u"--ignore-errors"_s);
    try {
        const EuropaOutcome outcome =
            EuropaImport(opened->dm->Dblirado())
                .run(arguments->file, arguments->date,
                     simulate ? EuropaImport::Mode::Simulate : EuropaImport::Mode::Import, ignoreErrors);
        if (!outcome.refusal.isEmpty()) {
            printError(outcome.refusal);
            return 1;
        }
        for (const QString& line : outcome.memo)
            context.out << line << '\n';
        context.out.flush();
        if (!simulate && outcome.errors > 0 && !ignoreErrors) {
            printError(u"Des références sont inconnues : rien n'a été importé (--ignore-errors importe les lignes "
                       u"correctes)."_s);
            return 1;
        }
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int importRights(Context& context)
{
    const auto arguments = importArguments(context, u"import-rights"_s, {});
    if (!arguments)
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        ConsoleProgress progress(false);
        const RightsImportOutcome outcome =
            CommercialRightsImport(opened->dm->Dblirado(), progress).run(arguments->file, arguments->date);
        if (!outcome.refusal.isEmpty()) {
            printError(outcome.refusal);
            return 1;
        }
        for (const QString& line : outcome.memo)
            context.out << line << '\n';
        context.out.flush();
        if (outcome.errors > 0) {
            printError(outcome.conclusion);
            return 1;
        }
        context.out << outcome.conclusion << '\n';
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int transatClosing(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {}, {u"--yes"_s}, u"transat-closing"_s);
    if (!options)
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    // Without --yes the question gets the safe answer: nothing is written.
    ConsolePrompter prompter(options->switches.contains(u"--yes"_s));
    ConsoleProgress progress(false);
    try {
        const std::optional<int> written = TransatClosing(opened->dm->Dblirado(), prompter, progress).run();
        if (!written)
            return 1;
        context.out << QString::number(*written) << u" compte(s) mis à jour. TERMINE !\n"_s;
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

} // namespace cli
