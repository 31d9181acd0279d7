#include "catalogue/DepShareCheck.h"

#include "core/Database.h"

#include <QtMath>
#include <algorithm>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

QString lineColumns()
{
    return u"SELECT m.cocv, COALESCE((SELECT MAX(w.titrelong) FROM oeu w WHERE w.cocv = m.cocv), m.titreoeuvre), "
           u"CASE WHEN m.adorigine = '000000000' THEN '*Local*' ELSE m.nomadorigine END, "
           u"CASE WHEN m.adorigine = '000000000' THEN m.codead ELSE m.adorigine END AS beneficiaire, "
           u"COALESCE(m.qpdep, 0) AS qp, "
           u"CASE WHEN m.rubrique = '0600' THEN COALESCE(m.montantdep, 0) ELSE 0 END, "
           u"CASE WHEN m.rubrique = '0600' THEN 0 ELSE COALESCE(m.montantdep, 0) END, "
           u"m.repartorigine, m.rubrique FROM repartdgmatched m "
           u"WHERE m.indicatifordre IN ('20', '21') "_s;
}

const QString kLineOrder = u" ORDER BY m.cocv, 4, 5, m.repartorigine, m.id"_s;

bool sameShare(double a, double b)
{
    return qAbs(a - b) < DepShareCheck::kShareTolerance;
}

} // namespace

QString DepShareCheck::Consistency::state() const
{
    return good ? u"GOOD"_s : u"BAD"_s;
}

QString DepShareCheck::filmSql()
{
    // EXISTS rather than a join: a work linked twice to the film must not
    // double its lines.
    return lineColumns()
        + u"AND m.codefilm = ? AND m.repartorigine BETWEEN ? AND ? "
          u"AND EXISTS (SELECT 1 FROM foeu f WHERE f.codefilm = m.codefilm AND f.cocv = m.cocv)"_s
        + kLineOrder;
}

DepShareCheck::Result DepShareCheck::film(const QString& codeFilm, int firstOrigin, int lastOrigin)
{
    return run(filmSql(), {codeFilm, firstOrigin, lastOrigin});
}

DepShareCheck::Result DepShareCheck::work(const QString& cocv, int origin)
{
    if (origin == 0)
        return run(lineColumns() + u"AND m.cocv = ?"_s + kLineOrder, {cocv});
    return run(lineColumns() + u"AND m.cocv = ? AND m.repartorigine = ?"_s + kLineOrder, {cocv, origin});
}

QList<DepShareCheck::GeneralRightsLine> DepShareCheck::generalRightsLines(const QString& cocv)
{
    QList<GeneralRightsLine> lines;
    QSqlQuery q = m_db.select(
        u"SELECT r.rubrique, r.rubnom, r.codefilm, r.titrefilm, r.numrepart, r.indicatifordre, "
        u"COALESCE(r.montantdep, 0), COALESCE(r.montantdrm, 0) FROM repartdg r WHERE r.cocv = ? "
        u"ORDER BY r.rubrique, r.numrepart, r.id"_s,
        {cocv});
    while (q.next()) {
        const QString order = q.value(5).toString();
        lines << GeneralRightsLine{q.value(0).toString(), q.value(1).toString(),  q.value(2).toString(),
                                   q.value(3).toString(), q.value(4).toInt(),     order == u"20"_s || order == u"21"_s,
                                   q.value(6).toDouble(), q.value(7).toDouble()};
    }
    return lines;
}

DepShareCheck::Result DepShareCheck::run(const QString& sql, const QVariantList& params)
{
    Result result;
    std::map<std::tuple<QString, double, QString, QString>, qsizetype> groupIndex;
    std::map<QString, qsizetype> workIndex;
    struct FirstShare {
        double qp;
        qsizetype row;
    };
    std::map<std::pair<QString, QString>, FirstShare> firstShare;

    QSqlQuery query = m_db.select(sql, params);
    while (query.next()) {
        Line line;
        line.cocv = query.value(0).toString();
        line.titre = query.value(1).toString();
        line.typeAd = query.value(2).toString();
        line.beneficiaire = query.value(3).toString();
        line.qp = query.value(4).toDouble();
        line.salles = query.value(5).toDouble();
        line.horsSalles = query.value(6).toDouble();
        line.repartOrigine = query.value(7).toInt();
        line.rubrique = query.value(8).toString();
        result.lines << line;

        const auto [group, newGroup] = groupIndex.try_emplace(
            std::make_tuple(line.cocv, line.qp, line.typeAd, line.beneficiaire), result.groups.size());
        if (newGroup)
            result.groups << Group{line.cocv, line.titre, line.qp, line.typeAd, line.beneficiaire, 0, 0};
        result.groups[group->second].salles += line.salles;
        result.groups[group->second].horsSalles += line.horsSalles;

        const auto [work, newWork] = workIndex.try_emplace(line.cocv, result.works.size());
        if (newWork)
            result.works << WorkTotal{line.cocv, line.titre, 0, 0, 0};
        result.works[work->second].salles += line.salles;
        result.works[work->second].horsSalles += line.horsSalles;
        if (newGroup)
            result.works[work->second].qp += line.qp;

        const auto [first, newPair] = firstShare.try_emplace(std::make_pair(line.cocv, line.beneficiaire),
                                                             FirstShare{line.qp, result.consistency.size()});
        if (newPair) {
            result.consistency << Consistency{line.cocv, line.beneficiaire, true};
        } else if (!sameShare(first->second.qp, line.qp)) {
            result.consistency[first->second.row].good = false;
            result.errors += u"Erreur:"_s + line.cocv + u"\r\n"_s;
        }
    }
    std::stable_sort(result.groups.begin(), result.groups.end(), [](const Group& a, const Group& b) {
        return std::tie(a.titre, a.beneficiaire) < std::tie(b.titre, b.beneficiaire);
    });
    return result;
}
