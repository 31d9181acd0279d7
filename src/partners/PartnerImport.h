#pragma once

#include "sacem/ExternalImportChoice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What the partner readers share around the storing frame.
namespace partnerimport {

// ExtOE.Cotage: a longer catalogue number would be cut into another work's.
inline constexpr int kCatalogueNumberWidth = 10;

// Why nothing can be imported for this sub-publisher, or empty: one without
// a CAE number would be found again as every other sub-publisher without one.
QString subPublisherRefusal(const ExternalImportFile& file);

std::optional<QByteArray> fileBytes(const QString& path);
QString unreadableFile(const QString& path);

// The refusal line of a work whose catalogue number does not fit.
QString catalogueNumberTooLong(const QString& cotage);

// The count of works, then one line per work left out.
QString finalMessage(int worksStored, const QStringList& notes);

externalformats::ReaderOutcome interrupted();

} // namespace partnerimport
