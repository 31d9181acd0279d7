#include "catalogue/PayoutRevision.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"

using namespace Qt::StringLiterals;

const std::array<PayoutRevision::RateField, PayoutRevision::kRateCount>& PayoutRevision::rateFields()
{
    static const std::array<RateField, kRateCount> fields = {{
        {u"DEP", u"QPDep"},
        {u"DRM", u"QPDrm"},
        {u"Phono", u"QPPhono"},
        {u"Divers", u"QPDivers"},
        {u"Recueils", u"QPRecueils"},
        {u"Partitions", u"QPPartitions"},
        {u"Licences", u"QPLicences"},
        {u"Etranger", u"QPEtranger"},
        {u"DEP étranger", u"QPEtDep"},
        {u"DRM étranger", u"QPEtDrm"},
        {u"PHONO étranger", u"QPEtPhono"},
        {u"Divers étranger", u"QPEtDivers"},
        {u"Recueils étranger", u"QPEtRecueils"},
        {u"Partitions étranger", u"QPEtPartitions"},
        {u"Licences étranger", u"QPEtLicences"},
    }};
    return fields;
}

std::optional<int> PayoutRevision::rateIndex(const QString& column)
{
    for (int i = 0; i < kRateCount; ++i)
        if (column.compare(QString::fromUtf16(rateFields()[i].column), Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

PayoutRevision::PayoutRevision(Database& db, Prompter& prompter, Progress& progress)
    : db_(db), prompter_(prompter), progress_(progress)
{
}

std::optional<QString> PayoutRevision::holderName(Database& db, const QString& holderKey)
{
    const std::optional<QVariantList> row = db.firstRow(u"SELECT Nom FROM AD WHERE CodeCle = ?"_s, {holderKey});
    if (!row)
        return std::nullopt;
    return row->at(0).toString();
}

std::optional<int> PayoutRevision::groupNamed(Database& db, const QString& name)
{
    const QVariant id = db.scalar(u"SELECT MIN(id) FROM Groupes WHERE nom = ?"_s, {name});
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toInt();
}

PayoutRevision::Outcome PayoutRevision::run(const Request& request)
{
    added_.clear();
    modified_.clear();
    if (request.groupScope && !request.groupId) {
        prompter_.error(u"Vous n'avez pas sélectionné de groupe pour l'attribution.\r\nAttribution annulée."_s);
        return Outcome::Refused;
    }
    for (int i = 0; i < kRateCount; ++i) {
        if (!(request.rates[i] >= 0 && request.rates[i] <= 100)) {
            prompter_.error(u"Le taux "_s + QString::fromUtf16(rateFields()[i].caption)
                            + u" doit être compris entre 0 et 100 %.\r\nAttribution annulée."_s);
            return Outcome::Refused;
        }
    }
    scopeText_ = request.groupScope ? u"aux oeuvres du groupe "_s + request.groupName : u"à toutes les oeuvres"_s;
    if (prompter_.ask(u"Etes-vous sûr(e) de vouloir ajouter ce reversement "_s + scopeText_ + u" ?"_s,
                      Choices::YesNo, Answer::No)
        != Answer::Yes)
        return Outcome::Refused;
    try {
        Transaction transaction(db_);
        const QList<Work> list = works(request);
        for (qsizetype i = 0; i < list.size(); ++i) {
            revise(request, list.at(i));
            progress_.setProgress(i + 1, list.size());
            progress_.keepAlive();
        }
        transaction.commit();
    } catch (const DatabaseError& e) {
        added_.clear();
        modified_.clear();
        prompter_.error(e.message());
        return Outcome::Refused;
    }
    return Outcome::Done;
}

QList<PayoutRevision::Work> PayoutRevision::works(const Request& request)
{
    QSqlQuery query = request.groupScope
        ? db_.select(u"SELECT g.cocv, o.titrelong FROM oegroupes g, oeu o WHERE g.idgr = ? AND g.cocv = o.cocv "
                     u"ORDER BY g.cocv"_s,
                     {*request.groupId})
        : db_.select(u"SELECT cocv, titrelong FROM oeu ORDER BY cocv"_s);
    QList<Work> list;
    while (query.next())
        list.append({query.value(0).toString(), query.value(1).toString()});
    return list;
}

void PayoutRevision::revise(const Request& request, const Work& work)
{
    const QString tail = work.title + u" ("_s + work.cocv + u") à l'ayant droit "_s + request.holderName + u" ("_s
        + request.holderKey + u")"_s;
    const QVariant shareId =
        db_.scalar(u"SELECT MIN(id_oad) FROM OAd WHERE Cocv = ? AND CodeCle = ?"_s, {work.cocv, request.holderKey});
    if (!shareId.isValid() || shareId.isNull()) {
        QStringList columns{u"Cocv"_s, u"CodeCle"_s, u"Categorie"_s, u"EstCommercial"_s, u"EstGestionnaire"_s,
                            u"PartitionsGros"_s, u"RecueilsGros"_s, u"Creator"_s, u"QPDepSacem"_s,
                            u"QPDrmSacem"_s, u"QPPhonoSacem"_s};
        QVariantList values{work.cocv, request.holderKey, u"COM"_s, true, false, false, false, u"A"_s, 0.0, 0.0, 0.0};
        for (int i = 0; i < kRateCount; ++i) {
            columns << QString::fromUtf16(rateFields()[i].column);
            values << request.rates[i];
        }
        const QString marks = QStringList(columns.size(), u"?"_s).join(u", "_s);
        db_.exec(u"INSERT INTO OAd ("_s + columns.join(u", "_s) + u") VALUES ("_s + marks + u")"_s, values);
        added_ << u"Reversement ajouté pour l'oeuvre "_s + tail;
        return;
    }
    QStringList assignments;
    QVariantList values;
    for (int i = 0; i < kRateCount; ++i) {
        if (!request.ticked[i])
            continue;
        assignments << QString::fromUtf16(rateFields()[i].column) + u" = ?"_s;
        values << request.rates[i];
    }
    if (!assignments.isEmpty()) {
        values << shareId;
        db_.exec(u"UPDATE OAd SET "_s + assignments.join(u", "_s) + u" WHERE id_oad = ?"_s, values);
    }
    modified_ << u"Reversement modifié pour l'oeuvre "_s + tail;
}

TableReport PayoutRevision::report() const
{
    TableReport table;
    table.title = u"RESULTAT DU REVERSEMENT"_s;
    table.subtitles << u"Attribué "_s + scopeText_;
    table.grandTotal = false;
    table.addColumn(u"Opération"_s).wrapped();
    for (const QString& line : log())
        table.addRow({line});
    return table;
}
