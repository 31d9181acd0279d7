// Commands that import SACEM statements, printing the counters the import
// windows show.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "core/Progress.h"
#include "distributions/DgImport.h"
#include "distributions/PhonoImport.h"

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
        // Nothing new while the import waits for another one to end.
        const qint64 read = m_recordsRead();
        if (read == m_printed)
            return;
        m_printed = read;
        QTextStream(stderr) << u"Lignes lues : "_s << read << '\n';
    }

private:
    std::function<qint64()> m_recordsRead;
    QElapsedTimer m_timer;
    qint64 m_printed = 0;
};

struct ImportArguments {
    QString number;
    QString group;
    bool noNewWorks = false;
    bool yes = false;
    bool noWait = false;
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
                                      {u"--no-new-works"_s, u"--yes"_s, u"--no-wait"_s}, command);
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
    result.noWait = options->switches.contains(u"--no-wait"_s);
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

// The two imports share their options, counters and states.
template <class Import>
int runImport(Context& context, const QString& command)
{
    const auto arguments = importArguments(context, command);
    if (!arguments)
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    ConsolePrompter prompter(arguments->yes);
    Import* running = nullptr;
    ImportProgress progress([&running] { return running ? running->counters().recordsRead : 0; });
    Import import(opened->dm->Dblirado(), prompter, progress);
    running = &import;
    typename Import::Options options;
    options.filePath = arguments->file;
    options.distributionNumber = arguments->number;
    options.noNewWorks = arguments->noNewWorks;
    options.groupName = arguments->group.isEmpty() ? Import::defaultGroupName(options.today) : arguments->group;
    options.whenBusy = arguments->noWait ? importbatch::WhenBusy::GiveUp : importbatch::WhenBusy::Wait;
    const typename Import::State state = import.run(options);
    if (state == Import::State::NotStarted)
        return 1;
    const auto& counters = import.counters();
    printCounters(context.out, counters.recordsRead, counters.newWorks, counters.headingsAdded,
                  import.groupName(), Import::stateText(state));
    // A record left out of the file is a failure of the import, even though
    // every record before it was imported.
    if (!import.note().isEmpty()) {
        prompter.warn(import.note());
        return 1;
    }
    return state == Import::State::Finished ? 0 : 1;
}

} // namespace

int importGeneralRights(Context& context)
{
    return runImport<DgImport>(context, u"import-dg"_s);
}

int importPhono(Context& context)
{
    return runImport<PhonoImport>(context, u"import-phono"_s);
}

} // namespace cli
