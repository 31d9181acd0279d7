// The top of a statement's first page (logo, addressee, place and date,
// title) and the foot of its pages.
#include "core/FrenchFormat.h"
#include "statements/StatementBands.h"

#include <QImageReader>

using namespace Qt::StringLiterals;

namespace statementlayout {

namespace {

// This grey colours the holder's code in the margin; kRuleGrey colours the rule above the
// later-pages footer.
const QColor kCodeGrey(110, 110, 110);
const QColor kRuleGrey(150, 150, 150);
constexpr qreal kAddressWidth = 90; // the right half, where an envelope's window shows it

// A logo file that can't be read is left out, with the room it would take.
bool readable(const QString& path)
{
    // A blank or whitespace-only path is refused before any QImageReader is built, so an unset
    // logo is never looked for on disk.
    if (path.trimmed().isEmpty())
        return false;
    QImageReader reader(path);
    // canRead only checks that a supported image format is recognised at the path; the image
    // itself is not decoded here.
    return reader.canRead();
}

ReportElement fixed(const QRectF& rect, const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    return ReportElement::label(rect, text, alignment);
}

// The band is 36 high: the name sits at y 4, then at most four address lines of 4.8 each from y
// 10.5, so the last one ends at 10.5 + 4 × 4.8 = 29.7.
ReportBand addressBand(const StatementFacts& f)
{
    constexpr qreal kHeight = 36;
    constexpr qreal kLeft = 100;
    ReportBand band(kHeight);
    // Read upwards in the left margin, so that the statement can be filed by code.
    band.add(fixed({-8.5, 0, 5, kHeight}, f.holder.codecle, Qt::AlignCenter).rotated(90).size(8).colored(kCodeGrey));
    band.add(fixed({kLeft, 4, kAddressWidth, 6}, f.addressee()).bold().size(11));
    qreal y = 10.5;
    // Blank address lines are skipped and y grows only for printed ones, so adr1 and adr3 alone
    // land at 10.5 and 15.3 with no gap between them.
    for (const QString& line : {f.holder.adr1, f.holder.adr2, f.holder.adr3, f.holder.adr4}) {
        if (line.trimmed().isEmpty())
            continue;
        band.add(fixed({kLeft, y, kAddressWidth, 4.8}, line).size(10));
        y += 4.8;
    }
    return band;
}

ReportBand placeAndDateBand(const StatementFacts& f)
{
    const QString date = frenchformat::date(f.settings.page.date);
    const QString ville = f.company.ville.trimmed();
    ReportBand band(10);
    // Without a city only the date prints; with "Lyon" the text reads "Lyon, le " followed by the
    // formatted date.
    band.add(fixed({100, 2, kAddressWidth, 5}, ville.isEmpty() ? date : ville + u", le "_s + date).size(10));
    return band;
}

ReportBand titleBand(const StatementFacts& f)
{
    ReportBand band(23);
    // The box at x 35 with width 120 frames the two centred texts, which sit 2 inside it on each
    // side (x 37, width 116).
    band.add(ReportElement::box({35, 2, 120, 18}, 0.4, QColor(246, 246, 246), 3));
    band.add(fixed({37, 3.5, 116, 8}, f.settings.page.title, Qt::AlignCenter).bold().size(13));
    band.add(fixed({37, 11.5, 116, 6.5}, f.settings.page.subtitle, Qt::AlignCenter).size(10));
    return band;
}

ReportBand estateBand(const StatementFacts& f)
{
    ReportBand band(8);
    band.add(fixed({0, 1, kWidth, 6}, u"Succession de "_s + f.holder.nom).bold().size(10));
    return band;
}

ReportBand logoBand(const QString& path, qreal height, Qt::Alignment alignment)
{
    ReportBand band(height);
    // The picture is inset 1 from the band's top and bottom, hence a height of height - 2.
    band.add(ReportElement::picture({0, 1, kWidth, height - 2}, path, alignment));
    return band;
}

ReportBand laterPagesFooter(const StatementFacts& f)
{
    ReportBand band(7);
    // This band prints on the section's pages other than the first; the bottom logo, when there is
    // one, is flagged for the first page in addHeading.
    band.printOn = PagePrint::OtherPagesOfSection;
    band.add(ReportElement::line({0, 1.5}, {kWidth, 1.5}, 0.2).colored(kRuleGrey));
    band.add(fixed({0, 2, 130, 5}, u"Décompte de royalties "_s + f.holder.nom).size(8).italic());
    // The page number counts within the section rather than across the whole report.
    band.add(ReportElement::pageNumber({130, 2, 60, 5}, PageScope::Section).size(8));
    return band;
}

} // namespace

// Title bands print in the order appended: the optional top logo, the address, the place and date,
// the title, the estate line for a deceased holder, then an empty spacer 4 high.
void addHeading(ReportBands& bands, const Facts& facts)
{
    const StatementFacts& f = *facts;
    if (readable(f.company.logoTop))
        bands.titles.append(logoBand(f.company.logoTop, 32, Qt::AlignHCenter | Qt::AlignTop));
    bands.titles.append(addressBand(f));
    bands.titles.append(placeAndDateBand(f));
    bands.titles.append(titleBand(f));
    if (f.holder.deceased)
        bands.titles.append(estateBand(f));
    bands.titles.append(ReportBand(4));

    // An unreadable bottom logo leaves the first page without a footer; the later-pages footer is
    // added either way.
    if (readable(f.company.logoBottom)) {
        ReportBand logo = logoBand(f.company.logoBottom, 24, Qt::AlignHCenter | Qt::AlignBottom);
        logo.printOn = PagePrint::FirstPageOfSection;
        bands.pageFooters.append(logo);
    }
    bands.pageFooters.append(laterPagesFooter(f));
}

} // namespace statementlayout
