#pragma once

// Statements written by hand, for the tests of their layout and exports, and
// what a reader sees of a PDF.
#include "core/report/ReportRenderer.h"
#include "statements/StatementDocument.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace statementprint {

inline StatementLine line(const QString& cocv, const QString& titre, const QString& type, const QString& provenance,
                          double montant, double qp, int quantite = 0, const QString& repart = u"669"_s)
{
    StatementLine l;
    l.cocv = cocv;
    l.shareCocv = cocv;
    l.titre = titre;
    l.nomsauteurs = u"DUPONT/MARTIN"_s;
    l.type = type;
    l.libelledroits = type;
    l.catdroits = u"SA"_s;
    l.repartorigine = repart;
    l.provenance = provenance;
    l.quantite = quantite;
    l.montant = montant;
    l.qp = qp;
    l.du = montant * qp / 100;
    l.codecle = u"NS000001"_s;
    return l;
}

// A holder showing every part of the statement, paid in France.
inline HolderStatement statementOf(const QString& nom, const QList<StatementLine>& lines)
{
    HolderStatement s;
    s.holder.codecle = u"NS000001"_s;
    s.holder.nom = nom;
    s.holder.adr1 = u"12 rue des Lilas"_s;
    s.holder.adr2 = u"75011 Paris"_s;
    s.holder.showDetail = s.holder.showSummary = s.holder.showHeadingTotals = s.holder.showTypeTotals = true;
    s.company = CompanyRecord{1, u"Editions Tivane"_s, u"Paris"_s, {}, {}};
    s.lines = lines;
    StatementTotalsInput in;
    in.grossTotal = statementlines::grossTotal(lines);
    s.totals = StatementTotals::compute(in);
    return s;
}

// `count` radio lines of one work, 10.00 each at 50 %.
inline QList<StatementLine> radioLines(int count, const QString& cocv = u"W1"_s,
                                       const QString& titre = u"LA CHANSON"_s)
{
    QList<StatementLine> lines;
    for (int i = 0; i < count; ++i)
        lines.append(line(cocv, titre, u"DEP"_s, u"RADIO %1"_s.arg(i + 1, 3, 10, QLatin1Char('0')), 10, 50));
    return lines;
}

inline StatementLayoutSettings settings()
{
    StatementLayoutSettings s;
    s.page.date = QDate(2025, 7, 15);
    s.page.subtitle = u"1er semestre 2025"_s;
    s.page.message = u"Règlement par virement sous quinze jours."_s;
    s.rates = DeductionRates{1, 5.1, 2.4, 0.5, 0, 95, 95, 95};
    return s;
}

// Every text the document prints, page by page, each page joined by "|".
inline QStringList pages(const Report& report)
{
    QStringList result;
    for (const QStringList& texts : ReportRenderer::pageTexts(report))
        result.append(texts.join(u'|'));
    return result;
}

// A small picture file, for the company's logos.
inline QString logoFile(const QTemporaryDir& dir, const QString& name)
{
    QImage image(400, 80, QImage::Format_RGB32);
    image.fill(QColor(30, 60, 120));
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

// What a reader of the PDF sees on one page (empty, with a failure, when
// poppler's pdftotext is missing).
inline QString pdfPageText(const QString& pdf, int page)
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

} // namespace statementprint
