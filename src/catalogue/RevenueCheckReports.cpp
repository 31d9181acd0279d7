#include "catalogue/RevenueCheckReports.h"

#include "core/FrenchFormat.h"

using namespace Qt::StringLiterals;

namespace revenuecheckreports {

namespace {

TableReport titled(const QString& title, const QStringList& header)
{
    TableReport table;
    table.title = title;
    table.subtitles = header;
    table.footerText = TableReport::printedOn(QDate::currentDate());
    return table;
}

QString quantityFormat()
{
    return u"# ##0"_s;
}

} // namespace

TableReport phonoDetail(const PhonoQuantityCheck::Result& result, const QString& title, const QStringList& header)
{
    TableReport table = titled(title, header);
    table.orientation = QPageLayout::Landscape;
    table.groupColumn = 0;
    table.addColumn(u"Cocv"_s, 22);
    table.addColumn(u"Titre"_s);
    table.addColumn(u"Référence"_s, 28);
    table.addColumn(u"AD à payer"_s, 22);
    table.addColumn(u"QP"_s, 14, Qt::AlignRight, u"##0.00"_s);
    table.addColumn(u"Qtés"_s, 18, Qt::AlignRight, quantityFormat()).totalled();
    table.addAmountColumn(u"Montant"_s, 24);
    table.addColumn(u"Local"_s, 30);
    table.addColumn(u"Rép. orig."_s, 16, Qt::AlignRight, u"0"_s);
    table.addColumn(u"Rép."_s, 12, Qt::AlignRight, u"0"_s);
    for (const PhonoQuantityCheck::Line& l : result.lines)
        table.addRow({l.cocv, l.titre, l.reference, l.adaPayer, l.qp, l.qte, l.montant, l.local, l.repartOrigine,
                      l.numRepart});
    return table;
}

TableReport phonoSummary(const PhonoQuantityCheck::Result& result, const QString& title, const QStringList& header)
{
    TableReport table = titled(title, header);
    table.groupColumn = 0;
    table.addColumn(u"Cocv"_s, 22);
    table.addColumn(u"Titre"_s);
    table.addColumn(u"Bénéficiaire"_s, 24);
    table.addColumn(u"Type ad"_s, 30);
    table.addColumn(u"Qtés"_s, 18, Qt::AlignRight, quantityFormat());
    table.addColumn(u"QP"_s, 14, Qt::AlignRight, u"##0.00"_s);
    table.addAmountColumn(u"Montant"_s, 24);
    for (const PhonoQuantityCheck::BeneficiaryLine& l : result.beneficiaryLines)
        table.addRow({l.cocv, l.titre, l.adaPayer, l.local, l.qte, l.qp, l.montant});
    return table;
}

TableReport discGroupAnalysis(const PhonoQuantityCheck::Result& result, const DiscGroupStore::DiscGroup& group,
                              const QList<DiscGroupStore::FollowUp>& followUps, const QStringList& header)
{
    QStringList lines = header;
    lines << u"Interprète : "_s + group.interprete + u"   Label : "_s + group.label + u"   Référence : "_s
            + group.reference;
    if (!group.notes.trimmed().isEmpty())
        lines << u"Notes : "_s + group.notes.simplified();
    for (const DiscGroupStore::FollowUp& f : followUps)
        lines << frenchformat::date(f.date) + u" - "_s + f.title
                + (f.notes.trimmed().isEmpty() ? QString() : u" : "_s + f.notes.simplified());
    TableReport table = titled(u"ANALYSE DU GROUPE DE DISQUES"_s, lines);
    table.addColumn(u"Bénéficiaire"_s, 28);
    table.addColumn(u"Local"_s);
    table.addColumn(u"QP"_s, 16, Qt::AlignRight, u"##0.00"_s);
    table.addColumn(u"Qtés"_s, 22, Qt::AlignRight, quantityFormat()).totalled();
    table.addAmountColumn(u"Montant"_s, 28);
    for (const PhonoQuantityCheck::BeneficiaryTotal& b : result.beneficiaries)
        table.addRow({b.adaPayer, b.local, b.qp, b.qte, b.montant});
    return table;
}

TableReport depDetail(const DepShareCheck::Result& result, const QString& title, const QStringList& header)
{
    TableReport table = titled(title, header);
    table.groupColumn = 0;
    table.addColumn(u"Cocv"_s, 22);
    table.addColumn(u"Titre"_s);
    table.addColumn(u"Type AD"_s, 30);
    table.addColumn(u"Bénéficiaire"_s, 22);
    table.addAmountColumn(u"Salles"_s, 22);
    table.addAmountColumn(u"Hors salles"_s, 22);
    table.addColumn(u"QP"_s, 16, Qt::AlignRight, u"##0.000"_s);
    for (const DepShareCheck::Group& g : result.groups)
        table.addRow({g.cocv, g.titre, g.typeAd, g.beneficiaire, g.salles, g.horsSalles, g.qp});
    return table;
}

TableReport depSummary(const DepShareCheck::Result& result, const QString& title, const QStringList& header)
{
    TableReport table = titled(title, header);
    table.addColumn(u"Cocv"_s, 22);
    table.addColumn(u"Titre"_s);
    table.addAmountColumn(u"Salles"_s, 24);
    table.addAmountColumn(u"Hors Salles"_s, 24);
    table.addColumn(u"Quote part"_s, 20, Qt::AlignRight, u"##0.000"_s);
    for (const DepShareCheck::WorkTotal& w : result.works)
        table.addRow({w.cocv, w.titre, w.salles, w.horsSalles, w.qp});
    return table;
}

TableReport workSummary(const DepShareCheck::Result& result, const QString& cocv)
{
    TableReport table = titled(u"VERIFICATION DE L'OEUVRE "_s + cocv + u" Toutes répartitions"_s, {});
    table.addColumn(u"Titre"_s);
    table.addColumn(u"Bénéficiaire"_s, 30);
    table.addAmountColumn(u"Salles"_s, 25);
    table.addAmountColumn(u"Hors Salles"_s, 25);
    table.addColumn(u"Quote part"_s, 22, Qt::AlignRight, u"##0.000"_s);
    for (const DepShareCheck::Group& g : result.groups)
        table.addRow({g.titre, g.beneficiaire, g.salles, g.horsSalles, g.qp});
    return table;
}

TableReport workDetail(const QList<DepShareCheck::GeneralRightsLine>& lines, const QString& cocv,
                       const QString& title)
{
    double total = 0;
    double salles = 0;
    double horsSalles = 0;
    for (const DepShareCheck::GeneralRightsLine& l : lines) {
        total += l.dep + l.drm;
        if (l.rubrique == u"0600"_s)
            salles += l.dep;
        else if (l.audiovisual)
            horsSalles += l.dep;
    }
    const double depPurs = salles + horsSalles;
    const double diffusion = total - depPurs;
    const QString coefficient = total == 0 ? u"0"_s : frenchformat::number(diffusion / total, u"0.0000"_s);
    TableReport table = titled(u"VERIFICATION DE L'OEUVRE "_s + cocv,
                               {title,
                                u"Total perçu pour l'oeuvre : "_s + frenchformat::amount(total),
                                u"Salles : "_s + frenchformat::amount(salles) + u"   Hors Salles : "_s
                                    + frenchformat::amount(horsSalles),
                                u"Total dep purs : "_s + frenchformat::amount(depPurs) + u"   Total diffusion : "_s
                                    + frenchformat::amount(diffusion),
                                u"Coeff hors DEP purs : "_s + coefficient});
    table.groupColumn = 0;
    table.groupTotalPrefix = u"Total Rubrique : "_s;
    table.addColumn(u"Rubrique"_s, 18);
    table.addColumn(u"Nom"_s, 40);
    table.addColumn(u"Film"_s);
    table.addColumn(u"Répartition"_s, 20, Qt::AlignRight, u"0"_s);
    table.addAmountColumn(u"DEP"_s, 25);
    table.addAmountColumn(u"DRM"_s, 25);
    for (const DepShareCheck::GeneralRightsLine& l : lines)
        table.addRow({l.rubrique, l.rubNom, l.titreFilm.isEmpty() ? l.codeFilm : l.titreFilm, l.numRepart, l.dep,
                      l.drm});
    return table;
}

TableReport lostWorks(const QList<LostWorks::Candidate>& candidates, int firstRepart, int lastRepart)
{
    TableReport table = titled(u"Liste de oeuvres perdues"_s,
                               {u"Répartitions "_s + QString::number(firstRepart) + u" à "_s
                                + QString::number(lastRepart)});
    table.addColumn(u"TITRE"_s);
    table.addColumn(u"CODE"_s, 30);
    for (const LostWorks::Candidate& c : candidates)
        table.addRow({c.titre, c.cocv});
    return table;
}

TableReport films(const QList<FilmStore::Film>& films, const QHash<QString, QList<FilmStore::FilmWork>>& works,
                  bool withWorks)
{
    TableReport table = titled(u"Liste des films"_s, {});
    table.addColumn(u"Code"_s, 30);
    table.addColumn(u"Titre"_s);
    table.addColumn(u"Marqueur"_s, 45);
    for (const FilmStore::Film& f : films) {
        table.addRow({f.codeFilm, f.titre, f.marqueur});
        if (!withWorks)
            continue;
        for (const FilmStore::FilmWork& w : works.value(f.codeFilm))
            table.addRow({QString(), QString(u"    "_s + w.cocv + u"  "_s + w.titre), QString()});
    }
    return table;
}

} // namespace revenuecheckreports
