/*
 * Loads a partner's Catalog Shipment file into the holding tables through
 * `ExternalCatalogueStore`. The file is refused for a sub-publisher refusal, unreadable bytes, a
 * missing header, or a sending number already recorded for the sender. Each work has its share
 * party codes resolved to ad ids; original publishers are marked in extmatch, and controlled
 * publishers' collection shares are moved to handed. Works with an overlong catalogue number or
 * one already loaded from this sender are skipped and noted. `store.commit` runs only after every
 * work, so a cancellation returns before it.
 */
#include "partners/CatalogShipmentImport.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "partners/CatalogShipmentReader.h"
#include "partners/PartnerFileLines.h"
#include "partners/PartnerImport.h"

using namespace Qt::StringLiterals;

namespace catalogshipmentimport {

namespace {

// Matches on both the sender and the file's sending number, stored as idmaestro.
bool alreadyLoaded(Database& db, const ExternalImportFile& file, const QString& sendingNumber)
{
    return db.scalar(u"SELECT COUNT(*) FROM extimports WHERE idexpediteur = ? AND idmaestro = ?"_s,
                     {file.senderId, sendingNumber})
               .toInt() > 0;
}

bool workLoadedFromSender(Database& db, const ExternalImportFile& file, const QString& cotage)
{
    // Only works stored by imports of this same sender count.
    return db.scalar(u"SELECT COUNT(*) FROM extoe o JOIN extimports i ON i.numimport = o.numimport "
                     u"WHERE o.cotage = ? AND i.idexpediteur = ?"_s,
                     {cotage, file.senderId})
               .toInt() > 0;
}

// The original publishers wait for their contract number in ExtMatch.
void markOriginalPublisher(Database& db, qint64 idAd)
{
    // At most one extmatch row is added per ad.
    if (db.scalar(u"SELECT COUNT(*) FROM extmatch WHERE idad = ?"_s, {idAd}).toInt() == 0)
        db.exec(u"INSERT INTO extmatch (idad) VALUES (?)"_s, {idAd});
}

qint64 partyOf(ExternalCatalogueStore& store, const CatalogShipment& shipment, const QString& code)
{
    if (const std::optional<qint64> known = store.partyWithCode(code))
        return *known;
    // An unknown code takes the party from the 18/19 records, or a default party when the file
    // named none; the code is set either way before adding.
    ExternalParty party = shipment.parties.value(code);
    party.codeMaestro = code;
    return store.addParty(party);
}

ExternalShare storedShare(const ShipmentShare& read, qint64 idAd)
{
    ExternalShare s;
    s.idAd = idAd;
    s.categorie = read.categorie;
    s.control = read.control;
    s.pOwn = read.pOwn;
    s.mOwn = read.mOwn;
    // Writer categories here are A, C and CA.
    const bool writer = read.categorie == u"A"_s || read.categorie == u"C"_s || read.categorie == u"CA"_s;
    // For example, a controlled publisher with pColl 50 is stored with pHanded 50, while pColl is
    // left at its default.
    if (read.control && !writer) {
        // A controlled publisher's collection passes to the sub-publisher.
        s.pHanded = read.pColl;
        s.mHanded = read.mColl;
    } else {
        s.pColl = read.pColl;
        s.mColl = read.mColl;
    }
    return s;
}

} // namespace

externalformats::ReaderOutcome run(Database& db, const ExternalImportFile& file, Progress& progress)
{
    if (const QString why = partnerimport::subPublisherRefusal(file); !why.isEmpty())
        return {false, why};
    const std::optional<QByteArray> bytes = partnerimport::fileBytes(file.fileName);
    if (!bytes)
        return {false, partnerimport::unreadableFile(file.fileName)};
    const catalogshipment::Reading reading = catalogshipment::read(partnerfile::lines(*bytes));
    if (!reading.shipment)
        return {false, reading.refusal};
    const CatalogShipment& shipment = *reading.shipment;
    if (alreadyLoaded(db, file, shipment.sendingNumber))
        return {false, u"Vous avez dejà importé ce fichier !"_s};

    // The copy carries type "CA" and the sending number for the store, while the sender checks
    // keep using `file`.
    ExternalImportFile withSending = file;
    withSending.typeImport = u"CA"_s;
    withSending.idMaestro = shipment.sendingNumber;
    ExternalCatalogueStore store(db, withSending);
    // The reader's notes about duplicate works start the list.
    QStringList notes = shipment.refusedWorks;
    const qsizetype total = shipment.works.size();
    for (qsizetype i = 0; i < total; ++i) {
        progress.setProgress(i, total);
        progress.keepAlive();
        // Returns before `store.commit`, so nothing of this run is committed.
        if (progress.cancelRequested())
            return partnerimport::interrupted();
        const ShipmentWork& read = shipment.works.at(i);
        const QString& cotage = read.work.cotage;
        if (cotage.size() > partnerimport::kCatalogueNumberWidth) {
            notes << partnerimport::catalogueNumberTooLong(cotage);
            continue;
        }
        // An empty catalogue number is never checked against earlier imports.
        if (!cotage.isEmpty() && workLoadedFromSender(db, file, cotage)) {
            notes << u"Oeuvre "_s + cotage + u" déjà importée de ce partenaire : laissée telle quelle."_s;
            continue;
        }
        // Copied so the resolved shares can be appended; the read work has none of its own.
        ExternalWork work = read.work;
        for (const ShipmentShare& share : read.shares) {
            const qint64 idAd = partyOf(store, shipment, share.partyCode);
            if (share.originalPublisher)
                markOriginalPublisher(db, idAd);
            work.shares.append(storedShare(share, idAd));
        }
        store.storeWork(work);
    }
    progress.setProgress(total, total);
    store.commit();
    return {true, partnerimport::finalMessage(store.worksStored(), notes)};
}

} // namespace catalogshipmentimport
