/*
 * Paints the pages laid out by paginateReport on a paged device, writes a report to PDF, and
 * answers page counts and page texts from the same layout. render sets the paper, lays the report
 * out with that device's metrics, then PagePainter paints each placed band with the context of its
 * page, all page numbers and counts known. paginate and the functions built on it lay out against
 * an in-memory PDF writer at kPdfResolution with the report's page layout. Every entry point first
 * checks through canRender that a QGuiApplication exists.
 */
#include "core/report/ReportRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Paints laid-out pages on one device, in device pixels (fonts keep their
// point sizes at the device's resolution).
class PagePainter {
public:
    PagePainter(const Report& report, const ReportPages& pages, QPainter& painter, const DeviceScale& scale,
                QPointF origin)
        : m_report(report), m_pages(pages), m_painter(painter), m_scale(scale), m_origin(origin)
    {
    }

    void paint(int pageIndex)
    {
        // Bands are painted in placement order, each with a context built by numbered, so page
        // counts are final here.
        for (const PlacedBand& placed : m_pages.pages.at(pageIndex).bands)
            paintBand(placed, ReportContext(m_report, m_pages.numbered(pageIndex, placed)));
    }

private:
    // Millimetres become device pixels, then move by the origin that maps the paper's edge onto
    // the device's printable area.
    QRectF toDevice(const QRectF& mm) const { return m_scale.rect(mm).translated(m_origin); }

    void paintBand(const PlacedBand& placed, const ReportContext& context)
    {
        const ReportBand& band = *placed.band;
        const PageSetup& setup = m_report.page;
        // The band's area spans the content width from the left margin; the background is painted
        // first and the alternate shade over it.
        const QRectF whole(setup.margins.left(), placed.top, setup.contentWidth(), placed.height);
        if (band.background.isValid())
            m_painter.fillRect(toDevice(whole), band.background);
        if (placed.shaded)
            m_painter.fillRect(toDevice(whole), band.shade);
        // growth is how much taller the band was laid out than designed. Example: a 10 mm band
        // placed at 17 mm has growth 7, so a stretched horizontal rule designed at 9 mm moves to
        // 16 mm, while a stretched box or wrapped text 5 mm tall becomes 12 mm.
        const qreal growth = placed.height - band.height;
        for (const ReportElement& e : band.elements) {
            if (e.visible && !e.visible(context))
                continue;
            // Element rectangles are relative to the band; they move to the left margin and the
            // band's top on the paper.
            QRectF mm = e.rect.translated(setup.margins.left(), placed.top);
            // A wrapped text has the room its band grew by.
            const bool rule = e.kind == ReportElement::Kind::Line && e.rect.height() == 0;
            if (e.stretch && rule)
                mm.translate(0, growth);
            else if (e.stretch || (e.wordWrap && e.kind == ReportElement::Kind::Text))
                mm.setHeight(mm.height() + growth);
            paintElement(e, mm, context);
        }
    }

    QColor colorOf(const ReportElement& e, const ReportContext& context) const
    {
        // A computed colour wins only when valid; otherwise the element's fixed colour is used.
        if (e.computeColor) {
            const QColor c = e.computeColor(context);
            if (c.isValid())
                return c;
        }
        return e.color;
    }

    void paintElement(const ReportElement& e, const QRectF& mm, const ReportContext& context)
    {
        switch (e.kind) {
        case ReportElement::Kind::Text:
        case ReportElement::Kind::PageNumber:
            paintText(e, toDevice(mm), reportElementText(e, context), colorOf(e, context));
            break;
        case ReportElement::Kind::Box:
            paintBox(e, toDevice(mm), colorOf(e, context));
            break;
        case ReportElement::Kind::Line:
            // A zero line width draws nothing; otherwise the width in millimetres becomes pixels
            // on the vertical scale and the line runs corner to corner across its rectangle, so a
            // zero-height rectangle gives a horizontal rule.
            if (e.lineWidth > 0) {
                m_painter.setPen(QPen(colorOf(e, context), m_scale.y(e.lineWidth), Qt::SolidLine, Qt::FlatCap));
                const QRectF r = toDevice(mm);
                m_painter.drawLine(r.topLeft(), r.bottomRight());
            }
            break;
        case ReportElement::Kind::Image:
            paintImage(e, toDevice(mm), context);
            break;
        }
    }

    void paintText(const ReportElement& e, const QRectF& r, const QString& text, const QColor& color)
    {
        // An empty text draws nothing and leaves font and pen as they were.
        if (text.isEmpty())
            return;
        m_painter.setFont(m_report.fontOf(e));
        m_painter.setPen(color);
        // Unrotated texts are drawn straight into their rectangle, wrapping when the element asks
        // for it.
        if (e.rotation == 0) {
            m_painter.drawText(r, reportTextFlags(e), text);
            return;
        }
        // A rotated text is drawn around the rectangle's centre, turned by minus its rotation, in
        // a box of the same size with width and height swapped when the rotation is not a multiple
        // of 180. Example: a 10 by 40 mm cell turned by 90 gets a 40 by 10 mm box, so the text
        // runs along the long side. save and restore keep the transform from reaching later
        // elements.
        m_painter.save();
        m_painter.translate(r.center());
        m_painter.rotate(-e.rotation);
        const bool quarterTurn = e.rotation % 180 != 0;
        const QSizeF size = quarterTurn ? r.size().transposed() : r.size();
        m_painter.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), reportTextFlags(e), text);
        m_painter.restore();
    }

    void paintBox(const ReportElement& e, const QRectF& r, const QColor& color)
    {
        // A zero outline width means no outline and an invalid fill colour no fill; the corner
        // radius is converted per axis, as the two resolutions may differ.
        m_painter.setPen(e.lineWidth > 0 ? QPen(color, m_scale.y(e.lineWidth)) : QPen(Qt::NoPen));
        m_painter.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
        if (e.cornerRadius > 0)
            m_painter.drawRoundedRect(r, m_scale.x(e.cornerRadius), m_scale.y(e.cornerRadius));
        else
            m_painter.drawRect(r);
        // The brush is reset so later drawings are not filled with this box's colour.
        m_painter.setBrush(Qt::NoBrush);
    }

    // A picture that cannot be read is left out, like a missing logo file.
    void paintImage(const ReportElement& e, const QRectF& r, const ReportContext& context)
    {
        QImage image = e.image;
        // Without an embedded image the element's text is a file path; each path is read once per
        // painter, and a missing or unreadable file is cached as a null image too, so it is not
        // tried again on every page.
        if (image.isNull()) {
            const QString path = reportElementText(e, context);
            if (path.isEmpty())
                return;
            auto it = m_images.find(path);
            if (it == m_images.end())
                it = m_images.insert(path, QFileInfo::exists(path) ? QImage(path) : QImage());
            image = *it;
        }
        if (image.isNull() || r.isEmpty())
            return;
        // The image fits inside the rectangle with its aspect ratio kept, then is aligned within
        // it; with no alignment flags it stays at the top left.
        const QSizeF fitted = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        QRectF target(r.topLeft(), fitted);
        if (e.alignment & Qt::AlignHCenter)
            target.moveLeft(r.left() + (r.width() - fitted.width()) / 2);
        else if (e.alignment & Qt::AlignRight)
            target.moveRight(r.right());
        if (e.alignment & Qt::AlignVCenter)
            target.moveTop(r.top() + (r.height() - fitted.height()) / 2);
        else if (e.alignment & Qt::AlignBottom)
            target.moveBottom(r.bottom());
        // No more pixels than the page can show: keeps the PDF small.
        if (image.width() > fitted.width() * 1.5)
            image = image.scaled(fitted.toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The image drawn here is at most 1.5 times the fitted width in pixels: a 3000-pixel logo
        // fitted into 600 device pixels was scaled to 600 first, while an 800-pixel one is kept.
        m_painter.drawImage(target, image);
    }

    const Report& m_report;
    const ReportPages& m_pages;
    QPainter& m_painter;
    DeviceScale m_scale;
    QPointF m_origin;
    QHash<QString, QImage> m_images;
};

// A PDF writer kept in memory, for measuring at the PDF's resolution.
template <typename Function>
auto withPdfMetrics(Function function)
{
    // The writer targets a buffer and is never painted on; it only gives the function a device
    // with the PDF's resolution, and it lives only for the call.
    QBuffer buffer;
    QPdfWriter writer(&buffer);
    writer.setResolution(ReportRenderer::kPdfResolution);
    return function(writer);
}

} // namespace

bool ReportRenderer::canRender(QString* error)
{
    // A QCoreApplication alone is not enough; only a QGuiApplication gives access to fonts.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    if (error)
        *error = u"Impossible de mettre l'état en page : les polices de caractères ne sont pas disponibles "
                 u"(le programme n'a pas d'application graphique)."_s;
    return false;
}

bool ReportRenderer::render(const Report& report, QPagedPaintDevice& device, QString* error)
{
    if (!canRender(error))
        return false;
    // When the device refuses the whole layout, only paper size and orientation are set and the
    // device keeps its own margins.
    if (!device.setPageLayout(report.page.pageLayout())) {
        // A printer that keeps margins of its own still takes the paper.
        device.setPageSize(QPageSize(report.page.size));
        device.setPageOrientation(report.page.orientation);
    }
    // Layout uses this device's metrics after its paper is set, so wrapped heights and page counts
    // match what it paints.
    const ReportPages pages = paginateReport(report, device);
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = u"Impossible d'imprimer l'état « "_s + report.title + u" »."_s;
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const DeviceScale scale(device);
    // The device draws from its printable area; the report measures from
    // the paper's edge.
    const QRectF printable = device.pageLayout().paintRect(QPageLayout::Millimeter);
    // Example: a printable area starting 5 mm from the paper's left edge at 300 dpi gives an
    // origin x of about -59 pixels, so an element at 20 mm from the edge lands 15 mm into the
    // printable area.
    const QPointF origin(-scale.x(printable.left()), -scale.y(printable.top()));
    PagePainter pagePainter(report, pages, painter, scale, origin);
    for (int i = 0; i < pages.pageCount(); ++i) {
        // The device starts on its first page; a new page is asked for only between pages.
        if (i > 0 && !device.newPage()) {
            if (error)
                *error = u"Impossible d'ajouter une page à l'état « "_s + report.title + u" »."_s;
            return false;
        }
        pagePainter.paint(i);
    }
    // Ending the painter decides the result, so a failure there returns false with no message set.
    return painter.end();
}

bool ReportRenderer::writePdf(const Report& report, const QString& path, QString* error)
{
    if (!canRender(error))
        return false;
    QPdfWriter writer(path);
    writer.setResolution(kPdfResolution);
    writer.setTitle(report.title);
    writer.setCreator(u"Le Lirado"_s);
    QString renderError;
    // The render message is set aside; the caller gets one naming the file.
    if (render(report, writer, &renderError))
        return true;
    if (error)
        *error = u"Impossible d'écrire le fichier "_s + QDir::toNativeSeparators(path) + u"."_s;
    return false;
}

ReportPages ReportRenderer::paginate(const Report& report)
{
    if (!canRender())
        return {};
    // Without a QGuiApplication the result is empty, with no pages.
    return withPdfMetrics([&](QPdfWriter& writer) {
        writer.setPageLayout(report.page.pageLayout());
        return paginateReport(report, writer);
    });
}

int ReportRenderer::pageCount(const Report& report)
{
    // Each of these calls lays the whole report out again.
    return paginate(report).pageCount();
}

QList<int> ReportRenderer::sectionPageCounts(const Report& report)
{
    return paginate(report).sectionPageCounts;
}

QList<QStringList> ReportRenderer::pageTexts(const Report& report)
{
    const ReportPages pages = paginate(report);
    QList<QStringList> result;
    for (int i = 0; i < pages.pageCount(); ++i) {
        QList<PlacedBand> bands = pages.pages.at(i).bands;
        // Page footers are appended when a page opens, before the flow, so bands are sorted by
        // their top; stable_sort keeps bands with the same top in placement order.
        std::stable_sort(bands.begin(), bands.end(),
                         [](const PlacedBand& a, const PlacedBand& b) { return a.top < b.top; });
        QStringList texts;
        for (const PlacedBand& placed : bands) {
            // The numbered position makes page numbers and counts read as printed.
            const ReportContext context(report, pages.numbered(i, placed));
            for (const ReportElement& e : placed.band->elements) {
                const bool isText = e.kind == ReportElement::Kind::Text || e.kind == ReportElement::Kind::PageNumber;
                // Only visible Text and PageNumber elements count, and empty texts are left out.
                if (!isText || (e.visible && !e.visible(context)))
                    continue;
                const QString text = reportElementText(e, context);
                if (!text.isEmpty())
                    texts.append(text);
            }
        }
        result.append(texts);
    }
    return result;
}
