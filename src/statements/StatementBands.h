#pragma once

// The bands of the printed statement, shared by the files that build them.
#include "core/report/Report.h"
#include "statements/StatementDocument.h"
#include "statements/StatementTexts.h"

#include <memory>

// What the bands of one statement print besides its lines, kept once and
// shared by the bands' computed texts.
struct StatementFacts {
    HolderRecord holder;
    CompanyRecord company;
    AccountRow account;
    QList<PeriodCredit> credits;
    StatementTotals totals;
    StatementLayoutSettings settings;
    StatementTexts texts;

    // The name printed on the address and in the page footer.
    QString addressee() const;
};
// Row fields of a statement line.
namespace statementfield {
inline const QString cocv = QStringLiteral("cocv");
inline const QString title = QStringLiteral("titre");
inline const QString authors = QStringLiteral("auteurs");
inline const QString type = QStringLiteral("type");           // the type code
inline const QString typeLabel = QStringLiteral("typelabel"); // as printed (translated in English)
inline const QString period = QStringLiteral("periode");      // as printed
inline const QString provenance = QStringLiteral("provenance");
inline const QString quantity = QStringLiteral("quantite");
inline const QString amount = QStringLiteral("montant");
inline const QString share = QStringLiteral("qp");
inline const QString due = QStringLiteral("du");
inline const QString libelle1 = QStringLiteral("libelle1");
inline const QString libelle2 = QStringLiteral("libelle2");
inline const QString collection = QStringLiteral("recueil");        // ALB or ETALB: two explanatory lines
inline const QString summaryColumn = QStringLiteral("colresume"); // 0 to 7, -1 for A1 to A5
} // namespace statementfield

namespace statementlayout {

using Facts = std::shared_ptr<const StatementFacts>;

// Page geometry in millimetres from the left margin of an A4 portrait page
// with 10 mm margins.
inline constexpr qreal kWidth = 190;
inline constexpr qreal kLine = 4.2; // one detail line
inline const QString kLineFont = QStringLiteral("Arial Narrow");
inline constexpr qreal kLineSize = 8;

// The seven columns of the lines: left edge and width.
struct Column {
    qreal x;
    qreal width;
};
inline constexpr Column kType{0, 17};
inline constexpr Column kPeriod{17, 15};
inline constexpr Column kProvenance{33, 73};
inline constexpr Column kQuantity{106, 15};
inline constexpr Column kAmount{121, 24};
inline constexpr Column kShare{145, 18};
inline constexpr Column kDue{163, 27};

inline QRectF cell(Column c, qreal y = 0, qreal height = kLine)
{
    return {c.x, y, c.width, height};
}

inline const QString kAmountFormat = QStringLiteral("### ##0.00");
inline const QString kShareFormat = QStringLiteral("##0.00 %");
inline const QString kCurrencyFormat = QStringLiteral("# ##0.00 €");

// The text cut to one line of the given width in the line font, ending with
// "…" when it had to be cut.
QString oneLine(const QString& text, qreal widthMm, qreal pointSize = kLineSize, bool bold = false);

// Σ of a field over the rows in the context's scope (a group's rows for
// its footer) whose summary column is `column`.
double sumOfColumn(const ReportContext& context, const QString& field, int column);

// Holder heading (report titles) and page footers.
void addHeading(ReportBands& bands, const Facts& facts);
// Works: their headings, lines, subtotals and summaries.
void addWorks(ReportBands& bands, const Facts& facts);
// The holder footer: totals, account, VAT and deductions, net, message.
void addHolderFooter(ReportBands& bands, const Facts& facts);

} // namespace statementlayout
