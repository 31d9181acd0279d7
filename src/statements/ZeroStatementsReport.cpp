/*
 * Builds the printed zero statements from fixed bands: an optional logo, the address block, a
 * framed title, an optional works heading and works lines, two closing sentences and a page
 * footer. report() puts these bands together once and then adds one section per holder. Each
 * section carries the holder's name, code and four address lines as variables. When titles are
 * printed, it also carries one detail row per work. Computed elements read those variables from
 * the section being printed. All positions are offsets within kWidth.
 */
#include "statements/ZeroStatementsReport.h"

#include "core/report/ReportContext.h"
#include "statements/StatementInputs.h"

#include <QImage>

using namespace Qt::StringLiterals;

namespace zerostatements {

namespace {

// Every horizontal position derives from this width. For example, the address column starts at
// kAddressX 105 and is 190 - 105 = 85 wide.
constexpr qreal kWidth = 190; // A4 portrait within 10 mm margins
constexpr qreal kLine = 5;
constexpr qreal kLogoHeight = 30;
constexpr qreal kAddressX = 105;
constexpr qreal kCodeWidth = 30;

QString field(const ReportContext& c, const QString& name)
{
    return c.text(name);
}

ReportElement sectionText(const QRectF& rect, const QString& name)
{
    // The variable name is captured by value, so each element reads the value of the section being
    // printed at render time, not at build time.
    return ReportElement::computed(rect, [name](const ReportContext& c) -> QString { return field(c, name); });
}

ReportBand addressBand()
{
    // The band is seven lines (35) tall. The name sits on the first line, and the address lines go
    // at y = 6, 11, 16 and 21, each one unit below a line boundary. The code is printed at the
    // left margin on the name's line.
    ReportBand band(7 * kLine);
    band.add(sectionText({kAddressX, 0, kWidth - kAddressX, kLine + 1}, u"nom"_s).bold().size(10));
    const QString lines[] = {u"adr1"_s, u"adr2"_s, u"adr3"_s, u"adr4"_s};
    for (int i = 0; i < 4; ++i)
        band.add(sectionText({kAddressX, (i + 1) * kLine + 1, kWidth - kAddressX, kLine}, lines[i]));
    band.add(sectionText({0, 0, 60, kLine}, u"codecle"_s).size(8));
    return band;
}

ReportBand titleBand()
{
    ReportBand band(22);
    // The box and the label share one rectangle, 35 in from each side (190 - 70 = 120 wide), so
    // the centred title sits inside the frame.
    band.add(ReportElement::box({35, 4, kWidth - 70, 12}, 0.4, {}, 3));
    band.add(ReportElement::label({35, 4, kWidth - 70, 12}, u"DECOMPTE A ZERO"_s, Qt::AlignCenter).bold().size(14));
    return band;
}

ReportBand worksHeading()
{
    // The band is two units taller than the captions, so the rule at kLine + 0.5 falls inside it,
    // just under the text.
    ReportBand band(kLine + 2);
    band.add(ReportElement::label({0, 0, kWidth - kCodeWidth, kLine}, u"OEUVRES"_s).bold());
    band.add(ReportElement::label({kWidth - kCodeWidth, 0, kCodeWidth, kLine}, u"CODE"_s).bold());
    band.add(ReportElement::line({0, kLine + 0.5}, {kWidth, kLine + 0.5}, 0.3));
    return band;
}

ReportBand workLine()
{
    ReportBand band(kLine);
    // The title stops 2 units short of the code column (158 wide against a column at 160), so a
    // long title does not touch the code.
    band.add(ReportElement::value({0, 0, kWidth - kCodeWidth - 2, kLine}, u"titre"_s));
    band.add(ReportElement::value({kWidth - kCodeWidth, 0, kCodeWidth, kLine}, u"cocv"_s));
    return band;
}

QList<ReportBand> closingText()
{
    // This blank band separates the closing sentences from the works list, or from the title when
    // no works are printed.
    ReportBand space(8);
    ReportBand first(kLine + 1);
    first.add(ReportElement::label({0, 0, kWidth, kLine + 1},
                                   u"Nous n'avons pas de droits à vous règler pour cette période."_s)
                  .size(10));
    ReportBand second(kLine + 1);
    second.add(ReportElement::label({0, 0, kWidth, kLine + 1},
                                    u"Nous espérons que nos prochains états afficheront un solde crediteur en votre "
                                    u"faveur."_s)
                   .size(10));
    return {space, first, second};
}

ReportBand pageFooter()
{
    ReportBand band(9);
    band.add(ReportElement::line({0, 2}, {kWidth, 2}, 0.2));
    band.add(ReportElement::computed({0, 3, kWidth * 0.7, 5},
                                     [](const ReportContext& c) -> QString {
                                         // The footer names the holder of the current section. The
                                         // page number next to it counts pages across the whole
                                         // report, not per section.
                                         return u"Décompte à zéro pour "_s + field(c, u"nom"_s);
                                     })
                 .size(8));
    band.add(ReportElement::pageNumber({kWidth * 0.7, 3, kWidth * 0.3, 5}, PageScope::Report).size(8));
    return band;
}

// Rows are keyed by the names that workLine's value elements read ("titre", "cocv"). They keep the
// order of holder.works.
QList<QVariantMap> workRows(const ZeroHolder& holder)
{
    QList<QVariantMap> rows;
    for (const WorkTitle& w : holder.works)
        rows.append({{u"cocv"_s, w.cocv}, {u"titre"_s, w.titre}});
    return rows;
}

} // namespace

Report report(const QList<ZeroHolder>& holders, const CompanyRecord& company, bool printTitles)
{
    Report r;
    r.title = u"Décomptes à zéro"_s;
    r.fontSize = 9.5;

    // An empty path skips loading altogether. A path that cannot be read gives a null image, so no
    // logo band is added and the address band becomes the first title band.
    const QImage logo = company.logoTop.isEmpty() ? QImage() : QImage(company.logoTop);
    if (!logo.isNull()) {
        ReportBand band(kLogoHeight + 4);
        band.add(ReportElement::picture({0, 0, kWidth, kLogoHeight}, logo, Qt::AlignHCenter | Qt::AlignTop));
        r.bands.titles.append(band);
    }
    r.bands.titles.append(addressBand());
    r.bands.titles.append(titleBand());
    // Without printTitles there is no heading or detail band, and every section below gets an
    // empty row list.
    if (printTitles) {
        r.bands.columnHeaders.append(worksHeading());
        r.bands.details.append(workLine());
    }
    r.bands.summaries = closingText();
    r.bands.pageFooters.append(pageFooter());

    for (const ZeroHolder& h : holders) {
        // These keys must match the names used by sectionText and the footer: "nom", "codecle" and
        // "adr1" to "adr4".
        const QVariantMap variables{{u"nom"_s, h.nom},   {u"codecle"_s, h.codecle}, {u"adr1"_s, h.adr1},
                                    {u"adr2"_s, h.adr2}, {u"adr3"_s, h.adr3},       {u"adr4"_s, h.adr4}};
        r.addSection(printTitles ? workRows(h) : QList<QVariantMap>{}, variables);
    }
    return r;
}

} // namespace zerostatements
