#pragma once

#include "catalogue/SqlSelect.h"
#include "core/report/TableReport.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class Database;

// What the work form shows read-only: the distribution lines imported for
// the work, its groups, its supports.
namespace workform {

// General-rights lines (RepartDG) of the work, with the description of
// their heading ("descr"); key: numrepart, id.
SqlSelect generalRightsLines(const QString& cocv);

// Phono lines (RepartPhono) of the work, each with the description of its
// heading ("descr"), its support reference ("reference": prefix, "-",
// suffix) and the SACEM part of the line ("pctsacem", in percent), by
// distribution.
QList<QVariantMap> phonoLines(Database& db, const QString& cocv);

// Groups holding the work: id, nom, by name.
SqlSelect groupsOf(const QString& cocv);

// Supports holding the work: reference, refprefixe, refsuffixe, nom,
// artiste, typedesupport, nboccurences. A link to a support that is not in
// Disques still shows its reference.
SqlSelect supportsOf(const QString& cocv);

// "LISTE DES REFERENCES POUR L' OEUVRE: " + code: the distinct supports of
// the work with their title, artist and reference.
TableReport referencesReport(Database& db, const QString& cocv, const QString& title);

// The title of the printed grids of the form.
QString phonoGridTitle(const QString& cocv, const QString& title);
QString generalRightsGridTitle(const QString& cocv, const QString& title);

} // namespace workform
