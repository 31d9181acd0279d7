#include "catalogue/WorkFormQueries.h"

#include "catalogue/ShareRules.h"
#include "core/Database.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace workform {

SqlSelect generalRightsLines(const QString& cocv)
{
    // A heading code held by two rows of Rubriques must not show a line twice.
    return {u"SELECT l.id, l.numrepart, l.repartorigine, l.typerepart, l.rubrique, "
            u"(SELECT MIN(COALESCE(NULLIF(r.descr, ''), r.nom)) FROM rubriques r WHERE r.scode = l.rubrique) AS descr, "
            u"l.titreoeuvre, l.indicatifordre, l.codecompo, l.codead, l.adorigine, l.nomadorigine, "
            u"l.codefilm, l.titrefilm, l.qpdep, l.montantdep, l.qpdrm, l.montantdrm, l.rubnom "
            u"FROM repartdg l WHERE l.cocv = ?"_s,
            {cocv}};
}

QList<QVariantMap> phonoLines(Database& db, const QString& cocv)
{
    QSqlQuery query = db.select(
        u"SELECT l.id, l.numrepart, l.repartorigine, l.typerepart, l.periode, l.rubrique, "
        u"(SELECT MIN(COALESCE(NULLIF(r.descr, ''), r.nom)) FROM rubriques r WHERE r.smallscode = l.rubrique) AS descr, "
        u"l.refprefixe, l.refsuffixe, l.titreoeuvre, l.genre, l.ef, l.producteur, l.marque, l.pays, "
        u"l.societedrm, l.adapayer, l.groupead, l.adorigine, l.nomadorigine, l.qte, l.licence, l.qp, l.montant, "
        u"l.montantoeuvre, l.perception, l.remboursement "
        u"FROM repartphono l WHERE l.cocv = ? ORDER BY l.numrepart, l.id"_s,
        {cocv});
    QList<QVariantMap> lines;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap line;
        for (int i = 0; i < record.count(); ++i)
            line.insert(record.fieldName(i).toLower(), query.value(i));
        const QString reference =
            line.value(u"refprefixe"_s).toString() + u'-' + line.value(u"refsuffixe"_s).toString();
        line.insert(u"reference"_s, reference);
        line.insert(u"pctsacem"_s,
                    sharerules::phonoSacemPercent(line.value(u"qp"_s).toDouble(), line.value(u"montant"_s).toDouble(),
                                                  line.value(u"montantoeuvre"_s).toDouble()));
        // The embedded engine gives booleans back as numbers.
        const QVariant refund = line.value(u"remboursement"_s);
        line.insert(u"remboursement"_s, refund.isNull() ? QVariant() : QVariant(refund.toBool()));
        lines << line;
    }
    return lines;
}

SqlSelect groupsOf(const QString& cocv)
{
    return {u"SELECT g.id, g.nom FROM oegroupes l JOIN groupes g ON g.id = l.idgr WHERE l.cocv = ?"_s, {cocv}};
}

SqlSelect supportsOf(const QString& cocv)
{
    return {u"SELECT COALESCE(l.refprefixe, '') || COALESCE(l.refsuffixe, '') AS reference, l.refprefixe, "
            u"l.refsuffixe, d.nom, d.artiste, d.typedesupport, l.nboccurences "
            u"FROM doeu l LEFT JOIN disques d ON d.refprefixe = l.refprefixe AND d.refsuffixe = l.refsuffixe "
            u"WHERE l.cocv = ?"_s,
            {cocv}};
}

TableReport referencesReport(Database& db, const QString& cocv, const QString& title)
{
    TableReport report;
    report.title = u"LISTE DES REFERENCES POUR L' OEUVRE: "_s + cocv;
    report.subtitles << title;
    report.addColumn(u"Titre"_s, 80);
    report.addColumn(u"Artiste"_s, 60);
    report.addColumn(u"Référence"_s);
    QSqlQuery query = db.select(
        u"SELECT DISTINCT d.nom, d.artiste, COALESCE(l.refprefixe, '') || COALESCE(l.refsuffixe, '') AS reference, "
        u"lirado_fold(d.nom) AS nomtri "
        u"FROM doeu l JOIN disques d ON d.refprefixe = l.refprefixe AND d.refsuffixe = l.refsuffixe "
        u"WHERE l.cocv = ? ORDER BY nomtri, d.nom, reference"_s,
        {cocv});
    while (query.next())
        report.addRow({query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    return report;
}

QString phonoGridTitle(const QString& cocv, const QString& title)
{
    return u"Droits phono pour l'oeuvre "_s + cocv + u" ("_s + title + u')';
}

QString generalRightsGridTitle(const QString& cocv, const QString& title)
{
    return u"Droits généraux pour l'oeuvre "_s + cocv + u" ("_s + title + u')';
}

} // namespace workform
