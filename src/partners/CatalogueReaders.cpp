#include "partners/CatalogueReaders.h"

#include "partners/CafeConcertoImport.h"
#include "partners/CatalogShipmentImport.h"
#include "partners/IrisAndBucksReaders.h"
#include "partners/PartnerFileLines.h"
#include "sacem/ExternalImportChoice.h"

#include <QCoreApplication>
#include <QDir>

void installCatalogueReaders()
{
    // Counterpoint and Cafe'Concerto
    externalformats::install(externalformats::Counterpoint, catalogshipmentimport::run);
    externalformats::install(externalformats::CafeConcerto,
                             [](Database& db, const ExternalImportFile& file, Progress& progress) {
                                 // The names list stands beside the program, read at each import so
                                 // that an edit of it counts without a restart.
                                 const QString names = QDir(QCoreApplication::applicationDirPath())
                                                           .filePath(cafeconcertoimport::kNamesListFile.toString());
                                 return cafeconcertoimport::run(db, file, partnerfile::namesAt(names), progress);
                             });
    // IRIS and Bucks music
    installIrisAndBucksReaders();
}
