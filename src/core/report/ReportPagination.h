#pragma once

#include "core/report/ReportContext.h"

class QPaintDevice;

// Millimetres to the pixels of one device and back.
struct DeviceScale {
    qreal dpiX = 300;
    qreal dpiY = 300;

    explicit DeviceScale(const QPaintDevice& device);
    qreal x(qreal mm) const { return mm * dpiX / 25.4; }
    qreal y(qreal mm) const { return mm * dpiY / 25.4; }
    qreal mmFromY(qreal pixels) const { return pixels * 25.4 / dpiY; }
    QRectF rect(const QRectF& mm) const { return QRectF(x(mm.x()), y(mm.y()), x(mm.width()), y(mm.height())); }
};

// Text flags shared by the measure and the painting, so both agree.
int reportTextFlags(const ReportElement& element);

// Heights of bands as they will print on one device: wrapped texts are
// measured with that device's font metrics.
class BandMeasurer {
public:
    BandMeasurer(const Report& report, const QPaintDevice& device);
    qreal height(const ReportBand& band, const ReportContext& context) const; // mm
    qreal textHeight(const ReportElement& element, const QString& text) const;  // mm

private:
    const Report& m_report;
    const QPaintDevice& m_device;
    DeviceScale m_scale;
};

// A band given its place on a page by the first pass.
struct PlacedBand {
    const ReportBand* band = nullptr;
    ReportPosition position; // page counts are filled in when painting
    qreal top = 0;           // mm from the top of the paper
    qreal height = 0;        // mm, wrapped texts included
    bool shaded = false;
};

struct LaidOutPage {
    int section = 0;
    int sectionPage = 1;
    QList<PlacedBand> bands;
};

struct ReportPages {
    QList<LaidOutPage> pages;
    QList<int> sectionPageCounts; // one per section, in order

    int pageCount() const { return int(pages.size()); }
    // The band's position with every page number and count of its page.
    ReportPosition numbered(int pageIndex, const PlacedBand& placed) const;
};

// First pass: which band goes where on which page, measured for `device`.
// The Report must outlive the result (bands are referred to, not copied).
ReportPages paginateReport(const Report& report, const QPaintDevice& device);
