#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <type_traits>

// A banded report: the description that the renderer lays out page by page.
// Every length is in millimetres, every font size in points. Statements,
// listings and analyses are all described this way; TableReport builds the
// common one-table listing on top of it.

class ReportContext;

// What the numbers of "Page n sur m" count.
enum class PageScope {
    Report,  // every page of the print run
    Section, // the pages of the current section only (one statement)
};

// The pages of a section on which a page header or footer band prints.
enum class PagePrint { EveryPage, FirstPageOfSection, OtherPagesOfSection };

using ReportText = std::function<QString(const ReportContext&)>;
using ReportCondition = std::function<bool(const ReportContext&)>;
using ReportColor = std::function<QColor(const ReportContext&)>;

// One thing drawn in a band, placed from the band's top-left corner (which
// sits on the left margin; negative x reaches into the margin).
struct ReportElement {
    enum class Kind { Text, Box, Line, Image, PageNumber };
    Kind kind = Kind::Text;
    QRectF rect; // mm; a line goes from rect.topLeft() to rect.bottomRight()

    // Where the text comes from, first match wins: compute, field, text.
    // Set compute through computed(), which checks that it returns a QString.
    // An Image takes its file path from the same places when `image` is null.
    ReportText compute;
    QString field;  // a field of the row, else a variable of the section or report
    QString text;   // fixed text; for PageNumber the pattern ("Page %1 sur %2")
    QString format; // numbers: "### ##0.00", "##0.00 %", "0"...; dates: "dd/MM/yyyy"
    bool blankWhenZero = false;

    // Font: the report's, changed by what is set here.
    QString fontFamily; // empty: the report's
    qreal pointSize = 0; // 0: the report's
    bool isBold = false;
    bool isItalic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black; // text, line and border
    ReportColor computeColor;
    bool wordWrap = false; // wraps, and the band grows when the text needs more height
    int rotation = 0;      // 90: reads upwards; 270: downwards (texts only)

    QColor fill;            // Box: invalid means no fill
    qreal lineWidth = 0.2;  // Box border and Line, mm; 0: no border
    qreal cornerRadius = 0; // Box, mm
    // Follows its band's growth: a Box or a vertical Line gets taller, a
    // horizontal Line moves down.
    bool stretch = false;

    QImage image; // Image drawn into rect keeping its proportions

    PageScope pageScope = PageScope::Report; // PageNumber

    ReportCondition visible; // empty: always

    static ReportElement label(const QRectF& mm, const QString& text,
                               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static ReportElement value(const QRectF& mm, const QString& field, const QString& format = {},
                               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // A text computed from the context. The callable must return a QString
    // itself ("-> QString" on a lambda): with QT_USE_QSTRINGBUILDER, "a + b"
    // is a lazy builder that still refers to temporaries once returned.
    template <typename Compute>
    static ReportElement computed(const QRectF& mm, Compute compute,
                                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        static_assert(std::is_same_v<std::invoke_result_t<Compute&, const ReportContext&>, QString>,
                      "a computed text must return QString: add '-> QString' to the lambda");
        ReportElement e;
        e.rect = mm;
        e.compute = ReportText(std::move(compute));
        e.alignment = alignment;
        return e;
    }
    static ReportElement box(const QRectF& mm, qreal lineWidth = 0.2, const QColor& fill = {},
                             qreal cornerRadius = 0);
    static ReportElement line(const QPointF& from, const QPointF& to, qreal lineWidth = 0.2);
    static ReportElement picture(const QRectF& mm, const QString& filePath,
                                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    static ReportElement picture(const QRectF& mm, const QImage& image,
                                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    static ReportElement pageNumber(const QRectF& mm, PageScope scope,
                                    const QString& pattern = QStringLiteral("Page %1 sur %2"),
                                    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);

    ReportElement& bold(bool on = true) { isBold = on; return *this; }
    ReportElement& italic(bool on = true) { isItalic = on; return *this; }
    ReportElement& size(qreal points) { pointSize = points; return *this; }
    ReportElement& family(const QString& name) { fontFamily = name; return *this; }
    ReportElement& colored(const QColor& c) { color = c; return *this; }
    ReportElement& colored(ReportColor c) { computeColor = std::move(c); return *this; }
    ReportElement& wrap(bool on = true) { wordWrap = on; return *this; }
    ReportElement& rotated(int degrees) { rotation = degrees; return *this; }
    ReportElement& filled(const QColor& c) { fill = c; return *this; }
    ReportElement& stretched(bool on = true) { stretch = on; return *this; }
    ReportElement& blankZero(bool on = true) { blankWhenZero = on; return *this; }
    ReportElement& when(ReportCondition condition) { visible = std::move(condition); return *this; }
};

// A horizontal strip of the page printed as a whole, never split.
struct ReportBand {
    qreal height = 5; // mm; grows when a wrapped text needs more
    QList<ReportElement> elements;
    ReportCondition visible;                 // empty: always
    PagePrint printOn = PagePrint::EveryPage; // page header and footer bands
    bool shadeAlternate = false;  // detail bands: every other line on a light grey
    QColor shade = QColor(236, 236, 236);
    QColor background;            // whole band; invalid: none
    bool newPageBefore = false;   // starts a page of its own unless the page is still empty

    ReportBand() = default;
    explicit ReportBand(qreal heightMm) : height(heightMm) {}
    ReportBand& add(ReportElement element);
    ReportBand& when(ReportCondition condition) { visible = std::move(condition); return *this; }
};

// Consecutive rows with the same key form a group (rows come sorted by the
// caller). Groups nest: the first of ReportBands::groups is the outermost.
struct ReportGroup {
    QString keyField;                            // the key, unless `key` is set
    std::function<QVariant(const QVariantMap&)> key;
    QList<ReportBand> headers; // before the group's first row
    QList<ReportBand> footers; // after its last row
    // Headers printed again at the top of a page when the group goes on
    // there; ReportContext::continued() tells them apart ("(suite)").
    bool repeatHeaders = false;

    QVariant keyOf(const QVariantMap& row) const;
};

struct ReportBands {
    QList<ReportBand> pageHeaders;   // top of every page (see ReportBand::printOn)
    QList<ReportBand> pageFooters;   // bottom of every page, last one lowest
    QList<ReportBand> titles;        // once, at the start of a section
    QList<ReportBand> columnHeaders; // after the titles, then at the top of each further page
    QList<ReportGroup> groups;
    QList<ReportBand> details;       // once per row
    QList<ReportBand> summaries;     // once, at the end of a section
};

// One part of the print run that starts on a new page and counts its own
// pages (one rights holder's statement), with its own rows and variables.
struct ReportSection {
    QList<QVariantMap> rows;
    QVariantMap variables;
    std::optional<ReportBands> bands; // the report's bands when not set
};

struct PageSetup {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm: left, top, right, bottom

    QSizeF paperSize() const; // mm, oriented
    qreal contentWidth() const;
    qreal contentBottom() const; // mm from the top of the paper
    QPageLayout pageLayout() const; // the paper with no margins: the renderer places everything
};

struct Report {
    QString title; // document name (PDF properties, print job)
    PageSetup page;
    QString fontFamily = QStringLiteral("Arial");
    qreal fontSize = 9;
    ReportBands bands;
    QVariantMap variables;
    QList<ReportSection> sections; // none: one section without rows

    ReportSection& addSection(QList<QVariantMap> rows = {}, QVariantMap sectionVariables = {});
    const ReportBands& bandsOf(const ReportSection& section) const;
    QFont fontOf(const ReportElement& element) const;
};

// The formatting shared by the report and its exports: numbers through the
// French display patterns, dates as day/month/year.
namespace reportformat {
QString text(const QVariant& value, const QString& format = {}, bool blankWhenZero = false);
bool isNumber(const QVariant& value);
} // namespace reportformat
