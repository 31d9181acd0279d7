// Commands that list the catalogue as the windows' searches would.
#include "catalogue/CatalogueSearch.h"
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// Runs the search the window would run and prints the chosen columns of its
// rows, in its order, under the given header.
int printSearch(Context& context, const std::function<SqlSelect(const SqlDialect&)>& search,
                const QStringList& columns, const QStringList& header)
{
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    try {
        const SqlSelect select = search(db.dialect());
        QSqlQuery query = db.select(select.sql, select.params);
        writeCsvRow(context.out, header);
        while (query.next()) {
            QVariantList row;
            for (const QString& column : columns)
                row << query.value(column);
            writeCsvRow(context.out, row);
        }
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

} // namespace

int listRightsHolders(Context& context)
{
    const auto options =
        parseOptions(context.commandArguments, {u"--name"_s, u"--key"_s}, {u"--groups"_s}, u"holders"_s);
    if (!options)
        return 2;
    const cataloguesearch::RightsHolderCriteria criteria{options->values.value(u"--name"_s),
                                                         options->values.value(u"--key"_s),
                                                         options->switches.contains(u"--groups"_s)};
    return printSearch(
        context, [&](const SqlDialect& dialect) { return cataloguesearch::rightsHolders(dialect, criteria); },
        {u"codecle"_s, u"nom"_s}, {u"codecle"_s, u"nom"_s});
}

int listWorks(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--title"_s, u"--cocv"_s, u"--cotage"_s}, {},
                                      u"works"_s);
    if (!options)
        return 2;
    const cataloguesearch::WorkCriteria criteria{options->values.value(u"--title"_s),
                                                 options->values.value(u"--cocv"_s),
                                                 options->values.value(u"--cotage"_s)};
    return printSearch(
        context, [&](const SqlDialect& dialect) { return cataloguesearch::works(dialect, criteria); },
        {u"cocv"_s, u"titrelong"_s, u"cotage"_s, u"soc"_s}, {u"cocv"_s, u"titrelong"_s, u"cotage"_s, u"societe"_s});
}

} // namespace cli
