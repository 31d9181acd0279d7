#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// The SACEM shares of the works (OAd.QPDepSacem, QPDrmSacem, QPPhonoSacem):
// the society's files give the whole list of a work's holders, so a work's
// shares are put to 0 and the holders the file names are written again. The
// catalogue file import and the reintegration of declaration returns both
// go through here.
namespace sacemshares {

struct Share {
    QString cocv;
    QString codeCle;
    QString categorie;
    double dep = 0;
    double drm = 0;
    double pho = 0;
};

// Which rows receive the creator mark: a new row always; an existing one
// only when the file takes the share over.
enum class CreatorMark { NewRowsOnly, EveryRowWritten };

enum class Written { Updated, Added };

// Puts the three SACEM shares of every share of the work to 0.
void resetWork(Database& db, const QString& cocv);

// Writes the three SACEM shares of the row (cocv, codecle, categorie), adding
// the row when the work has none for that holder and category.
Written write(Database& db, const Share& share, const QString& creator, CreatorMark mark);

// The columns and values of the row write() adds, for a writer that gathers
// the new rows of many works and adds them together.
const QStringList& newRowColumns();
QVariantList newRowValues(const Share& share, const QString& creator);

} // namespace sacemshares
