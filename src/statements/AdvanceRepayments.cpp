/*
 * Sums, per rights holder of origin, the phono and general-rights distribution lines of an
 * inclusive range of distribution numbers, then lays them out as one report of two sections.
 * compute reads repartphono and repartdg with the same bounds and the same exclusion. report
 * builds each list as a TableReport from a shared base and joins the two, so they share a title
 * and a page count but keep their own headings and totals.
 */
#include "statements/AdvanceRepayments.h"

#include "core/Database.h"
#include "core/report/TableReport.h"

using namespace Qt::StringLiterals;

namespace advancerepayments {

namespace {

const QString kTitle = u"Liste des remboursements d'avances"_s;

// The part both lists share: title, heading, range subtitle, grand-total caption and the two
// columns of origin. The caller appends its amount columns after these, so the amounts stand from
// the third column on.
TableReport listing(const Repayments& r, const QString& heading)
{
    TableReport t;
    t.title = kTitle;
    t.subtitles << heading
                << u"Répartitions de "_s + QString::number(r.firstRepart) + u" à "_s + QString::number(r.lastRepart);
    t.grandTotalCaption = u"Total"_s;
    t.addColumn(u"AD origine"_s, 28);
    t.addColumn(u"Nom de l'ayant droit d'origine"_s);
    return t;
}

} // namespace

Repayments compute(Database& db, int firstRepart, int lastRepart)
{
    Repayments r;
    r.firstRepart = firstRepart;
    r.lastRepart = lastRepart;
    const QString noOrigin = QString::fromUtf16(kNoOrigin);
    // Grouping by code and name means a code stored under two names gives two rows. Lines whose
    // code of origin is kNoOrigin are left out.
    QSqlQuery phono = db.select(u"SELECT adorigine, nomadorigine, SUM(montant) FROM repartphono "
                                u"WHERE numrepart >= ? AND numrepart <= ? AND adorigine <> ? "
                                u"GROUP BY adorigine, nomadorigine ORDER BY adorigine, nomadorigine"_s,
                                {firstRepart, lastRepart, noOrigin});
    while (phono.next())
        r.phono.append({phono.value(0).toString(), phono.value(1).toString(), phono.value(2).toDouble()});
    QSqlQuery general = db.select(u"SELECT adorigine, nomadorigine, SUM(montantdep), SUM(montantdrm) FROM repartdg "
                                  u"WHERE numrepart >= ? AND numrepart <= ? AND adorigine <> ? "
                                  u"GROUP BY adorigine, nomadorigine ORDER BY adorigine, nomadorigine"_s,
                                  {firstRepart, lastRepart, noOrigin});
    while (general.next())
        r.general.append({general.value(0).toString(), general.value(1).toString(), general.value(2).toDouble(),
                          general.value(3).toDouble()});
    return r;
}

Report report(const Repayments& r)
{
    TableReport phono = listing(r, u"Remboursements droits phono"_s);
    phono.addAmountColumn(u"Montant phono"_s, 32);
    for (const PhonoRepayment& p : r.phono)
        phono.addRow({p.adOrigine, p.nomAdOrigine, p.montant});

    TableReport general = listing(r, u"Remboursements droits généraux"_s);
    general.addAmountColumn(u"DEP"_s, 28);
    general.addAmountColumn(u"DRM"_s, 28);
    general.addAmountColumn(u"Total"_s, 28);
    for (const GeneralRepayment& g : r.general)
        general.addRow({g.adOrigine, g.nomAdOrigine, g.dep, g.drm, g.total()});

    // Each list is a section of its own: it starts on its page, with its own
    // headings and total; the pages are counted over the whole report.
    Report report = phono.toReport();
    report.title = kTitle;
    const Report second = general.toReport();
    // The table's bands are copied into the first section, just as the second section receives the
    // general list's own, so each section keeps the headings and total of its list.
    report.sections.first().bands = report.bands;
    ReportSection& generalSection = report.addSection(second.sections.first().rows);
    generalSection.bands = second.bands;
    return report;
}

} // namespace advancerepayments
