// The report engine as a reader of its output sees it: page numbers, totals
// and amounts read back from the PDF, the pages as laid out, and the
// spreadsheet and web exports of a listing.

#include "core/report/ReportRenderer.h"
#include "core/report/TableExport.h"
#include "core/report/TableReport.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Fonts need a QGuiApplication; without one the engine refuses to print and
// every check below would fail for a reason that has nothing to do with it.
bool engineReady()
{
    QString why;
    if (ReportRenderer::canRender(&why))
        return true;
    ADD_FAILURE() << "The test program must run a QGuiApplication: " << qPrintable(why);
    return false;
}

// What a reader of the PDF sees on one page.
QString pdfPageText(const QString& pdf, int page)
{
    const QString tool = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is missing";
        return {};
    }
    QProcess process;
    process.start(tool, {u"-layout"_s, u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), pdf, u"-"_s});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on page " << page << ": " << process.readAllStandardError().constData();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

TableReport closingList(int rows)
{
    TableReport table;
    table.title = u"Liste des opérations de clôture"_s;
    table.subtitles << u"Répartitions de 801 à 804"_s;
    table.footerText = u"Opérations de cloture - Le 15/01/2025"_s;
    table.addColumn(u"Société"_s, 30);
    table.addColumn(u"Ayants droit"_s);
    table.addAmountColumn(u"Reversement brut"_s, 30);
    for (int i = 0; i < rows; ++i)
        table.addRow({u"Éditions A"_s, u"Ayant droit %1"_s.arg(i + 1, 3, 10, QLatin1Char('0')), 1000.0 + i});
    return table;
}

// A report of sections whose only detail band is `height` mm tall.
Report sectionsReport(const QList<int>& rowsPerSection, qreal height)
{
    Report report;
    report.title = u"Décomptes"_s;
    ReportBand logo(12);
    logo.printOn = PagePrint::FirstPageOfSection;
    logo.add(ReportElement::label({0, 0, 100, 10}, u"LOGO DU BAS"_s));
    ReportBand numbers(8);
    numbers.printOn = PagePrint::OtherPagesOfSection;
    numbers.add(ReportElement::computed({0, 0, 120, 6}, [](const ReportContext& c) -> QString {
        return u"Décompte de royalties "_s + c.text(u"nom"_s);
    }));
    numbers.add(ReportElement::pageNumber({120, 0, 70, 6}, PageScope::Section));
    ReportBand runNumber(6);
    runNumber.add(ReportElement::pageNumber({120, 0, 70, 5}, PageScope::Report, u"Feuille %1 / %2"_s));
    report.bands.pageFooters = {logo, numbers, runNumber};
    ReportBand detail(height);
    detail.add(ReportElement::value({0, 0, 100, height}, u"ligne"_s));
    report.bands.details.append(detail);
    for (int s = 0; s < rowsPerSection.size(); ++s) {
        QList<QVariantMap> rows;
        for (int i = 0; i < rowsPerSection.at(s); ++i)
            rows.append(QVariantMap{{u"ligne"_s, u"Ligne %1"_s.arg(i + 1)}});
        report.addSection(rows, {{u"nom"_s, u"Ayant droit %1"_s.arg(s + 1)}});
    }
    return report;
}

} // namespace

TEST(ReportEngine, ThreePageListingNumbersEveryPageOfThree)
{
    if (!engineReady())
        return;
    const Report report = closingList(130).toReport();
    ASSERT_EQ(ReportRenderer::pageCount(report), 3) << "the fixture must fill exactly three pages";

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"cloture.pdf"_s);
    QString error;
    ASSERT_TRUE(ReportRenderer::writePdf(report, pdf, &error)) << qPrintable(error);
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfPageText(pdf, page);
        EXPECT_TRUE(text.contains(u"Page %1 sur 3"_s.arg(page))) << page << qPrintable(text.right(300));
        EXPECT_TRUE(text.contains(u"Opérations de cloture - Le 15/01/2025"_s)) << page;
        // The column headings head every page, the title only the first.
        EXPECT_TRUE(text.contains(u"Reversement brut"_s)) << page;
        EXPECT_EQ(text.contains(u"Liste des opérations de clôture"_s), page == 1) << page;
    }
    const QString last = pdfPageText(pdf, 3);
    EXPECT_TRUE(last.contains(u"Ayant droit 130"_s));
    EXPECT_FALSE(pdfPageText(pdf, 2).contains(u"Page 3 sur 3"_s));
}

TEST(ReportEngine, SectionsCountTheirOwnPages)
{
    if (!engineReady())
        return;
    // 10 mm lines: 30 rows need two pages, 5 rows one.
    const Report report = sectionsReport({30, 5}, 10);
    ASSERT_EQ(ReportRenderer::sectionPageCounts(report), (QList<int>{2, 1}));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"decomptes.pdf"_s);
    QString error;
    ASSERT_TRUE(ReportRenderer::writePdf(report, pdf, &error)) << qPrintable(error);
    const QString page1 = pdfPageText(pdf, 1);
    const QString page2 = pdfPageText(pdf, 2);
    const QString page3 = pdfPageText(pdf, 3);
    // The first page of a statement carries the logo and no number.
    EXPECT_TRUE(page1.contains(u"LOGO DU BAS"_s));
    EXPECT_FALSE(page1.contains(u"Page 1 sur"_s));
    EXPECT_TRUE(page2.contains(u"Page 2 sur 2"_s)) << qPrintable(page2.right(300));
    EXPECT_TRUE(page2.contains(u"Décompte de royalties Ayant droit 1"_s));
    EXPECT_FALSE(page2.contains(u"LOGO DU BAS"_s));
    EXPECT_TRUE(page3.contains(u"LOGO DU BAS"_s));
    EXPECT_TRUE(page3.contains(u"Ligne 5"_s));
    EXPECT_FALSE(page3.contains(u"Ligne 6"_s));
    // Numbers over the whole run go on across the sections.
    EXPECT_TRUE(page2.contains(u"Feuille 2 / 3"_s));
    EXPECT_TRUE(page3.contains(u"Feuille 3 / 3"_s));
}

TEST(ReportEngine, PerSectionNumberingAsPrinted)
{
    if (!engineReady())
        return;
    // Every page numbered within its section: "Page 2 sur 2" then "Page 1 sur 1".
    Report report = sectionsReport({30, 5}, 10);
    report.bands.pageFooters[1].printOn = PagePrint::EveryPage;
    const QList<QStringList> pages = ReportRenderer::pageTexts(report);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(u"Page 1 sur 2"_s));
    EXPECT_TRUE(pages[1].contains(u"Page 2 sur 2"_s));
    EXPECT_TRUE(pages[2].contains(u"Page 1 sur 1"_s));
}

TEST(ReportEngine, GroupAndGrandTotalsWithFrenchAmounts)
{
    if (!engineReady())
        return;
    TableReport table;
    table.title = u"Balance 2025"_s;
    table.addColumn(u"Société"_s, 40);
    table.addColumn(u"Ayant droit"_s, 60);
    table.addAmountColumn(u"Crédit"_s, 35);
    table.addColumn(u"Quantité"_s, 20, Qt::AlignRight, u"0"_s).totalled().blankZero();
    table.groupColumn = 0;
    table.addRow({u"Alpha"_s, u"Dupont"_s, 1234.56, 3});
    table.addRow({u"Alpha"_s, u"Durand"_s, 1000.0, 0});
    table.addRow({u"Beta"_s, u"Martin"_s, 0.1, 2});
    table.addRow({u"Beta"_s, u"Moreau"_s, 0.2, 5});
    table.addRow({u"Gamma"_s, u"Petit"_s, -1500000.0, 1});

    const QList<QStringList> pages = ReportRenderer::pageTexts(table.toReport());
    ASSERT_EQ(pages.size(), 1);
    const QStringList& t = pages.first();
    auto after = [&t](const QString& text, qsizetype from = 0) { return t.indexOf(text, from); };
    // Each group: its heading, its lines, then its total line.
    const qsizetype alpha = after(u"Société : Alpha"_s);
    const qsizetype alphaTotal = after(u"Total Alpha"_s);
    const qsizetype beta = after(u"Société : Beta"_s);
    ASSERT_GE(alpha, 0);
    ASSERT_GT(alphaTotal, after(u"Durand"_s));
    ASSERT_GT(beta, alphaTotal);
    EXPECT_EQ(t.value(alphaTotal + 1), u"2 234,56"_s);
    EXPECT_EQ(t.value(alphaTotal + 2), u"3"_s);
    const qsizetype betaTotal = after(u"Total Beta"_s);
    EXPECT_EQ(t.value(betaTotal + 1), u"0,30"_s);
    EXPECT_EQ(t.value(betaTotal + 2), u"7"_s);
    const qsizetype grand = after(u"Total général"_s);
    ASSERT_GT(grand, after(u"Total Gamma"_s));
    EXPECT_EQ(t.value(grand + 1), u"-1 497 765,14"_s);
    EXPECT_EQ(t.value(grand + 2), u"11"_s);
    // A quantity of zero prints blank.
    EXPECT_EQ(t.value(after(u"Durand"_s) + 1), u"1 000,00"_s);
    EXPECT_EQ(t.value(after(u"Durand"_s) + 2), u"Total Alpha"_s);

    // The same in the PDF a reader gets.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"balance.pdf"_s);
    QString error;
    ASSERT_TRUE(ReportRenderer::writePdf(table.toReport(), pdf, &error)) << qPrintable(error);
    const QString text = pdfPageText(pdf, 1);
    EXPECT_TRUE(text.contains(u"1 234,56"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"2 234,56"_s));
    EXPECT_TRUE(text.contains(u"-1 497 765,14"_s));
    EXPECT_FALSE(text.contains(u"1234.56"_s));
}

TEST(ReportEngine, GroupGoingOnToANewPageGetsItsHeadingAgain)
{
    if (!engineReady())
        return;
    TableReport table = closingList(0);
    table.groupColumn = 0;
    for (int i = 0; i < 80; ++i)
        table.addRow({u"Éditions A"_s, u"Ayant droit %1"_s.arg(i + 1), 10.0});
    table.addRow({u"Éditions B"_s, u"Ayant droit B"_s, 5.0});
    const QList<QStringList> pages = ReportRenderer::pageTexts(table.toReport());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"Société : Éditions A"_s));
    EXPECT_FALSE(pages[0].contains(u"Total Éditions A"_s));
    EXPECT_TRUE(pages[1].contains(u"Société : Éditions A (suite)"_s));
    EXPECT_TRUE(pages[1].contains(u"Total Éditions A"_s));
    EXPECT_TRUE(pages[1].contains(u"Société : Éditions B"_s));
    EXPECT_LT(pages[1].indexOf(u"Société : Éditions A (suite)"_s), pages[1].indexOf(u"Ayant droit 80"_s));
}

TEST(ReportEngine, GroupHeadingsAndTotalsStayWithTheirLines)
{
    if (!engineReady())
        return;
    // Groups of 1 to k lines: for each of these k, some heading would fall
    // on the last line of a page, or some total on the first.
    for (int k = 3; k <= 7; ++k) {
        TableReport table = closingList(0);
        table.groupColumn = 0;
        for (int g = 0; g < 40; ++g)
            for (int i = 0; i <= g % k; ++i)
                table.addRow({u"Groupe %1"_s.arg(g), u"Ligne %1"_s.arg(i), 1.0});
        const Report report = table.toReport();
        const ReportBand* heading = &report.bands.groups.first().headers.first();
        const ReportBand* total = &report.bands.groups.first().footers.first();
        const ReportBand* columns = &report.bands.columnHeaders.first();
        const ReportBand* footer = &report.bands.pageFooters.first();
        const ReportPages laidOut = ReportRenderer::paginate(report);
        ASSERT_GT(laidOut.pageCount(), 2);
        for (const LaidOutPage& page : laidOut.pages) {
            const PlacedBand* lowest = nullptr;
            const PlacedBand* highest = nullptr;
            for (const PlacedBand& placed : page.bands) {
                if (placed.band == footer || placed.band == columns || placed.position.continued)
                    continue;
                if (!lowest || placed.top > lowest->top)
                    lowest = &placed;
                if (!highest || placed.top < highest->top)
                    highest = &placed;
            }
            ASSERT_NE(lowest, nullptr);
            EXPECT_NE(lowest->band, heading) << "k " << k << ", page " << page.sectionPage;
            EXPECT_NE(highest->band, total) << "k " << k << ", page " << page.sectionPage;
            // And nothing runs into the page footer.
            for (const PlacedBand& placed : page.bands) {
                if (placed.band != footer) {
                    EXPECT_LE(placed.top + placed.height, report.page.contentBottom() - footer->height + 1e-6);
                }
            }
        }
    }
}

TEST(ReportEngine, TheGrandTotalOpensAPageOnlyWhenTheLastOneIsFull)
{
    if (!engineReady())
        return;
    // Thin lines, so that from one row count to the next the end of the list
    // moves down the page by less than the air before the total: for some of
    // them the total fits under the last line only without that air.
    Report report;
    ReportBand detail(0.7);
    detail.add(ReportElement::value({0, 0, 100, 0.7}, u"ligne"_s).size(2));
    report.bands.details.append(detail);
    report.bands.summaries.append(ReportBand(2)); // air, as TableReport puts it
    report.bands.summaries.append(ReportBand(6).add(ReportElement::label({0, 0, 100, 6}, u"Total général"_s)));
    for (int rows = 320; rows <= 420; ++rows) {
        Report sized = report;
        const ReportBand* total = &sized.bands.summaries.last();
        QList<QVariantMap> lines;
        for (int i = 0; i < rows; ++i)
            lines.append(QVariantMap{{u"ligne"_s, i}});
        sized.addSection(lines);
        const ReportPages laidOut = ReportRenderer::paginate(sized);
        const LaidOutPage& last = laidOut.pages.constLast();
        ASSERT_TRUE(std::any_of(last.bands.begin(), last.bands.end(),
                                [&](const PlacedBand& b) { return b.band == total; }))
            << rows;
        const bool linesOnLast = std::any_of(last.bands.begin(), last.bands.end(), [&](const PlacedBand& b) {
            return b.band == &sized.bands.details.first();
        });
        if (linesOnLast || laidOut.pageCount() < 2)
            continue;
        // Alone on its page: the page before had no room for it under its
        // last printed band (air is no band to keep).
        qreal end = 0;
        for (const PlacedBand& b : laidOut.pages.at(laidOut.pageCount() - 2).bands)
            if (!b.band->elements.isEmpty())
                end = std::max(end, b.top + b.height);
        EXPECT_LT(sized.page.contentBottom() - end, total->height)
            << rows << " rows: the total opened a page it did not need";
    }
}

TEST(ReportEngine, LinesHiddenPerRowAndShadingEveryOtherLine)
{
    if (!engineReady())
        return;
    Report report;
    ReportGroup group;
    group.keyField = u"oeuvre"_s;
    group.headers.append(ReportBand(6).add(ReportElement::value({0, 0, 100, 6}, u"oeuvre"_s)));
    report.bands.groups.append(group);
    ReportBand detail(5);
    detail.shadeAlternate = true;
    detail.add(ReportElement::value({0, 0, 100, 5}, u"type"_s));
    detail.when([](const ReportContext& c) { return !c.value(u"cache"_s).toBool(); });
    report.bands.details.append(detail);
    const QList<QVariantMap> rows = {
        {{u"oeuvre"_s, u"A"_s}, {u"type"_s, u"DEP"_s}},
        {{u"oeuvre"_s, u"A"_s}, {u"type"_s, u"DRM"_s}, {u"cache"_s, true}},
        {{u"oeuvre"_s, u"A"_s}, {u"type"_s, u"PHONO"_s}},
        {{u"oeuvre"_s, u"A"_s}, {u"type"_s, u"DIV"_s}},
        {{u"oeuvre"_s, u"B"_s}, {u"type"_s, u"PAP"_s}},
        {{u"oeuvre"_s, u"B"_s}, {u"type"_s, u"ALB"_s}},
    };
    report.addSection(rows);

    QStringList printed;
    QList<bool> shaded;
    const ReportPages pages = ReportRenderer::paginate(report);
    for (const PlacedBand& placed : pages.pages.first().bands) {
        if (placed.band != &report.bands.details.first())
            continue;
        printed << ReportContext(report, placed.position).text(u"type"_s);
        shaded << placed.shaded;
    }
    EXPECT_EQ(printed, (QStringList{u"DEP"_s, u"PHONO"_s, u"DIV"_s, u"PAP"_s, u"ALB"_s}));
    // A hidden line does not count; each group starts unshaded.
    EXPECT_EQ(shaded, (QList<bool>{false, true, false, false, true}));
}

TEST(ReportEngine, WrappedTextMakesItsBandTaller)
{
    if (!engineReady())
        return;
    Report report;
    ReportBand detail(5);
    detail.add(ReportElement::value({0, 0, 40, 5}, u"texte"_s).wrap());
    report.bands.details.append(detail);
    const QString longText = u"Une provenance très longue qui ne tient pas sur une seule ligne de quarante millimètres"_s;
    report.addSection({QVariantMap{{u"texte"_s, longText}}, QVariantMap{{u"texte"_s, u"Court"_s}}});
    const ReportPages pages = ReportRenderer::paginate(report);
    const QList<PlacedBand>& bands = pages.pages.first().bands;
    ASSERT_EQ(bands.size(), 2);
    EXPECT_GT(bands[0].height, 9.0);
    EXPECT_DOUBLE_EQ(bands[1].height, 5.0);
    EXPECT_DOUBLE_EQ(bands[1].top, bands[0].top + bands[0].height);
}

TEST(ReportEngine, FailedPdfIsReportedWithTheFileName)
{
    if (!engineReady())
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"absent/etat.pdf"_s);
    QString error;
    EXPECT_FALSE(ReportRenderer::writePdf(closingList(3).toReport(), path, &error));
    EXPECT_TRUE(error.contains(u"etat.pdf"_s)) << qPrintable(error);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ReportExport, SpreadsheetNumberFormats)
{
    const struct {
        QString pattern;
        QString expected;
    } cases[] = {
        {u"### ##0.00"_s, u"#,##0.00"_s},
        {u"0.00"_s, u"0.00"_s},
        {u"0"_s, u"0"_s},
        {u"##0.00 %"_s, u"0.00\" %\""_s},
        {u"# ##0.00 €"_s, u"#,##0.00\" €\""_s},
        {u",0.00 €;-,0.00 €"_s, u"#,##0.00\" €\";\"-\"#,##0.00\" €\""_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tableexport::excelNumberFormat(c.pattern), c.expected) << qPrintable(c.pattern);
}

namespace {

// The names of the files a zip holds, read from its central directory.
QStringList zipEntries(const QByteArray& zip)
{
    QStringList names;
    const QByteArray endMark("PK\x05\x06", 4);
    const qsizetype end = zip.lastIndexOf(endMark);
    if (end < 0 || end + 22 > zip.size())
        return names;
    auto u16 = [&zip](qsizetype at) { return quint16(quint8(zip[at]) | quint8(zip[at + 1]) << 8); };
    auto u32 = [&zip, &u16](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    qsizetype at = u32(end + 16);
    for (int i = 0; i < u16(end + 10) && at + 46 <= zip.size(); ++i) {
        if (zip.mid(at, 4) != QByteArray("PK\x01\x02", 4))
            break;
        const quint16 nameLength = u16(at + 28);
        names << QString::fromUtf8(zip.mid(at + 46, nameLength));
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return names;
}

// One file of a zip, through whichever unzipper the machine has.
std::optional<QString> zipMember(const QString& zip, const QString& member)
{
    QProcess process;
    if (const QString unzip = QStandardPaths::findExecutable(u"unzip"_s); !unzip.isEmpty())
        process.start(unzip, {u"-p"_s, zip, member});
    else if (const QString python = QStandardPaths::findExecutable(u"python3"_s); !python.isEmpty())
        process.start(python, {u"-c"_s, u"import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())"_s, zip, member});
    else
        return std::nullopt;
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

TableReport salesTable()
{
    TableReport table;
    table.title = u"Ventes <T&C>"_s;
    table.subtitles << u"Période 01/2025 & 02/2025"_s;
    table.addColumn(u"Code"_s, 25);
    table.addColumn(u"Nom"_s, 60);
    table.addColumn(u"Date"_s, 25);
    table.addAmountColumn(u"Montant"_s, 30);
    table.addRow({u"000123"_s, u"Dupont & Fils <SARL>"_s, QDate(2025, 3, 1), 1234.5});
    table.addRow({u"000124"_s, u"Société Générale"_s, QDate(2025, 3, 2), 10.25});
    return table;
}

} // namespace

TEST(ReportExport, SpreadsheetIsARealWorkbookWithNumbersAsNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ventes.xlsx"_s);
    QString error;
    ASSERT_TRUE(tableexport::writeXlsx(salesTable(), path, &error)) << qPrintable(error);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("PK"));
    EXPECT_GT(bytes.size(), 2000);
    const QStringList entries = zipEntries(bytes);
    EXPECT_TRUE(entries.contains(u"xl/worksheets/sheet1.xml"_s)) << qPrintable(entries.join(u' '));
    EXPECT_TRUE(entries.contains(u"xl/styles.xml"_s));

    const std::optional<QString> sheet = zipMember(path, u"xl/worksheets/sheet1.xml"_s);
    if (!sheet)
        GTEST_SKIP() << "neither unzip nor python3 to read the sheet back";
    // Amounts are number cells (no t="s"), the code stays text, the date is
    // a serial day number (45717 is 1 March 2025).
    EXPECT_TRUE(sheet->contains(u"<v>1234.5</v>"_s)) << qPrintable(*sheet);
    EXPECT_TRUE(sheet->contains(u"<v>10.25</v>"_s));
    EXPECT_TRUE(sheet->contains(u"<v>45717</v>"_s));
    EXPECT_FALSE(sheet->contains(u"<v>123</v>"_s));
    const std::optional<QString> styles = zipMember(path, u"xl/styles.xml"_s);
    ASSERT_TRUE(styles.has_value());
    EXPECT_TRUE(styles->contains(u"formatCode=\"#,##0.00\""_s)) << qPrintable(*styles);
    EXPECT_TRUE(styles->contains(u"dd/mm/yyyy"_s));
    const std::optional<QString> strings = zipMember(path, u"xl/sharedStrings.xml"_s);
    ASSERT_TRUE(strings.has_value());
    EXPECT_TRUE(strings->contains(u"Société Générale"_s));
    EXPECT_TRUE(strings->contains(u"000123"_s));
}

TEST(ReportExport, SpreadsheetThatCannotBeWrittenSaysSo)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(tableexport::writeXlsx(salesTable(), dir.filePath(u"absent/ventes.xlsx"_s), &error));
    EXPECT_TRUE(error.contains(u"ventes.xlsx"_s)) << qPrintable(error);
}

TEST(ReportExport, WebPageEscapesEveryText)
{
    const TableReport table = salesTable();
    const QString html = tableexport::toHtml(table);
    EXPECT_TRUE(html.startsWith(u"<!DOCTYPE html>"_s));
    EXPECT_TRUE(html.contains(u"<meta charset=\"utf-8\">"_s));
    EXPECT_TRUE(html.contains(u"<title>Ventes &lt;T&amp;C&gt;</title>"_s));
    EXPECT_TRUE(html.contains(u"Période 01/2025 &amp; 02/2025"_s));
    EXPECT_TRUE(html.contains(u"Dupont &amp; Fils &lt;SARL&gt;"_s));
    EXPECT_FALSE(html.contains(u"<SARL>"_s));
    EXPECT_FALSE(html.contains(u"<T&C>"_s));
    EXPECT_TRUE(html.contains(u"1 234,50"_s));
    EXPECT_TRUE(html.contains(u"01/03/2025"_s));
    EXPECT_TRUE(html.contains(u"1 244,75"_s)); // grand total

    QTemporaryDir dir;
    const QString path = dir.filePath(u"ventes.html"_s);
    QString error;
    ASSERT_TRUE(tableexport::writeHtml(table, path, &error)) << qPrintable(error);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Soci\xc3\xa9t\xc3\xa9 G\xc3\xa9n\xc3\xa9rale"));
}
