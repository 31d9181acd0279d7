// The reintegration of SACEM's return of a declaration, and the works it brought back.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "core/Progress.h"
#include "sacem/Hrf2ReturnImport.h"
#include "sacem/ReturnedWorks.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

void writeReport(QTextStream& out, const QList<Hrf2ReturnImport::ReportRow>& report)
{
    writeCsvRow(out, QStringList{u"numligne"_s, u"msg"_s, u"titre"_s, u"cocv"_s});
    for (const Hrf2ReturnImport::ReportRow& row : report)
        writeCsvRow(out, QStringList{QString::number(row.numligne), row.msg, row.titre, row.cocv});
}

} // namespace

int importHrf2Return(Context& context)
{
    QStringList arguments = context.commandArguments;
    if (arguments.isEmpty() || arguments.last().startsWith(u"--"_s)) {
        printError(u"La commande hrf2-return attend le fichier des retours SACEM en dernier."_s);
        return 2;
    }
    Hrf2ReturnImport::Options options;
    options.filePath = arguments.takeLast();
    const auto parsed = parseOptions(arguments, {u"--now"_s, u"--report"_s}, {}, u"hrf2-return"_s);
    if (!parsed)
        return 2;
    if (parsed->values.contains(u"--now"_s)) {
        options.now = QDateTime::fromString(parsed->values.value(u"--now"_s), u"yyyy-MM-ddTHH:mm:ss"_s);
        if (!options.now.isValid()) {
            printError(u"--now attend une date et une heure AAAA-MM-JJTHH:MM:SS."_s);
            return 2;
        }
    }

    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    ConsoleProgress progress(false);
    Hrf2ReturnImport import(opened->dm->Dblirado(), opened->prompter, progress);
    const Hrf2ReturnImport::Outcome outcome = import.run(options);
    if (outcome != Hrf2ReturnImport::Outcome::Finished)
        return 1;

    if (parsed->values.contains(u"--report"_s)) {
        QFile file(parsed->values.value(u"--report"_s));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            printError(u"Impossible d'écrire le rapport "_s + file.fileName() + u" : les retours sont intégrés."_s);
            return 1;
        }
        QTextStream reportOut(&file);
        writeReport(reportOut, import.report());
    } else {
        writeReport(context.out, import.report());
    }
    context.out << u"Groupe : "_s << import.groupName() << '\n'
                << Hrf2ReturnImport::countMessage(import.worksIntegrated()) << '\n';
    return 0;
}

int listReturnedWorks(Context& context)
{
    if (!context.commandArguments.isEmpty()) {
        printError(u"La commande hrf2-returned ne prend aucun argument."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        const QList<returnedworks::Row> rows = returnedworks::list(opened->dm->Dblirado());
        writeCsvRow(context.out, QStringList{u"id"_s, u"cotage"_s, u"codesacem"_s, u"titre"_s, u"dateretoursacem"_s,
                                             u"numimport"_s, u"numexport"_s});
        for (const returnedworks::Row& row : rows)
            writeCsvRow(context.out, QVariantList{row.id, row.cotage, row.codeSacem, row.titre, row.dateRetour,
                                                  row.numImport, row.numExport});
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

} // namespace cli
