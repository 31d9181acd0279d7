#include "distributions/WorksByRevenue.h"

#include "core/Database.h"
#include "core/FrenchFormat.h"

#include <QDate>

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

const QString kAudiovisual = u"COALESCE(m.indicatifordre, '') IN ('20', '21')"_s;
const QString kDep = u"COALESCE(m.montantdep, 0)"_s;
const QString kDrm = u"COALESCE(m.montantdrm, 0)"_s;
const QString kCinema = u"COALESCE(m.rubrique, '') = '0600'"_s;

QString originCondition(WorksByRevenue::Origin origin)
{
    switch (origin) {
    case WorksByRevenue::Origin::Local:
        return u" AND o.natsacem = 'FR'"_s;
    case WorksByRevenue::Origin::Foreign:
        return u" AND COALESCE(o.natsacem, '') <> 'FR'"_s;
    case WorksByRevenue::Origin::All:
        break;
    }
    return {};
}

} // namespace

QString WorksByRevenue::sql(Origin origin)
{
    // Works come from a sub-query on their code so that a code held twice in
    // the catalogue does not count its lines twice.
    return u"SELECT m.cocv, (SELECT MAX(w.titrelong) FROM oeu w WHERE w.cocv = m.cocv) AS titre, "
           u"SUM(CASE WHEN NOT "_s + kAudiovisual + u" AND "_s + kDrm + u" < 0.01 THEN "_s + kDep
        + u" ELSE 0 END), SUM(CASE WHEN NOT "_s + kAudiovisual + u" AND "_s + kDrm + u" >= 0.01 THEN "_s + kDep
        + u" + "_s + kDrm + u" ELSE 0 END), SUM(CASE WHEN "_s + kCinema + u" THEN "_s + kDep
        + u" ELSE 0 END), SUM(CASE WHEN "_s + kAudiovisual + u" AND "_s + kDrm + u" >= 0.01 AND NOT "_s + kCinema
        + u" THEN "_s + kDep + u" + "_s + kDrm
        + u" ELSE 0 END), COALESCE((SELECT SUM(p.montant) FROM repartphono p WHERE p.cocv = m.cocv "
          u"AND p.repartorigine BETWEEN ? AND ?), 0) "
          u"FROM repartdgmatched m WHERE m.repartorigine BETWEEN ? AND ? AND m.cocv IN "
          u"(SELECT o.cocv FROM oeu o WHERE o.societe = ?"_s
        + originCondition(origin) + u") GROUP BY m.cocv ORDER BY 2, m.cocv"_s;
}

QList<WorksByRevenue::Row> WorksByRevenue::rows(const Request& request)
{
    QList<Row> rows;
    QHash<QString, qsizetype> index;
    QSqlQuery q = m_db.select(sql(request.origin), {request.firstOrigin, request.lastOrigin, request.firstOrigin,
                                                   request.lastOrigin, request.company});
    while (q.next()) {
        Row row;
        row.cocv = q.value(0).toString();
        row.titre = q.value(1).toString();
        row.concerts = q.value(2).toDouble();
        row.diffusion = q.value(3).toDouble();
        row.cinema = q.value(4).toDouble();
        row.television = q.value(5).toDouble();
        row.phono = q.value(6).toDouble();
        index.insert(row.cocv, rows.size());
        rows << row;
    }
    if (!request.withFilms || rows.isEmpty())
        return rows;

    QSqlQuery films = m_db.select(
        u"SELECT m.cocv, m.titrefilm, m.codefilm, SUM(CASE WHEN "_s + kAudiovisual + u" AND "_s + kDrm
            + u" >= 0.01 AND NOT "_s + kCinema + u" THEN "_s + kDep + u" + "_s + kDrm
            + u" ELSE 0 END), SUM(CASE WHEN "_s + kCinema + u" THEN "_s + kDep
            + u" ELSE 0 END) FROM repartdgmatched m WHERE m.repartorigine BETWEEN ? AND ? "
              u"AND COALESCE(m.codefilm, '') NOT IN ('', '0000000000') AND m.cocv IN "
              u"(SELECT o.cocv FROM oeu o WHERE o.societe = ?"_s
            + originCondition(request.origin)
            + u") GROUP BY m.cocv, m.titrefilm, m.codefilm ORDER BY m.cocv, m.titrefilm, m.codefilm"_s,
        {request.firstOrigin, request.lastOrigin, request.company});
    while (films.next()) {
        const auto found = index.constFind(films.value(0).toString());
        if (found == index.constEnd())
            continue;
        rows[*found].films << Film{films.value(2).toString(), films.value(1).toString(), films.value(3).toDouble(),
                                   films.value(4).toDouble()};
    }
    return rows;
}

TableReport WorksByRevenue::report(const QList<Row>& rows, const Request& request)
{
    TableReport table;
    table.title = u"Oeuvres présentes dans des films"_s;
    table.subtitles << u"Répartition(s) "_s + QString::number(request.firstOrigin) + u" à "_s
            + QString::number(request.lastOrigin);
    table.orientation = QPageLayout::Landscape;
    table.footerText = TableReport::printedOn(QDate::currentDate());
    table.addColumn(u"Cocv"_s, 24);
    table.addColumn(u"Titre"_s);
    table.addAmountColumn(u"Concerts et bals"_s, 28);
    table.addAmountColumn(u"Diffusion"_s, 28);
    table.addAmountColumn(u"Cinéma"_s, 28);
    table.addAmountColumn(u"Télévision"_s, 28);
    table.addAmountColumn(u"Phono"_s, 28);
    for (const Row& r : rows) {
        table.addRow({r.cocv, r.titre, r.concerts, r.diffusion, r.cinema, r.television, r.phono});
        // A film's amounts are already in its work's row: written in its text
        // so that the totals count them once.
        for (const Film& f : r.films)
            table.addRow({QString(),
                          QString(u"    "_s + (f.titreFilm.isEmpty() ? f.codeFilm : f.titreFilm) + u" ("_s + f.codeFilm
                                  + u")   Télévision : "_s + frenchformat::amount(f.television) + u"   Cinéma : "_s
                                  + frenchformat::amount(f.cinema)),
                          QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    }
    return table;
}
