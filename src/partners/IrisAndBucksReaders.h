#pragma once

#include "partners/PartnerCatalogue.h"
#include "sacem/ExternalImportChoice.h"

#include <functional>

class Database;
class Progress;

// Registers the "IRIS (Peermusic)" and "Bucks music" readers with the import
// window's dispatcher. IRIS reads its names list "IRIS.txt" from the
// program's folder, or from the folder given (empty: the program's).
void installIrisAndBucksReaders();
void installIrisAndBucksReaders(const QString& namesListFolder);

namespace partnerimport {

// Stores what a format reader read, in one transaction: every work with its
// parties found or added by name, or nothing when the file was refused.
// `summary` words the end message from the import's number and the count
// of works stored.
using Summary = std::function<QString(int numImport, int worksStored)>;
externalformats::ReaderOutcome store(Database& db, const ExternalImportFile& file, const PartnerCatalogue& catalogue,
                                     Progress& progress, const Summary& summary);

QString noSubPublisherCae();

} // namespace partnerimport
