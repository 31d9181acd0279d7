/*
 * Lists one company's works in a chosen order and, on request, each work's shares with their
 * percentages. works() reads the works. Only with Options::holders does it load every share of the
 * company's works in a single query and attach them by work code. report() writes one line per
 * work followed by an indented line per share. Its columns depend on holders and on the chosen
 * percentage sets, and those sets show only when holders is also on.
 */
#include "reports/WorkCatalogue.h"

#include "core/Database.h"
#include "core/NameOrder.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace workcatalogue {

namespace {

// Codes and cotages are compared as written; a missing cotage or title sorts
// as empty on both engines (they disagree on where NULL goes), and the code
// breaks every tie.
QString orderBy(Order order)
{
    // Cotage order sorts by cotage, then title in name order, then code. Title order drops the
    // cotage. Code order, and any other value, uses the code alone.
    switch (order) {
    case Order::Cotage:
        return u"COALESCE(o.cotage, ''), "_s + nameorder::sqlOrder(u"COALESCE(o.titrelong, '')"_s) + u", o.cocv"_s;
    case Order::Titre:
        return nameorder::sqlOrder(u"COALESCE(o.titrelong, '')"_s) + u", o.cocv"_s;
    case Order::Cocv:
        break;
    }
    return u"o.cocv"_s;
}

// Positions 0 to 14 here are the indices sharesOfCompany() reads, so moving a column means
// changing those reads. Each percentage defaults to 0; category and name default to ''.
const QString kShareColumns =
    u"x.cocv, x.codecle, COALESCE((SELECT MIN(h.nom) FROM ad h WHERE h.codecle = x.codecle), ''), "
    u"COALESCE(x.categorie, ''), COALESCE(x.qpdepsacem, 0), COALESCE(x.qpdrmsacem, 0), COALESCE(x.qpphonosacem, 0), "
    u"COALESCE(x.qpdep, 0), COALESCE(x.qpdrm, 0), COALESCE(x.qpphono, 0), COALESCE(x.qpdivers, 0), "
    u"COALESCE(x.qpetranger, 0), COALESCE(x.qppartitions, 0), COALESCE(x.qprecueils, 0), COALESCE(x.qplicences, 0)"_s;

// SQL orders by code and entry id; the stable sort by name afterwards keeps that order among
// shares with the same name.
QHash<QString, QList<Share>> sharesOfCompany(Database& db, int company)
{
    QHash<QString, QList<Share>> shares;
    // The name is looked up rather than joined: a code written twice in AD
    // must not show the share twice.
    QSqlQuery q = db.select(u"SELECT "_s + kShareColumns
                                + u" FROM oad x WHERE x.cocv IN (SELECT o.cocv FROM oeu o WHERE o.societe = ?) "
                                  u"ORDER BY x.cocv, x.codecle, x.id_oad"_s,
                            {company});
    while (q.next()) {
        Share s;
        s.codecle = q.value(1).toString();
        s.nom = q.value(2).toString();
        s.categorie = q.value(3).toString();
        s.qpdepsacem = q.value(4).toDouble();
        s.qpdrmsacem = q.value(5).toDouble();
        s.qpphonosacem = q.value(6).toDouble();
        s.qpdep = q.value(7).toDouble();
        s.qpdrm = q.value(8).toDouble();
        s.qpphono = q.value(9).toDouble();
        s.qpdivers = q.value(10).toDouble();
        s.qpetranger = q.value(11).toDouble();
        s.qppartitions = q.value(12).toDouble();
        s.qprecueils = q.value(13).toDouble();
        s.qplicences = q.value(14).toDouble();
        shares[q.value(0).toString()].append(s);
    }
    for (QList<Share>& ofWork : shares)
        std::stable_sort(ofWork.begin(), ofWork.end(),
                         [](const Share& a, const Share& b) { return nameorder::less(a.nom, b.nom); });
    return shares;
}

} // namespace

QList<Work> works(Database& db, const Options& options)
{
    QList<Work> found;
    QSqlQuery q = db.select(u"SELECT o.cocv, COALESCE(o.titrelong, ''), COALESCE(o.interprete, ''), "
                            u"COALESCE(o.cotage, '') FROM oeu o WHERE o.societe = ? ORDER BY "_s
                                + orderBy(options.order),
                            {options.company});
    // Shares are left empty here and filled below only when holders are asked for.
    while (q.next())
        found.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), {}});
    // A work without shares gets an empty list from value().
    if (options.holders) {
        const QHash<QString, QList<Share>> shares = sharesOfCompany(db, options.company);
        for (Work& w : found)
            w.shares = shares.value(w.cocv);
    }
    return found;
}

QString companyName(Database& db, int company)
{
    // MIN returns a single row even when the id is absent; its NULL converts to an empty string.
    return db.scalar(u"SELECT MIN(nom) FROM societes WHERE id = ?"_s, {company}).toString();
}

TableReport report(const QList<Work>& works, const QString& companyName, const Options& options)
{
    TableReport table;
    table.title = u"CATALOGUE DES OEUVRES DE "_s + companyName;
    table.footerText = TableReport::printedOn(QDate::currentDate());
    // The catalogue has no amounts, so no grand total line is printed.
    table.grandTotal = false;
    const bool sacem = options.holders && options.sacemShares;
    const bool commercial = options.holders && options.commercialShares;
    if (sacem || commercial)
        table.orientation = QPageLayout::Landscape;
    // Eleven percentages leave little room: a smaller type keeps the
    // captions whole.
    if (sacem && commercial)
        table.fontSize = 7.5;
    table.addColumn(u"COCV"_s, 22);
    table.addColumn(u"TITRE"_s).wrapped();
    // The performer column narrows when both percentage sets take the page's width.
    table.addColumn(u"INTERPRETE"_s, sacem && commercial ? 30 : 40).wrapped();
    table.addColumn(u"COTAGE"_s, 22);
    if (options.holders)
        table.addColumn(u"CAT."_s, 10);
    const QString percent = u"##0.00"_s;
    const QStringList sacemCaptions{u"DEPsace"_s, u"DRMsac"_s, u"PHONOs"_s};
    const QStringList commercialCaptions{u"DEP"_s,    u"DRM"_s,    u"PHONO"_s,  u"DIVERS"_s,
                                         u"ETRANG"_s, u"PARTITI"_s, u"RECUEI"_s, u"LICENC"_s};
    if (sacem)
        for (const QString& caption : sacemCaptions)
            table.addColumn(caption, 14, Qt::AlignRight, percent);
    if (commercial)
        for (const QString& caption : commercialCaptions)
            table.addColumn(caption, 14, Qt::AlignRight, percent);

    for (const Work& w : works) {
        // The empty CAT. cell keeps the work's line aligned with the category column whenever that
        // column exists.
        QVariantList row{w.cocv, w.titre, w.interprete, w.cotage};
        if (options.holders)
            row << QString();
        table.addRow(row);
        for (const Share& s : w.shares) {
            // The share under its work, the name where the title stands.
            QVariantList line{QString(), QString(u"    "_s + s.nom), QString(), QString(), s.categorie};
            if (sacem)
                line << s.qpdepsacem << s.qpdrmsacem << s.qpphonosacem;
            if (commercial)
                line << s.qpdep << s.qpdrm << s.qpphono << s.qpdivers << s.qpetranger << s.qppartitions
                     << s.qprecueils << s.qplicences;
            table.addRow(line);
        }
    }
    return table;
}

} // namespace workcatalogue
