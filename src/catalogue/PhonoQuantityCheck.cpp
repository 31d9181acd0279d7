#include "catalogue/PhonoQuantityCheck.h"

#include "core/Database.h"

#include <QHash>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

QString lineColumns()
{
    return u"SELECT COALESCE((SELECT MAX(w.titrelong) FROM oeu w WHERE w.cocv = p.cocv), p.titreoeuvre) AS titre, "
           u"p.cocv, "_s
        + supportsql::joinedReference(u"p"_s)
        + u" AS reference, p.adapayer, COALESCE(p.qp, 0) AS qp, "
          u"CASE WHEN p.typerepart = 2 THEN -COALESCE(p.qte, 0) ELSE COALESCE(p.qte, 0) END AS qte, "
          u"COALESCE(p.montant, 0) AS montant, "
          u"CASE WHEN p.adorigine = '000000000' THEN '*Local*' ELSE p.nomadorigine END AS local, "
          u"p.repartorigine, p.typerepart, p.numrepart FROM repartphono p "_s;
}

QString lineOrder()
{
    return u" ORDER BY p.cocv, p.adapayer, p.repartorigine, 5, 6, p.id"_s;
}

} // namespace

QString PhonoQuantityCheck::Consistency::state() const
{
    return good ? u"GOOD"_s : u"BAD"_s;
}

QString PhonoQuantityCheck::supportSql(const SupportReference& reference, int firstRepart, int lastRepart,
                                       QVariantList& params)
{
    // A semi-join on the links rather than a join: a work linked twice must
    // not double its lines. The links of the support are read once, not once
    // per line (a support without reference has tens of thousands of lines).
    QString sql = lineColumns() + u"WHERE "_s + reference.condition(u"p"_s, params)
        + u" AND p.numrepart BETWEEN ? AND ? AND p.cocv IN (SELECT d.cocv FROM doeu d WHERE "_s;
    params << firstRepart << lastRepart;
    sql += reference.condition(u"d"_s, params) + u')' + lineOrder();
    return sql;
}

PhonoQuantityCheck::Result PhonoQuantityCheck::support(const SupportReference& reference, int firstRepart,
                                                       int lastRepart)
{
    QVariantList params;
    const QString sql = supportSql(reference, firstRepart, lastRepart, params);
    return run(sql, params);
}

PhonoQuantityCheck::Result PhonoQuantityCheck::discGroup(int groupId, int firstRepart, int lastRepart)
{
    const QString sql = lineColumns()
        + u"WHERE p.numrepart BETWEEN ? AND ? AND EXISTS (SELECT 1 FROM groupesdisqueslink l "
          u"JOIN disques s ON s.id_disque = l.id_disque WHERE l.id_groupesdisques = ? AND "_s
        + supportsql::sameReference(u"s"_s, u"p"_s) + u')' + lineOrder();
    return run(sql, {firstRepart, lastRepart, groupId});
}

PhonoQuantityCheck::Result PhonoQuantityCheck::run(const QString& sql, const QVariantList& params)
{
    Result result;
    QHash<QString, qsizetype> workIndex;
    std::map<std::tuple<QString, QString, double, qint64>, qsizetype> beneficiaryLineIndex;
    std::map<std::tuple<QString, QString, double>, qsizetype> beneficiaryIndex;
    struct FirstQuantity {
        qint64 qte;
        qsizetype row;
    };
    std::map<std::pair<QString, QString>, FirstQuantity> firstQuantity;

    QSqlQuery query = m_db.select(sql, params);
    while (query.next()) {
        Line line;
        line.titre = query.value(0).toString();
        line.cocv = query.value(1).toString();
        line.reference = query.value(2).toString();
        line.adaPayer = query.value(3).toString();
        line.qp = query.value(4).toDouble();
        line.qte = query.value(5).toLongLong();
        line.montant = query.value(6).toDouble();
        line.local = query.value(7).toString();
        line.repartOrigine = query.value(8).toInt();
        line.typeRepart = query.value(9).toInt();
        line.numRepart = query.value(10).toInt();
        result.lines << line;

        auto work = workIndex.constFind(line.cocv);
        if (work == workIndex.constEnd()) {
            work = workIndex.insert(line.cocv, result.works.size());
            result.works << WorkTotal{line.cocv, line.titre, 0, 0};
        }
        result.works[*work].montant += line.montant;
        result.works[*work].qte += line.qte;

        const auto lineKey = std::make_tuple(line.cocv, line.adaPayer, line.qp, line.qte);
        const auto [beneficiaryLine, newLine] = beneficiaryLineIndex.try_emplace(lineKey, result.beneficiaryLines.size());
        if (newLine)
            result.beneficiaryLines << BeneficiaryLine{line.cocv, line.titre, line.adaPayer, line.local,
                                                       line.qp,   line.qte,   0};
        result.beneficiaryLines[beneficiaryLine->second].montant += line.montant;

        const auto totalKey = std::make_tuple(line.adaPayer, line.local, line.qp);
        const auto [beneficiary, newBeneficiary] = beneficiaryIndex.try_emplace(totalKey, result.beneficiaries.size());
        if (newBeneficiary)
            result.beneficiaries << BeneficiaryTotal{line.adaPayer, line.local, line.qp, 0, 0};
        result.beneficiaries[beneficiary->second].qte += line.qte;
        result.beneficiaries[beneficiary->second].montant += line.montant;

        const auto pair = std::make_pair(line.cocv, line.adaPayer);
        const auto [first, newPair] = firstQuantity.try_emplace(pair, FirstQuantity{line.qte, result.consistency.size()});
        if (newPair) {
            result.consistency << Consistency{line.cocv, line.adaPayer, true};
        } else if (first->second.qte != line.qte) {
            result.consistency[first->second.row].good = false;
            result.errors += u"Erreur:"_s + line.cocv + u"\r\n"_s;
        }
    }
    return result;
}
