#pragma once

#include "core/report/ReportPagination.h"

class QPagedPaintDevice;

// Prints a Report in two passes: the first lays the bands out on pages with
// the output device's font metrics, so that every page count is known; the
// second paints the pages. Everything works without windows (the batch
// program prints too), but Qt needs a QGuiApplication for its fonts.
class ReportRenderer {
public:
    static constexpr int kPdfResolution = 300;

    // Sets the device to the report's paper and orientation, then prints
    // every page on it. False, with a French message, when it cannot paint.
    static bool render(const Report& report, QPagedPaintDevice& device, QString* error = nullptr);
    static bool writePdf(const Report& report, const QString& path, QString* error = nullptr);

    // The pages as writePdf lays them out.
    static ReportPages paginate(const Report& report);
    static int pageCount(const Report& report);
    static QList<int> sectionPageCounts(const Report& report);
    // The texts each page prints, from the top of the page down, page
    // numbers included: what a reader sees, without reading a PDF back.
    static QList<QStringList> pageTexts(const Report& report);

    // False (and why) when fonts cannot be used: no QGuiApplication.
    static bool canRender(QString* error = nullptr);
};
