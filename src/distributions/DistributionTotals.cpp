/*
 * Sums the DEP and DRM amounts of repartdg and the phono amounts of repartphono over a range of
 * distribution numbers. It then lays them out as a report: a centred title, four amount lines
 * ending with the bold grand total, and a footer with the printing date.
 */
#include "distributions/DistributionTotals.h"

#include "core/Database.h"
#include "core/FrenchFormat.h"

using namespace Qt::StringLiterals;

namespace distributiontotals {

Totals sum(Database& db, int first, int last)
{
    Totals totals;
    // BETWEEN includes both ends, and COALESCE turns an empty range into 0 rather than null. For
    // example, first 600 and last 599 match nothing and give 0 for every total.
    QSqlQuery dg = db.select(u"SELECT COALESCE(SUM(montantdep), 0), COALESCE(SUM(montantdrm), 0) FROM repartdg "
                             u"WHERE numrepart BETWEEN ? AND ?"_s,
                             {first, last});
    // No row leaves dep and drm at their 0 defaults.
    if (dg.next()) {
        totals.dep = dg.value(0).toDouble();
        totals.drm = dg.value(1).toDouble();
    }
    totals.phono = db.scalar(u"SELECT COALESCE(SUM(montant), 0) FROM repartphono WHERE numrepart BETWEEN ? AND ?"_s,
                             {first, last})
                       .toDouble();
    return totals;
}

QString amountText(double amount)
{
    return frenchformat::number(amount, u"### ##0.00 €"_s);
}

QString title(int first, int last)
{
    return u"CUMUL DES REPARTITIONS DU N° "_s + QString::number(first) + u" AU N° "_s + QString::number(last);
}

Report report(int first, int last, const Totals& totals, const QDate& printed)
{
    Report report;
    report.title = title(first, last);
    report.fontSize = 10;
    // The label column runs from 30 to 90 and the amount column from 90 to 140, right-aligned.
    constexpr qreal labelWidth = 60;
    constexpr qreal amountWidth = 50;
    constexpr qreal left = 30;
    const qreal width = report.page.contentWidth();

    ReportBand heading(20);
    heading.add(ReportElement::label({0, 2, width, 9}, report.title, Qt::AlignHCenter | Qt::AlignVCenter)
                    .bold()
                    .size(14));
    report.bands.titles << heading;

    // Each amount line is an 8-high band. The emphasised one also gets a rule across both columns
    // at its top, and bold text.
    auto line = [&](const QString& label, double amount, bool emphasised) {
        ReportBand band(8);
        if (emphasised)
            band.add(ReportElement::line({left, 0.5}, {left + labelWidth + amountWidth, 0.5}, 0.35));
        band.add(ReportElement::label({left, 1, labelWidth, 6}, label).bold(emphasised));
        band.add(ReportElement::label({left + labelWidth, 1, amountWidth, 6}, amountText(amount),
                                      Qt::AlignRight | Qt::AlignVCenter)
                     .bold(emphasised));
        return band;
    };
    report.bands.titles << line(u"DEP"_s, totals.dep, false) << line(u"DRM"_s, totals.drm, false)
                        << line(u"Phono"_s, totals.phono, false) << line(u"Total Général"_s, totals.total(), true);

    ReportBand footer(8);
    footer.add(ReportElement::line({0, 2}, {width, 2}, 0.2).colored(QColor(90, 90, 90)));
    footer.add(ReportElement::label({0, 2.5, width, 5}, u"Imprimé le - "_s + frenchformat::date(printed) + u" -"_s,
                                    Qt::AlignHCenter | Qt::AlignVCenter)
                   .size(8));
    report.bands.pageFooters << footer;
    return report;
}

} // namespace distributiontotals
