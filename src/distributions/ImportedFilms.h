#pragma once

#include "distributions/GeneralRightsRecord.h"
#include "core/MultiRowInsert.h"
#include "distributions/ImportLookups.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>

class Database;

namespace importbatch {
class Batch;
}

// The films a general-rights statement names. A film's row in Films follows
// the latest record naming it, and each film is linked once to each of its
// works (FOEU).
//
// The records of a film usually differ in some detail (the length of the
// work in the film, for one), so that each would rewrite the film. Only the
// last details of each film in a batch matter: they are kept until the batch
// commits and written then, once per film. The table ends as if every record
// had written its own details, and a batch that is not committed writes none.
class ImportedFilms {
public:
    ImportedFilms(Database& db, importbatch::Batch& batch);

    // Takes the film of a record that names one, for the work cocv.
    void take(const GeneralRightsRecord& record, const QString& cocv);
    // The links to films of a unit of gathered records (see
    // importbatch::Batch::gatheredRecord): written together, or forgotten.
    void writeUnit();
    void discardUnit();
    // Writes the details gathered since the last call; called inside the
    // batch's transaction just before it commits. A film that cannot be
    // written is left as it was; the records stay.
    void writePending();

private:
    // A film's details as a record gives them.
    struct Details {
        QString title;
        FilmDetails film;
    };
    void write(const QString& code, const Details& details);

    Database& db_;
    importbatch::Batch& batch_;
    QHash<QString, Details> pending_;                    // film code -> latest details of the batch
    importlookups::LastValues<QVariantList> written_;   // film code -> details last written
    importlookups::SeenKeys<> links_;                     // film code + work code, in FOEU
    QSet<QString> unitLinks_;                             // links of the unit being gathered
    MultiRowInsert unitLinkRows_;
};
