// The closing list as printed: its titles, its columns, one line per holder
// and "Page n sur m" at the foot of every page, read back from the PDF.
#include "core/report/ReportRenderer.h"
#include "statements/HalfYearClosingReport.h"
#include "statements/HalfYearClosingRow.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a closing list over 669 to 670 whose rows all carry the same amounts. Codes are padded to
// six digits from 0, and names to three digits from 1.
ClosingList listOf(int rows)
{
    ClosingList list;
    list.first = 669;
    list.last = 670;
    for (int i = 0; i < rows; ++i) {
        ClosingRow r;
        r.socid = 1;
        r.soc = u"Editions Tivane"_s;
        r.codecle = u"NS%1"_s.arg(i, 6, 10, QLatin1Char('0'));
        r.nom = u"Ayant droit %1"_s.arg(i + 1, 3, 10, QLatin1Char('0'));
        r.montant = 1234.5;
        r.ocredit = 10;
        r.oacompte = 20;
        r.du = 1224.5;
        r.ncredit = 0;
        r.nacompte = 0;
        list.rows.append(r);
    }
    return list;
}

// Extracts the text of a single page by passing the same page to -f and -l, with "-" sending the
// output to stdout. The -layout option keeps columns on their lines. A missing tool records a
// failure and returns an empty text, and the extraction waits at most 30 seconds.
QString pdfText(const QString& pdf, int page)
{
    const QString tool = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is missing";
        return {};
    }
    QProcess process;
    process.start(tool, {u"-layout"_s, u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), pdf, u"-"_s});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(HalfYearClosingReport, TitlesColumnsAndOneLinePerHolder)
{
    // The date passed in appears in the footer as dd/MM/yyyy.
    const TableReport t = closingListReport(listOf(2), QDate(2025, 7, 15));
    EXPECT_EQ(t.title, u"Liste des opérations de clôture"_s);
    EXPECT_EQ(t.subtitles, QStringList{u"Répartitions de 669 à 670"_s});
    EXPECT_EQ(t.footerText, u"Opérations de cloture - Le 15/07/2025"_s);
    QStringList captions;
    for (const TableColumn& c : t.columns)
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{u"Société"_s, u"Ayants droit"_s, u"Reversement brut"_s, u"Crédit antérieur"_s,
                                     u"Avance antérieure"_s, u"Reversement net"_s, u"Nouveau crédit"_s,
                                     u"Nouvelle avance"_s}));
    ASSERT_EQ(t.rows.size(), 2);
    // Row cells follow the column order, with the amounts kept as doubles rather than formatted
    // text.
    EXPECT_EQ(t.rows.at(1), (QVariantList{u"Editions Tivane"_s, u"Ayant droit 002"_s, 1234.5, 10.0, 20.0, 1224.5,
                                          0.0, 0.0}));
    // Column 2 formats 1234.5 with a space between thousands and a decimal comma.
    EXPECT_EQ(t.cellText(1234.5, 2), u"1 234,50"_s);
}

TEST(HalfYearClosingReport, EveryPageIsNumberedOverTheWholeList)
{
    QString why;
    ASSERT_TRUE(ReportRenderer::canRender(&why)) << qPrintable(why);
    // Sixty rows are meant to overflow one page, and the assertion below checks that they do.
    const Report report = closingListReport(listOf(60), QDate(2025, 7, 15)).toReport();
    const int pages = ReportRenderer::pageCount(report);
    ASSERT_GE(pages, 2) << "the fixture must need more than one page";

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"cloture.pdf"_s);
    QString error;
    ASSERT_TRUE(ReportRenderer::writePdf(report, pdf, &error)) << qPrintable(error);
    // Every page must carry its own number over the total, the footer, and the repeated column
    // header.
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(pdf, page);
        EXPECT_TRUE(text.contains(u"Page %1 sur %2"_s.arg(page).arg(pages))) << page << qPrintable(text.right(300));
        EXPECT_TRUE(text.contains(u"Opérations de cloture - Le 15/07/2025"_s)) << page;
        EXPECT_TRUE(text.contains(u"Reversement net"_s)) << page;
    }
    const QString first = pdfText(pdf, 1);
    EXPECT_TRUE(first.contains(u"Liste des opérations de clôture"_s));
    EXPECT_TRUE(first.contains(u"Répartitions de 669 à 670"_s));
    EXPECT_TRUE(first.contains(u"1 234,50"_s));
    // The last holder, index 59 named 060, must be on the last page.
    EXPECT_TRUE(pdfText(pdf, pages).contains(u"Ayant droit 060"_s));
}
