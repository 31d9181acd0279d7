/*
 * Imports a Cafe'Concerto file into the holding tables. It first rejects files that partnerimport
 * refuses for the sub-publisher and files it cannot read. It then parses the lines with
 * cafeconcerto::read and stores each kept work, with one share per party, through an
 * ExternalCatalogueStore typed "CA". Progress is updated, and a cancel request is checked before
 * each work. The store is committed only after the loop, and the final message counts the stored
 * works and lists the skipped catalogue numbers.
 */
#include "partners/CafeConcertoImport.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "partners/CafeConcertoReader.h"
#include "partners/PartnerFileLines.h"
#include "partners/PartnerImport.h"

using namespace Qt::StringLiterals;

namespace cafeconcertoimport {

externalformats::ReaderOutcome run(Database& db, const ExternalImportFile& file, const QStringList& listedNames,
                                   Progress& progress)
{
    if (const QString why = partnerimport::subPublisherRefusal(file); !why.isEmpty())
        return {false, why};
    const std::optional<QByteArray> bytes = partnerimport::fileBytes(file.fileName);
    if (!bytes)
        return {false, partnerimport::unreadableFile(file.fileName)};
    const cafeconcerto::Reading reading = cafeconcerto::read(partnerfile::lines(*bytes));
    // When the file lacks the Cafe'Concerto signature, no works are set and the reader's refusal
    // text becomes the outcome.
    if (!reading.works)
        return {false, reading.refusal};

    // The caller's file record stays untouched; only this copy carries the import type.
    ExternalImportFile typed = file;
    typed.typeImport = u"CA"_s;
    ExternalCatalogueStore store(db, typed);
    QStringList notes;
    const qsizetype total = reading.works->size();
    for (qsizetype i = 0; i < total; ++i) {
        progress.setProgress(i, total);
        progress.keepAlive();
        // Cancelling returns before store.commit() is reached.
        if (progress.cancelRequested())
            return partnerimport::interrupted();
        const CafeConcertoWork& read = reading.works->at(i);
        // A catalogue number that is too wide is noted for the final message and skipped, parties
        // and all.
        if (read.work.cotage.size() > partnerimport::kCatalogueNumberWidth) {
            notes << partnerimport::catalogueNumberTooLong(read.work.cotage);
            continue;
        }
        if (read.work.titre.isEmpty())
            continue; // nothing to declare without a title: its parties are not kept either
        ExternalWork work = read.work;
        for (const CafeConcertoParty& party : read.parties) {
            ExternalShare s;
            // The store returns the party's id for its name and category.
            s.idAd = store.partyNamed({party.nom, party.categorie, {}, {}});
            s.categorie = party.categorie;
            s.pOwn = party.pOwn;
            s.mOwn = party.mOwn;
            // A listed party's shares are handed on, and every other party's shares are collected.
            // For example, a listed party with pOwn 50 gets pHanded 50 and no pColl.
            if (partnerfile::isListed(party.nom, listedNames)) {
                s.pHanded = party.pOwn;
                s.mHanded = party.mOwn;
            } else {
                s.pColl = party.pOwn;
                s.mColl = party.mOwn;
            }
            work.shares.append(s);
        }
        store.storeWork(work);
    }
    // The bar is moved to full before the commit, since the loop stops one step short of the
    // total.
    progress.setProgress(total, total);
    store.commit();
    return {true, partnerimport::finalMessage(store.worksStored(), notes)};
}

} // namespace cafeconcertoimport
