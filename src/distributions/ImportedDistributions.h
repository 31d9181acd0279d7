#pragma once

#include "core/report/Report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;

// Which distributions were imported, and from which files: the lines of each
// imported file are counted per distribution, phono files beside general-rights
// files of the same number.
namespace importeddistributions {

// One phono file and one general-rights file of the same distribution; a
// distribution imported from two files of one kind appears once per pair.
struct ImportedPair {
    std::optional<int> number; // none for lines stored without a number
    QString phonoFile;         // signature names; empty when that kind is missing
    QString generalRightsFile;
    qint64 phonoLines = 0;
    qint64 generalRightsLines = 0;
};

// Ordered by distribution number, then by file names.
QList<ImportedPair> list(Database& db);

// "LISTE DES REPARTITIONS IMPORTEES".
Report report(const QList<ImportedPair>& pairs, const QDate& printed = QDate::currentDate());

} // namespace importeddistributions
