/*
 * Decides where each band of a report goes on which page, measured with one paint device's font
 * metrics, before anything is painted. A Paginator walks each section in turn: titles and column
 * headers, then the rows with their group headers, detail bands and group footers, then the
 * summaries. startPage and newPage open pages with their page headers, page footers, column
 * headers and repeated group headers. BandMeasurer supplies heights in millimetres, letting
 * wrapped texts grow a band. ReportPages keeps the result so that numbered can add page numbers
 * and counts once every page is known.
 */
#include "core/report/ReportPagination.h"

#include <QFontMetricsF>
#include <QPaintDevice>

// A device reporting a resolution of 0 or less is taken as 300 dpi on that axis, so the mm/pixel
// conversions never divide by zero or collapse to nothing.
DeviceScale::DeviceScale(const QPaintDevice& device)
    : dpiX(device.logicalDpiX() > 0 ? device.logicalDpiX() : 300),
      dpiY(device.logicalDpiY() > 0 ? device.logicalDpiY() : 300)
{
}

int reportTextFlags(const ReportElement& element)
{
    // Word wrapping is requested only for unrotated elements, which are also the only texts that
    // height lets grow a band.
    int flags = int(element.alignment);
    if (element.wordWrap && element.rotation == 0)
        flags |= Qt::TextWordWrap;
    return flags;
}

BandMeasurer::BandMeasurer(const Report& report, const QPaintDevice& device)
    : m_report(report), m_device(device), m_scale(device)
{
}

qreal BandMeasurer::textHeight(const ReportElement& element, const QString& text) const
{
    // An empty text takes no height, so an element whose text computes to nothing never adds
    // growth.
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(m_report.fontOf(element), &m_device);
    // The width is the element's width in device pixels, and a height of 1e7 pixels leaves the
    // wrap unbounded, so the bounding rectangle gives the full wrapped height, converted back to
    // millimetres with the vertical resolution.
    const QRectF room(0, 0, m_scale.x(element.rect.width()), 1e7);
    return m_scale.mmFromY(metrics.boundingRect(room, reportTextFlags(element), text).height());
}

qreal BandMeasurer::height(const ReportBand& band, const ReportContext& context) const
{
    // Growth starts at 0, so a band never ends up shorter than designed. Example: a 10 mm band
    // with a 5 mm wrapped text needing 12 mm grows by 7 to 17 mm; another text overflowing by only
    // 3 mm adds nothing, as the largest overflow wins.
    qreal growth = 0;
    for (const ReportElement& e : band.elements) {
        // Only visible, word-wrapped, unrotated texts can stretch the band; every other element
        // keeps its designed rectangle.
        if (e.kind != ReportElement::Kind::Text || !e.wordWrap || e.rotation != 0)
            continue;
        if (e.visible && !e.visible(context))
            continue;
        const qreal needed = textHeight(e, reportElementText(e, context));
        growth = std::max(growth, needed - e.rect.height());
    }
    return band.height + growth;
}

ReportPosition ReportPages::numbered(int pageIndex, const PlacedBand& placed) const
{
    // Adds what is only known after the whole pass: the 1-based page over the run, the total page
    // count, and the page's number and count within its section (0 when sectionPageCounts has no
    // entry for that section).
    ReportPosition p = placed.position;
    const LaidOutPage& page = pages.at(pageIndex);
    p.page = pageIndex + 1;
    p.pageCount = pageCount();
    p.sectionPage = page.sectionPage;
    p.sectionPageCount = sectionPageCounts.value(page.section);
    return p;
}

namespace {

// Lays out one section after the other, opening pages as bands need them.
class Paginator {
public:
    Paginator(const Report& report, const QPaintDevice& device) : m_report(report), m_measure(report, device) {}

    ReportPages run()
    {
        // With no sections one pass is still made, over no rows and the report's own bands, so
        // every layout has at least one page.
        const int sections = std::max(1, int(m_report.sections.size()));
        for (int s = 0; s < sections; ++s)
            layOutSection(s);
        return std::move(m_out);
    }

private:
    // The rows of the group open at one level, first and last index inclusive.
    struct OpenGroup {
        int first = 0;
        int last = -1;
    };

    const QList<QVariantMap>& rows() const
    {
        // A section index past the list, as in a report without sections, reads as no rows.
        static const QList<QVariantMap> none;
        return m_section < m_report.sections.size() ? m_report.sections.at(m_section).rows : none;
    }

    ReportPosition sectionPosition() const
    {
        ReportPosition p;
        p.section = m_section;
        p.first = 0;
        // An empty section gives last = -1, below first, which ReportPosition reads as no rows in
        // scope.
        p.last = int(rows().size()) - 1;
        return p;
    }

    ReportPosition groupPosition(int level, bool atEnd, bool continued) const
    {
        ReportPosition p = sectionPosition();
        p.first = m_open.at(level).first;
        p.last = m_open.at(level).last;
        // Headers see the group's first row and footers its last.
        p.row = atEnd ? p.last : p.first;
        p.groupLevel = level;
        p.continued = continued;
        return p;
    }

    ReportContext contextFor(ReportPosition position) const
    {
        // During this pass the page fields describe the page being filled (m_out already holds it,
        // so its count is the 1-based page number) while pageCount stays 0.
        position.page = m_out.pageCount();
        position.sectionPage = m_sectionPages;
        return ReportContext(m_report, position);
    }

    // A band's height, or nothing when it does not print here.
    std::optional<qreal> measure(const ReportBand& band, const ReportPosition& position) const
    {
        const ReportContext context = contextFor(position);
        if (band.visible && !band.visible(context))
            return std::nullopt;
        return m_measure.height(band, context);
    }

    void put(const ReportBand& band, const ReportPosition& position, qreal height, bool shaded = false)
    {
        // Bands go on the page opened last, and the flow cursor moves down by the band's height.
        m_out.pages.last().bands.append(PlacedBand{&band, position, m_y, height, shaded});
        m_y += height;
    }

    void layOutSection(int section)
    {
        m_section = section;
        // A real section uses the bands it selects; otherwise the report's own bands are used.
        m_bands = section < m_report.sections.size() ? &m_report.bandsOf(m_report.sections.at(section))
                                                     : &m_report.bands;
        m_sectionPages = 0;
        m_shadeCounter = 0;
        m_open.clear();
        // Every section starts on a fresh page; the section page counter, reset to 0 just above,
        // becomes 1 there.
        startPage();
        for (const ReportBand& band : m_bands->titles)
            place(band, sectionPosition(), 0);
        for (const ReportBand& band : m_bands->columnHeaders)
            placeRepeated(band, sectionPosition());
        layOutRows();
        layOutSummaries();
        // Recorded after the summaries, which may have opened pages of their own; numbered reads
        // this count by section index.
        m_out.sectionPageCounts.append(m_sectionPages);
    }

    // The summaries, the grand total among them. Blank air before them is
    // left out when, with it, they would not fit on the page: the total then
    // stays under its last line instead of opening a page alone.
    void layOutSummaries()
    {
        const ReportPosition position = sectionPosition();
        // needed starts as the height of every visible summary and shrinks as each band is passed,
        // so at each band it is the room that band and the ones after it still need. Example: at
        // 270 mm with the bottom at 280 mm, a 5 mm blank band then an 8 mm total need 13 mm; 283
        // exceeds 280, so the blank band is dropped and the total ends at 278.
        qreal needed = 0;
        for (const ReportBand& band : m_bands->summaries)
            needed += measure(band, position).value_or(0);
        for (const ReportBand& band : m_bands->summaries) {
            const qreal height = measure(band, position).value_or(0);
            // A band with no elements and no forced page break counts as blank air; on a page with
            // nothing in the flow yet it is always kept.
            const bool air = band.elements.isEmpty() && !band.newPageBefore;
            if (air && m_pageHasContent && m_y + needed > m_bottom) {
                needed -= height;
                continue;
            }
            place(band, position, 0);
            needed -= height;
        }
    }

    // For each row, the outermost group level whose key changes there
    // (0 on the first row, the number of levels when none does).
    QList<int> breakLevels() const
    {
        const QList<ReportGroup>& groups = m_bands->groups;
        // Each row defaults to the number of levels, meaning no break; the first row breaks at 0.
        // Example, grouping by country then city, rows (FR, Paris), (FR, Paris), (FR, Lyon), (DE,
        // Berlin) give 0, 2, 1, 0. With no groups every row stays 0, which is also the number of
        // levels.
        QList<int> levels(rows().size(), int(groups.size()));
        for (int i = 0; i < rows().size(); ++i) {
            for (int l = 0; l < groups.size(); ++l) {
                if (i == 0 || groups.at(l).keyOf(rows().at(i)) != groups.at(l).keyOf(rows().at(i - 1))) {
                    levels[i] = l;
                    break;
                }
            }
        }
        return levels;
    }

    void layOutRows()
    {
        const QList<ReportGroup>& groups = m_bands->groups;
        const int levels = int(groups.size());
        const QList<int> breaks = breakLevels();
        const int n = int(rows().size());
        // One OpenGroup per level, rewritten at each row where a group of that level starts.
        m_open.resize(levels);
        for (int i = 0; i < n; ++i) {
            // The footers of the groups that ended with the previous row come first, innermost
            // level first, down to this row's break level.
            if (i > 0)
                closeGroups(breaks.at(i));
            // The next row's break level tells which groups end with this row; on the last row
            // every group does (level 0). footerReserve reads it.
            m_closingLevel = i + 1 < n ? breaks.at(i + 1) : 0;
            for (int l = breaks.at(i); l < levels; ++l) {
                // The group starting here at level l runs up to the row before the next break at l
                // or an outer level. In the example above, at row 0 the country group spans rows 0
                // to 2 and the city group rows 0 to 1.
                int end = i + 1;
                while (end < n && breaks.at(end) > l)
                    ++end;
                m_open[l] = OpenGroup{i, end - 1};
            }
            // The ranges are set before openGroups, which measures the headers with them.
            openGroups(breaks.at(i), i);
            layOutDetail(i);
        }
        // After the last row every group still open ends; with no rows no group footer prints.
        if (n > 0)
            closeGroups(0);
    }

    void closeGroups(int downTo)
    {
        const QList<ReportGroup>& groups = m_bands->groups;
        for (int l = int(groups.size()) - 1; l >= downTo; --l) {
            // A footer that moves to a new page keeps its own group and the outer ones open, so
            // their headers repeat above it when they ask for it.
            for (const ReportBand& band : groups.at(l).footers)
                place(band, groupPosition(l, true, false), l + 1);
        }
    }

    // The headers of the groups that start on `row`, kept on one page with
    // the row's first detail band.
    void openGroups(int fromLevel, int row)
    {
        const QList<ReportGroup>& groups = m_bands->groups;
        // A row where no group starts places no header and leaves the shading count running.
        if (fromLevel >= groups.size())
            return;
        qreal needed = 0;
        for (int l = fromLevel; l < groups.size(); ++l)
            for (const ReportBand& band : groups.at(l).headers)
                needed += measure(band, groupPosition(l, false, false)).value_or(0);
        for (const ReportBand& band : m_bands->details)
            needed += measure(band, detailPosition(row)).value_or(0);
        // The new headers, the row's detail bands and any footers ending with this row must fit
        // together; otherwise a page opens first, repeating only the outer groups that go on
        // (levels below fromLevel).
        if (m_pageHasContent && m_y + needed + footerReserve() > m_bottom)
            newPage(fromLevel);
        for (int l = fromLevel; l < groups.size(); ++l)
            for (const ReportBand& band : groups.at(l).headers)
                place(band, groupPosition(l, false, false), l);
        // Shading restarts with each group, so the group's first detail row is unshaded.
        m_shadeCounter = 0;
    }

    ReportPosition detailPosition(int row) const
    {
        ReportPosition p = sectionPosition();
        p.first = p.last = p.row = row;
        return p;
    }

    // The group footers that follow the current row: a total line never
    // starts a page without the last line it totals.
    qreal footerReserve() const
    {
        const QList<ReportGroup>& groups = m_bands->groups;
        qreal reserve = 0;
        // Levels from m_closingLevel inward end with the current row; when none does,
        // m_closingLevel equals the number of levels and the reserve is 0.
        for (int l = int(groups.size()) - 1; l >= m_closingLevel; --l)
            for (const ReportBand& band : groups.at(l).footers)
                reserve += measure(band, groupPosition(l, true, false)).value_or(0);
        return reserve;
    }

    void layOutDetail(int row)
    {
        bool placed = false;
        const qsizetype count = m_bands->details.size();
        for (qsizetype b = 0; b < count; ++b) {
            const ReportBand& band = m_bands->details.at(b);
            // Every group is open during a detail row, so a detail band that moves repeats all
            // their headers. Only the last detail band carries the footer reserve, so it is the
            // one that goes to the next page when the footers would not fit. Odd counts are
            // shaded.
            placed = place(band, detailPosition(row), int(m_bands->groups.size()),
                           band.shadeAlternate && m_shadeCounter % 2 == 1, b == count - 1 ? footerReserve() : 0)
                     || placed;
        }
        // The counter counts only rows with at least one placed band, so hidden rows do not break
        // the alternation.
        if (placed)
            ++m_shadeCounter;
    }

    // Places a band of the flow; `openLevels` groups go on when it has to
    // move to a new page (their headers are printed again there).
    // `reserve`: room the bands that must follow on the same page need.
    bool place(const ReportBand& band, const ReportPosition& position, int openLevels, bool shaded = false,
               qreal reserve = 0)
    {
        std::optional<qreal> height = measure(band, position);
        if (!height)
            return false;
        // On a page with nothing in the flow a band is always placed, even when taller than the
        // room left, and newPageBefore is not applied there, so no empty page is opened.
        if (m_pageHasContent && (band.newPageBefore || m_y + *height + reserve > m_bottom)) {
            newPage(openLevels);
            height = measure(band, position); // page numbers may be part of it
            // A band that turns invisible with the new page's numbers is not placed, and the new
            // page stays open without it.
            if (!height)
                return false;
        }
        put(band, position, *height, shaded);
        // Only flow bands set this; page headers, page footers and repeated headers do not.
        m_pageHasContent = true;
        return true;
    }

    // Bands that head a page: they never open a page themselves.
    void placeRepeated(const ReportBand& band, const ReportPosition& position)
    {
        // The room left is not checked and m_pageHasContent is not set, so these bands never make
        // the next flow band open a page.
        if (const std::optional<qreal> height = measure(band, position))
            put(band, position, *height);
    }

    static bool printsOn(const ReportBand& band, int sectionPage)
    {
        // Bands printing on every page print whatever the section page.
        switch (band.printOn) {
        case PagePrint::FirstPageOfSection:
            return sectionPage == 1;
        case PagePrint::OtherPagesOfSection:
            return sectionPage > 1;
        case PagePrint::EveryPage:
            break;
        }
        return true;
    }

    void startPage()
    {
        // Each page records its section and its 1-based number within that section.
        ++m_sectionPages;
        m_out.pages.append(LaidOutPage{m_section, m_sectionPages, {}});
        const PageSetup& setup = m_report.page;
        m_y = setup.margins.top();
        m_pageHasContent = false;
        // Page headers start at the top margin; those limited to the first or to the other pages
        // are checked against the section page number.
        for (const ReportBand& band : m_bands->pageHeaders)
            if (printsOn(band, m_sectionPages))
                placeRepeated(band, sectionPosition());

        QList<std::pair<const ReportBand*, qreal>> footers;
        qreal footerHeight = 0;
        for (const ReportBand& band : m_bands->pageFooters) {
            if (!printsOn(band, m_sectionPages))
                continue;
            if (const std::optional<qreal> height = measure(band, sectionPosition())) {
                footers.append({&band, *height});
                footerHeight += *height;
            }
        }
        // The flow's bottom is raised by the total height of the visible page footers, which are
        // put one under the other from there; the cursor then returns under the headers. Example:
        // content bottom at 287 mm with 5 and 3 mm footers: the flow stops at 279 and the footers
        // fill 279 to 287.
        m_bottom = setup.contentBottom() - footerHeight;
        const qreal flowY = m_y;
        m_y = m_bottom;
        for (const auto& [band, height] : footers)
            put(*band, sectionPosition(), height);
        m_y = flowY;
    }

    void newPage(int openLevels)
    {
        startPage();
        for (const ReportBand& band : m_bands->columnHeaders)
            placeRepeated(band, sectionPosition());
        const QList<ReportGroup>& groups = m_bands->groups;
        // Only levels that go on (below openLevels) and ask for it repeat their headers, marked
        // continued, outermost first.
        for (int l = 0; l < std::min(openLevels, int(groups.size())); ++l) {
            if (!groups.at(l).repeatHeaders)
                continue;
            for (const ReportBand& band : groups.at(l).headers)
                placeRepeated(band, groupPosition(l, false, true));
        }
    }

    const Report& m_report;
    BandMeasurer m_measure;
    ReportPages m_out;
    int m_section = 0;
    const ReportBands* m_bands = nullptr;
    int m_sectionPages = 0;
    int m_shadeCounter = 0;
    int m_closingLevel = 0; // groups from this level on end with the current row
    qreal m_y = 0;
    qreal m_bottom = 0;
    bool m_pageHasContent = false;
    QList<OpenGroup> m_open;
};

} // namespace

ReportPages paginateReport(const Report& report, const QPaintDevice& device)
{
    return Paginator(report, device).run();
}
