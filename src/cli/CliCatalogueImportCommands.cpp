// The import of the SACEM catalogue file, printing the counters its window shows.
#include "catalogue/CatalogueImport.h"
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "core/Progress.h"

#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// The records read, on stderr, once a second.
class CatalogueImportProgress final : public Progress {
public:
    CatalogueImportProgress() { timer_.start(); }
    void setStep(const QString& text) override { QTextStream(stderr) << text << '\n'; }
    void setProgress(qint64 value, qint64) override { read_ = value; }
    void keepAlive() override
    {
        if (timer_.elapsed() < 1000)
            return;
        timer_.restart();
        QTextStream(stderr) << u"Lignes lues : "_s << read_ << '\n';
    }

private:
    QElapsedTimer timer_;
    qint64 read_ = 0;
};

} // namespace

int importCatalogue(Context& context)
{
    QStringList arguments = context.commandArguments;
    if (arguments.isEmpty() || arguments.last().startsWith(u"--"_s)) {
        printError(u"La commande import-cat attend le fichier à importer en dernier."_s);
        return 2;
    }
    CatalogueImport::Options options;
    options.filePath = arguments.takeLast();
    const auto parsed = parseOptions(arguments, {u"--company"_s, u"--group"_s}, {u"--no-new-works"_s, u"--yes"_s},
                                     u"import-cat"_s);
    if (!parsed)
        return 2;
    if (parsed->values.contains(u"--company"_s)) {
        bool ok = false;
        options.companyId = parsed->values.value(u"--company"_s).toInt(&ok);
        if (!ok) {
            printError(u"--company attend le numéro d'une société."_s);
            return 2;
        }
    }
    options.noNewWorks = parsed->switches.contains(u"--no-new-works"_s);
    options.groupName = parsed->values.value(u"--group"_s, CatalogueImport::defaultGroupName(options.today));

    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    ConsolePrompter prompter(parsed->switches.contains(u"--yes"_s));
    CatalogueImportProgress progress;
    CatalogueImport import(opened->dm->Dblirado(), prompter, progress);
    const CatalogueImport::State state = import.run(options);
    if (state == CatalogueImport::State::NotStarted)
        return 1;
    const CatalogueImport::Counters& counters = import.counters();
    context.out << u"Type de fichier : "_s << cat1::kindName(*import.kind()) << '\n'
                << u"Ayants droit : "_s << counters.holders << '\n'
                << u"Oeuvres : "_s << counters.works << '\n'
                << u"Liens : "_s << counters.links << '\n'
                << u"Lignes lues : "_s << counters.recordsRead << '\n'
                << u"Enregistrements ignorés : "_s << counters.skipped << '\n';
    if (!import.groupName().isEmpty())
        context.out << u"Groupe : "_s << import.groupName() << '\n';
    context.out << CatalogueImport::stateText(state) << '\n';
    return state == CatalogueImport::State::Finished ? 0 : 1;
}

} // namespace cli
