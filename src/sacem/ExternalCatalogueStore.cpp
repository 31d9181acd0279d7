#include "sacem/ExternalCatalogueStore.h"

#include "core/Database.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QVariant text(const QString& value, int width)
{
    const QString cut = value.trimmed().left(width);
    return cut.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cut);
}

QVariant date(const QDate& value)
{
    return value.isValid() ? QVariant(value) : QVariant(QMetaType::fromType<QDate>());
}

QVariant real(const QVariant& value)
{
    return value.isNull() || !value.isValid() ? QVariant(QMetaType::fromType<double>()) : QVariant(value.toDouble());
}

} // namespace

ExternalCatalogueStore::ExternalCatalogueStore(Database& db, const ExternalImportFile& file)
    : m_db(db), m_file(file), m_transaction(std::make_unique<Transaction>(db))
{
    m_numImport = int(m_db.insertReturningId(
        u"INSERT INTO extimports (dateimport, idexpediteur, idmaestro, typeimport, nomfichier) "
        u"VALUES (?, ?, ?, ?, ?)"_s,
        {QDateTime::currentDateTime(), m_file.senderId, text(m_file.idMaestro, 6), text(m_file.typeImport, 2),
         text(m_file.fileName, 250)},
        u"extimports"_s, u"numimport"_s));
    const QVariant found =
        m_db.scalar(u"SELECT MIN(id) FROM extad WHERE codecae = ?"_s, {m_file.subPublisherCae.trimmed()});
    if (!found.isNull() && found.isValid()) {
        m_subPublisherId = found.toLongLong();
        m_db.exec(u"UPDATE extad SET nom = ?, codecae = ?, \"type\" = 'SOUSED' WHERE id = ?"_s,
                  {text(m_file.subPublisherName, 50), text(m_file.subPublisherCae, 15), m_subPublisherId});
    } else {
        m_subPublisherId = m_db.insertReturningId(
            u"INSERT INTO extad (nom, codecae, \"type\", codemaestro, numimport) VALUES (?, ?, 'SOUSED', 'SOUSED', ?)"_s,
            {text(m_file.subPublisherName, 50), text(m_file.subPublisherCae, 15), m_numImport}, u"extad"_s,
            u"id"_s);
    }
}

ExternalCatalogueStore::~ExternalCatalogueStore() = default;

qint64 ExternalCatalogueStore::partyNamed(const ExternalParty& party)
{
    const QVariant found = m_db.scalar(u"SELECT MIN(id) FROM extad WHERE nom = ?"_s, {text(party.nom, 50)});
    if (!found.isNull() && found.isValid())
        return found.toLongLong();
    return addParty(party);
}

std::optional<qint64> ExternalCatalogueStore::partyWithCode(const QString& codeMaestro)
{
    const QVariant found = m_db.scalar(u"SELECT MIN(a.id) FROM extad a JOIN extimports i ON i.numimport = a.numimport "
                                       u"WHERE a.codemaestro = ? AND i.idexpediteur = ?"_s,
                                       {text(codeMaestro, 10), m_file.senderId});
    if (found.isNull() || !found.isValid())
        return std::nullopt;
    return found.toLongLong();
}

qint64 ExternalCatalogueStore::addParty(const ExternalParty& party)
{
    return m_db.insertReturningId(
        u"INSERT INTO extad (nom, \"type\", codecae, codemaestro, numimport) VALUES (?, ?, ?, ?, ?)"_s,
        {text(party.nom, 50), text(party.type, 20), text(party.codeCae, 15), text(party.codeMaestro, 10),
         m_numImport},
        u"extad"_s, u"id"_s);
}

bool ExternalCatalogueStore::storeWork(const ExternalWork& work)
{
    if (work.titre.trimmed().isEmpty())
        return false;
    const QVariant cotage = text(work.cotage, 10);
    const QVariant existing =
        cotage.isNull() ? QVariant() : m_db.scalar(u"SELECT MIN(id) FROM extoe WHERE cotage = ?"_s, {cotage});
    qint64 idOe = 0;
    if (!existing.isNull() && existing.isValid()) {
        idOe = existing.toLongLong();
        m_db.exec(u"DELETE FROM extoad WHERE idoe = ?"_s, {idOe});
    } else {
        idOe = m_db.insertReturningId(u"INSERT INTO extoe (cotage, numimport) VALUES (?, ?)"_s, {cotage, m_numImport},
                                      u"extoe"_s, u"id"_s);
    }
    // The work is declared again: its export number goes.
    QStringList assignments{u"cotage = ?"_s, u"titre = ?"_s, u"numimport = ?"_s, u"numexport = NULL"_s,
                            u"caesoused = ?"_s, u"nomfichier = ?"_s};
    QVariantList params{cotage, text(work.titre, 80), m_numImport, text(m_file.subPublisherCae, 15),
                        text(QFileInfo(m_file.fileName).fileName(), 200)};
    const auto set = [&](const QString& column, const QVariant& value) {
        assignments << column + u" = ?"_s;
        params << value;
    };
    if (m_file.senderCompany != -1)
        set(u"idsociete"_s, m_file.senderCompany);
    if (!work.sousTitre.trimmed().isEmpty())
        set(u"soustitre"_s, text(work.sousTitre, 50));
    if (!work.nationalite.trimmed().isEmpty())
        set(u"nationalite"_s, text(work.nationalite, 3));
    if (!work.commentaires.trimmed().isEmpty())
        set(u"commentaires"_s, text(work.commentaires, 100));
    if (!work.territoire.trimmed().isEmpty())
        set(u"territoire"_s, text(work.territoire, 20));
    if (!work.reversion.trimmed().isEmpty())
        set(u"reversion"_s, text(work.reversion, 20));
    if (!work.formatImport.isEmpty())
        set(u"formatimport"_s, text(work.formatImport, 2));
    if (work.dateCrea.isValid())
        set(u"datecrea"_s, date(work.dateCrea));
    if (work.datePubli.isValid())
        set(u"datepubli"_s, date(work.datePubli));
    if (work.dateEnreg.isValid())
        set(u"dateenreg"_s, date(work.dateEnreg));
    if (work.isPublic)
        set(u"public"_s, *work.isPublic);
    if (work.nbrOp)
        set(u"nbrop"_s, *work.nbrOp);
    params << idOe;
    m_db.exec(u"UPDATE extoe SET "_s + assignments.join(u", "_s) + u" WHERE id = ?"_s, params);

    double performance = 0;
    double mechanical = 0;
    for (const ExternalShare& share : work.shares) {
        m_db.exec(u"INSERT INTO extoad (idoe, idad, categorie, control, pown, pcoll, mown, mcoll, numimport, "
                  u"isdeposant) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE)"_s,
                  {idOe, share.idAd, text(share.categorie, 3), share.control, real(share.pOwn), real(share.pColl),
                   real(share.mOwn), real(share.mColl), m_numImport});
        performance += share.pHanded;
        mechanical += share.mHanded;
    }
    m_db.exec(u"INSERT INTO extoad (idoe, idad, categorie, control, pown, pcoll, mown, mcoll, numimport, "
              u"isdeposant) VALUES (?, ?, 'SE', FALSE, 0, ?, 0, ?, ?, TRUE)"_s,
              {idOe, m_subPublisherId, std::min(performance, kSubPublisherPerformanceCap), mechanical, m_numImport});
    ++m_worksStored;
    return true;
}

void ExternalCatalogueStore::commit()
{
    m_transaction->commit();
}
