#include "partners/IrisAndBucksReaders.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "partners/BucksReader.h"
#include "partners/IrisReader.h"
#include "partners/PartnerFileLines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <optional>

using namespace Qt::StringLiterals;

namespace partnerimport {

namespace {

std::optional<QByteArray> contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void markOriginalPublisher(Database& db, qint64 idAd)
{
    if (db.scalar(u"SELECT COUNT(*) FROM extmatch WHERE idad = ?"_s, {idAd}).toInt() == 0)
        db.exec(u"INSERT INTO extmatch (idad) VALUES (?)"_s, {idAd});
}

QString unreadable(const QString& path)
{
    return u"Impossible de lire le fichier %1. Import annulé."_s.arg(QDir::toNativeSeparators(path));
}

} // namespace

QString noSubPublisherCae()
{
    return u"Le sous-éditeur choisi n'a pas de numéro CAE. Import annulé."_s;
}

externalformats::ReaderOutcome store(Database& db, const ExternalImportFile& file, const PartnerCatalogue& catalogue,
                                     Progress& progress, const Summary& summary)
{
    if (!catalogue.refusal.isEmpty())
        return {false, catalogue.refusal};
    // The sub-publisher is found by its CAE number: an empty one would be
    // taken for any party without a number.
    if (file.subPublisherCae.trimmed().isEmpty())
        return {false, noSubPublisherCae()};

    ExternalCatalogueStore frame(db, file);
    const qint64 total = catalogue.works.size();
    qint64 done = 0;
    progress.setProgress(0, total);
    for (const PartnerWork& parsed : catalogue.works) {
        ExternalWork work = parsed.work;
        for (qsizetype i = 0; i < parsed.parties.size(); ++i) {
            work.shares[i].idAd = frame.partyNamed(parsed.parties.at(i));
            if (parsed.originalPublisher.value(i))
                markOriginalPublisher(db, work.shares[i].idAd);
        }
        frame.storeWork(work);
        progress.setProgress(++done, total);
        progress.keepAlive();
    }
    frame.commit();
    QStringList message{summary(frame.numImport(), frame.worksStored())};
    message << catalogue.refusedWorks;
    return {true, message.join(u'\n')};
}

} // namespace partnerimport

namespace {

externalformats::ReaderOutcome readIris(Database& db, const ExternalImportFile& file, Progress& progress,
                                        const QString& namesListFolder)
{
    const std::optional<QByteArray> content = partnerimport::contentOf(file.fileName);
    if (!content)
        return {false, partnerimport::unreadable(file.fileName)};
    const QString folder = namesListFolder.isEmpty() ? QCoreApplication::applicationDirPath() : namesListFolder;
    const std::optional<QByteArray> names = partnerimport::contentOf(QDir(folder).filePath(u"IRIS.txt"_s));
    const IrisReader reader(names ? partnerfile::names(*names) : QStringList());
    progress.setStep(u"Import IRIS"_s);
    return partnerimport::store(db, file, reader.read(partnerfile::lines(*content)), progress,
                                [](int, int works) -> QString { return QString::number(works) + u" oeuvre(s) importée(s)"_s; });
}

externalformats::ReaderOutcome readBucks(Database& db, const ExternalImportFile& file, Progress& progress)
{
    const std::optional<QByteArray> content = partnerimport::contentOf(file.fileName);
    if (!content)
        return {false, partnerimport::unreadable(file.fileName)};
    const PartnerCatalogue catalogue = BucksReader().read(partnerfile::lines(*content));
    progress.setStep(u"Import Bucks music"_s);
    return partnerimport::store(db, file, catalogue, progress, [&](int numImport, int) -> QString {
        QString message = u"Import n°"_s + QString::number(numImport) + u" - BucksMusic effectué"_s;
        if (catalogue.blankDates > 0)
            message += u"\n"_s + QString::number(catalogue.blankDates) + u" Dates nulles = 01/01/1900"_s;
        return message;
    });
}

} // namespace

void installIrisAndBucksReaders(const QString& namesListFolder)
{
    externalformats::install(externalformats::Iris,
                             [namesListFolder](Database& db, const ExternalImportFile& file, Progress& progress) {
                                 return readIris(db, file, progress, namesListFolder);
                             });
    externalformats::install(externalformats::BucksMusic, readBucks);
}

void installIrisAndBucksReaders()
{
    installIrisAndBucksReaders(QString()); // the program's folder, once the program runs
}
