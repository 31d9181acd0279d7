#include "partners/ConversionFromPreviousVersion.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "partners/OldHolderFile.h"
#include "partners/OldRecordFile.h"
#include "partners/OldWorkFile.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// Widths of the columns that are narrower than the old fields.
constexpr int kShareKeyWidth = 8;
constexpr int kTerritoireWidth = 255;
constexpr int kGenreInstruWidth = 16;
constexpr int kCategorieWidth = 3;
constexpr int kCgWidth = 9;

using Row = QList<std::pair<QString, QVariant>>;

void insertRow(Database& db, const QString& table, const Row& row)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto& [column, value] : row) {
        columns << column;
        marks << u"?"_s;
        values << value;
    }
    db.exec(u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s)
                + u")"_s,
            values);
}

QString pathShown(const QString& directory, const QString& fileName)
{
    return QDir::toNativeSeparators(QDir::cleanPath(directory)) + QDir::separator() + fileName;
}

} // namespace

ConversionFromPreviousVersion::ConversionFromPreviousVersion(Database& db, Progress& progress)
    : m_db(db)
    , m_progress(progress)
{
}

ConversionFromPreviousVersion::Outcome ConversionFromPreviousVersion::run(const QString& directory)
{
    m_outcome = {};
    convertHolders(directory);
    if (!m_progress.cancelRequested())
        convertWorks(directory);
    if (m_progress.cancelRequested())
        note(u"Conversion interrompue : les enregistrements déjà repris sont conservés."_s);
    const Counts& c = m_outcome.counts;
    note(u"Ayants droit repris : "_s + QString::number(c.holdersAdded) + u", non repris : "_s
         + QString::number(c.holdersLeftOut) + u"."_s);
    note(u"Oeuvres reprises : "_s + QString::number(c.worksAdded) + u", non reprises : "_s
         + QString::number(c.worksLeftOut) + u"."_s);
    note(u"Parts reprises : "_s + QString::number(c.sharesAdded) + u", non reprises : "_s
         + QString::number(c.sharesLeftOut) + u"."_s);
    note(u"Formats repris : "_s + QString::number(c.formatsAdded) + u", commercialisations reprises : "_s
         + QString::number(c.releasesAdded) + u"."_s);
    return m_outcome;
}

void ConversionFromPreviousVersion::noteTrailing(const QString& fileName, qint64 bytes)
{
    if (bytes == 1)
        note(fileName + u" : le dernier octet ne forme pas un enregistrement complet ; il est ignoré."_s);
    else if (bytes > 1)
        note(fileName + u" : les "_s + QString::number(bytes)
             + u" derniers octets ne forment pas un enregistrement complet ; ils sont ignorés."_s);
}

void ConversionFromPreviousVersion::convertHolders(const QString& directory)
{
    m_progress.setStep(u"Traitement des Ayants droit"_s);
    OldRecordFile file(OldRecordFile::locate(directory, oldholderfile::kFileName), oldholderfile::kRecordSize);
    if (!file.open()) {
        note(u"Fichier "_s + pathShown(directory, oldholderfile::kFileName) + u" ne peut être ouvert."_s);
        return;
    }
    const qint64 total = file.recordCount();
    QByteArray record;
    while (!m_progress.cancelRequested() && file.next(record)) {
        m_progress.setProgress(file.recordNumber(), total);
        m_progress.keepAlive();
        const OldHolder holder = oldholderfile::parse(record);
        if (!holder.active)
            continue;
        if (holder.codeCle.trimmed().isEmpty()) {
            note(u"Ayant droit « "_s + holder.nom + u" » (enregistrement "_s + QString::number(file.recordNumber())
                 + u") sans code : non repris."_s);
            ++m_outcome.counts.holdersLeftOut;
            continue;
        }
        try {
            storeHolder(holder);
        } catch (const DatabaseError& e) {
            note(u"Ayant droit "_s + holder.codeCle + u" : "_s + e.message() + u" ; non repris."_s);
            ++m_outcome.counts.holdersLeftOut;
        }
    }
    noteTrailing(oldholderfile::kFileName, file.trailingBytes());
}

void ConversionFromPreviousVersion::storeHolder(const OldHolder& h)
{
    Transaction transaction(m_db);
    if (m_db.scalar(u"SELECT 1 FROM AD WHERE CodeCle = ?"_s, {h.codeCle}).isValid()) {
        note(u"Ayant droit "_s + h.codeCle + u" ("_s + h.nom + u") déjà présent : non repris."_s);
        ++m_outcome.counts.holdersLeftOut;
        return;
    }
    Row row{{u"CodeCle"_s, h.codeCle},
            {u"Nom"_s, h.nom},
            {u"Adr1"_s, h.adr1},
            {u"oldalias"_s, h.oldAlias},
            {u"Adr2"_s, h.adr2},
            {u"Adr3"_s, h.adr3},
            {u"Adr4"_s, h.adr4},
            {u"Tel1"_s, h.tel1},
            {u"Fax1"_s, h.fax1},
            {u"CodeCAE"_s, h.codeCae},
            {u"Etranger"_s, h.etranger},
            {u"Regroupement"_s, h.regroupement},
            {u"Decede"_s, h.decede},
            {u"EnAnglais"_s, h.enAnglais},
            {u"NePasPayer"_s, h.nePasPayer},
            {u"Preference"_s, h.preference},
            {u"Trimestre"_s, h.trimestre},
            {u"ProchainVersement"_s, h.prochainVersement},
            {u"ProchaineCessionCreance"_s, h.prochaineCessionCreance},
            {u"PTotalVerse"_s, h.pTotalVerse},
            {u"PTotalPercu"_s, h.pTotalPercu},
            {u"PTotalRembSacem"_s, h.pTotalRembSacem},
            {u"TotalFrais"_s, h.totalFrais},
            {u"FraisEnCours"_s, h.fraisEnCours},
            {u"LibelleFrais"_s, h.libelleFrais},
            {u"DecVoirDetail"_s, true},
            {u"DecVoirResume"_s, true},
            {u"DecVoirTotRub"_s, false},
            {u"DecVoirTotType"_s, false}};
    for (int k = 0; k < 6; ++k) {
        row.append({u"Heritier"_s + QString::number(k + 1), h.heritiers[k]});
        row.append({u"Heritier"_s + QString::number(k + 1) + u"Pct"_s, h.heritierPcts[k]});
    }
    insertRow(m_db, u"AD"_s, row);
    transaction.commit();
    ++m_outcome.counts.holdersAdded;
}

void ConversionFromPreviousVersion::convertWorks(const QString& directory)
{
    m_progress.setStep(u"Traitement des Oeuvres"_s);
    OldRecordFile file(OldRecordFile::locate(directory, oldworkfile::kFileName), oldworkfile::kRecordSize);
    if (!file.open()) {
        note(u"Fichier "_s + pathShown(directory, oldworkfile::kFileName) + u" ne peut être ouvert."_s);
        return;
    }
    const qint64 total = file.recordCount();
    QByteArray record;
    while (!m_progress.cancelRequested() && file.next(record)) {
        m_progress.setProgress(file.recordNumber(), total);
        m_progress.keepAlive();
        const OldWork work = oldworkfile::parse(record);
        if (!work.active)
            continue;
        if (work.cocv.trimmed().isEmpty()) {
            note(u"Oeuvre « "_s + work.titre + u" » (enregistrement "_s + QString::number(file.recordNumber())
                 + u") sans code : non reprise."_s);
            ++m_outcome.counts.worksLeftOut;
            continue;
        }
        const Counts before = m_outcome.counts;
        const int messagesBefore = int(m_outcome.messages.size());
        try {
            storeWork(work);
        } catch (const DatabaseError& e) {
            // Nothing of the work stayed: neither its counts nor its notes on shares.
            m_outcome.counts = before;
            m_outcome.messages.resize(messagesBefore);
            note(u"Oeuvre "_s + work.cocv + u" : "_s + e.message() + u" ; non reprise."_s);
            ++m_outcome.counts.worksLeftOut;
        }
    }
    noteTrailing(oldworkfile::kFileName, file.trailingBytes());
}

void ConversionFromPreviousVersion::storeWork(const OldWork& w)
{
    Transaction transaction(m_db);
    if (m_db.scalar(u"SELECT 1 FROM OEU WHERE Cocv = ?"_s, {w.cocv}).isValid()) {
        note(u"Oeuvre "_s + w.cocv + u" ("_s + w.titre + u") déjà présente : non reprise."_s);
        ++m_outcome.counts.worksLeftOut;
        return;
    }
    insertRow(m_db, u"OEU"_s,
              {{u"Cocv"_s, w.cocv},
               {u"TitreSacem"_s, w.titre},
               {u"TitreLong"_s, w.titre},
               {u"SousTitre"_s, w.sousTitre},
               {u"Cotage"_s, w.cotage},
               {u"Interprete"_s, w.interprete},
               {u"DateDepotSacem"_s, w.dateDepotSacem},
               {u"NatSacem"_s, w.natSacem},
               {u"DateDepotLegal"_s, w.dateDepotLegal},
               {u"WashDate1"_s, w.washDate1},
               {u"WashNum1"_s, w.washNum1},
               {u"WashDate2"_s, w.washDate2},
               {u"WashNum2"_s, w.washNum2},
               {u"Genre"_s, w.genre},
               {u"Duree"_s, w.duree},
               {u"InfosDecl1"_s, w.infosDecl1},
               {u"DateContrat"_s, w.dateContrat},
               {u"BenefContrat"_s, w.benefContrat},
               {u"Societe"_s, w.societe},
               {u"Compte"_s, w.compte},
               {u"Territoire"_s, w.territoire.left(kTerritoireWidth)},
               {u"DepotSacem"_s, w.depotSacem},
               {u"Observations"_s, w.observations},
               {u"FormatDejaFabrique"_s, w.formatDejaFabrique},
               {u"FormatStock"_s, w.formatStock},
               {u"DateDernierDecZeroFormat"_s, w.dateDernierDecZeroFormat},
               {u"DateDerniereVenteFormat"_s, w.dateDerniereVenteFormat},
               {u"DateFinContrat"_s, w.dateFinContrat},
               {u"ContratGeneral"_s, w.contratGeneral},
               {u"GenreInstru"_s, w.genreInstru.left(kGenreInstruWidth)},
               {u"FraisEngages"_s, w.fraisEngages},
               {u"ReversExcept"_s, w.reversExcept},
               {u"DateCrea"_s, QDate::currentDate()}});
    if (w.declaredShareCount > oldworkfile::kShareSlots)
        note(u"Oeuvre "_s + w.cocv + u" : "_s + QString::number(w.declaredShareCount)
             + u" parts annoncées, le fichier n'en contient que 20 ; ces 20 sont reprises."_s);
    for (const OldShare& s : w.shares) {
        if (s.codeCle.size() > kShareKeyWidth) {
            // A cut key could name another holder, who would then be paid.
            note(u"Oeuvre "_s + w.cocv + u" : la part de l'ayant droit "_s + s.codeCle
                 + u" n'est pas reprise, son code dépasse "_s + QString::number(kShareKeyWidth)
                 + u" caractères."_s);
            ++m_outcome.counts.sharesLeftOut;
            continue;
        }
        insertRow(m_db, u"OAd"_s,
                  {{u"Cocv"_s, w.cocv},
                   {u"CodeCle"_s, s.codeCle},
                   {u"EstCommercial"_s, s.estCommercial},
                   {u"EstGestionnaire"_s, s.estGestionnaire},
                   {u"QPDep"_s, s.qpDep},
                   {u"QPDrm"_s, s.qpDrm},
                   {u"QPPhono"_s, s.qpPhono},
                   {u"QPDivers"_s, s.qpDivers},
                   {u"QPEtranger"_s, s.qpEtranger},
                   {u"QPEtDep"_s, s.qpEtranger},
                   {u"QPEtDrm"_s, s.qpEtranger},
                   {u"QPEtPhono"_s, s.qpEtranger},
                   {u"QPEtDivers"_s, s.qpEtranger},
                   {u"QPEtPartitions"_s, s.qpEtranger},
                   {u"QPEtRecueils"_s, s.qpEtranger},
                   {u"QPEtLicences"_s, s.qpEtranger},
                   {u"QPPartitions"_s, s.qpPartitions},
                   {u"QPRecueils"_s, s.qpRecueils},
                   {u"QPLicences"_s, s.qpLicences},
                   {u"QPDepSacem"_s, s.qpDepSacem},
                   {u"QPDrmSacem"_s, s.qpDrmSacem},
                   {u"QPPhonoSacem"_s, s.qpPhonoSacem},
                   {u"Categorie"_s, s.categorie.left(kCategorieWidth)},
                   {u"CG"_s, s.cg.left(kCgWidth)},
                   {u"Creator"_s, u"3"_s}});
        ++m_outcome.counts.sharesAdded;
    }
    for (const OldFormat& f : w.formats) {
        insertRow(m_db, u"Formats"_s, {{u"cocv"_s, w.cocv}, {u"Date"_s, f.date}, {u"Libelle"_s, f.libelle}});
        ++m_outcome.counts.formatsAdded;
    }
    for (const OldRelease& r : w.releases) {
        insertRow(m_db, u"Commercialisations"_s,
                  {{u"cocv"_s, w.cocv}, {u"Date"_s, r.date}, {u"Reference"_s, r.reference}, {u"Marque"_s, r.marque}});
        ++m_outcome.counts.releasesAdded;
    }
    transaction.commit();
    ++m_outcome.counts.worksAdded;
}
