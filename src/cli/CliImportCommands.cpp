// Commands that import SACEM statements, printing the counters the import
// windows show.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "core/Progress.h"
#include "distributions/DgImport.h"

#include <QElapsedTimer>
#include <functional>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// A line on stderr now and then while records are read.
class ImportProgress final : public Progress {
public:
    explicit ImportProgress(std::function<qint64()> recordsRead) : m_recordsRead(std::move(recordsRead))
    {
        m_timer.start();
    }
    void setStep(const QString& text) override { QTextStream(stderr) << text << '\n'; }
    void keepAlive() override
    {
        if (m_timer.elapsed() < 1000)
            return;
        m_timer.restart();
        QTextStream(stderr) << u"Lignes lues : "_s << m_recordsRead() << '\n';
    }

private:
    std::function<qint64()> m_recordsRead;
    QElapsedTimer m_timer;
};

struct ImportArguments {
    QString number;
    QString group;
    bool noNewWorks = false;
    bool yes = false;
    QString file;
};

std::optional<ImportArguments> importArguments(const Context& context, const QString& command)
{
    QStringList arguments = context.commandArguments;
    if (arguments.isEmpty() || arguments.last().startsWith(u"--"_s)) {
        printError(u"La commande "_s + command + u" attend le fichier à importer en dernier."_s);
        return std::nullopt;
    }
    ImportArguments result;
    result.file = arguments.takeLast();
    const auto options = parseOptions(arguments, {u"--repart"_s, u"--group"_s},
                                      {u"--no-new-works"_s, u"--yes"_s}, command);
    if (!options)
        return std::nullopt;
    if (!options->values.contains(u"--repart"_s)) {
        printError(u"La commande "_s + command + u" attend --repart N."_s);
        return std::nullopt;
    }
    result.number = options->values.value(u"--repart"_s);
    result.group = options->values.value(u"--group"_s);
    result.noNewWorks = options->switches.contains(u"--no-new-works"_s);
    result.yes = options->switches.contains(u"--yes"_s);
    return result;
}

void printCounters(QTextStream& out, qint64 records, qint64 newWorks, int headings, const QString& group,
                   const QString& state)
{
    out << u"Lignes lues : "_s << records << '\n'
        << u"Nouvelles oeuvres (à documenter) : "_s << newWorks << '\n'
        << u"Rubriques ajoutées : "_s << headings << '\n';
    if (!group.isEmpty())
        out << u"Groupe : "_s << group << '\n';
    out << state << '\n';
}

} // namespace

int importGeneralRights(Context& context)
{
    const auto arguments = importArguments(context, u"import-dg"_s);
    if (!arguments)
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    ConsolePrompter prompter(arguments->yes);
    DgImport* running = nullptr;
    ImportProgress progress([&running] { return running ? running->counters().recordsRead : 0; });
    DgImport import(opened->dm->Dblirado(), prompter, progress);
    running = &import;
    DgImport::Options options;
    options.filePath = arguments->file;
    options.distributionNumber = arguments->number;
    options.noNewWorks = arguments->noNewWorks;
    options.groupName = arguments->group.isEmpty() ? DgImport::defaultGroupName(options.today) : arguments->group;
    const DgImport::State state = import.run(options);
    if (state == DgImport::State::NotStarted)
        return 1;
    const DgImport::Counters& counters = import.counters();
    printCounters(context.out, counters.recordsRead, counters.newWorks, counters.headingsAdded,
                  import.groupName(), DgImport::stateText(state));
    return state == DgImport::State::Finished ? 0 : 1;
}

} // namespace cli
