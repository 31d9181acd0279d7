#pragma once

#include "sacem/ExternalImportChoice.h"

#include <QStringList>

class Database;
class Progress;

// Loads a Cafe'Concerto file into the holding tables, in one transaction.
// The parties whose name contains a listed name (the list "CafeConcerto.txt"
// beside the program) have their shares collected by the sub-publisher.
namespace cafeconcertoimport {

inline constexpr QStringView kNamesListFile = u"CafeConcerto.txt";

externalformats::ReaderOutcome run(Database& db, const ExternalImportFile& file, const QStringList& listedNames,
                                   Progress& progress);

} // namespace cafeconcertoimport
