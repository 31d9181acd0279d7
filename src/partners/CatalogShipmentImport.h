#pragma once

#include "sacem/ExternalImportChoice.h"

class Database;
class Progress;

// Loads a "Catalog Shipment" file of a partner into the holding tables, in
// one transaction. A sending number already loaded from that partner is
// refused; a work already loaded from that partner is left as it is.
namespace catalogshipmentimport {

externalformats::ReaderOutcome run(Database& db, const ExternalImportFile& file, Progress& progress);

} // namespace catalogshipmentimport
