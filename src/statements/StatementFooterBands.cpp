// The end of a holder's statement: gross total, account, credits, VAT,
// social deductions, net and the closing message, each on a band of its own.
#include "statements/StatementBands.h"

using namespace Qt::StringLiterals;

namespace statementlayout {

namespace {

// Label and amount columns of the footer items; the amount column runs from kAmountX to 0.8 short
// of kWidth.
constexpr qreal kLabelX = 58;
constexpr qreal kLabelWidth = 100;
constexpr qreal kAmountX = 158;
constexpr qreal kAmountWidth = kWidth - kAmountX - 0.8;
constexpr qreal kItem = 5;

const QString kTotalFormat = QStringLiteral("### ##0.00 €");
const QString kCreditFormat = QStringLiteral("# ##0.00 €");

// Totals take the wider format by default; only the period credits pass kCreditFormat.
QString money(double value, const QString& format = kTotalFormat)
{
    return reportformat::text(value, format);
}

ReportBand item(const QString& label, const QString& amount, bool bold = false)
{
    ReportBand band(kItem);
    band.add(ReportElement::label({kLabelX, 0, kLabelWidth, kItem}, label).bold(bold));
    band.add(ReportElement::label({kAmountX, 0, kAmountWidth, kItem}, amount, Qt::AlignRight | Qt::AlignVCenter)
                 .bold(bold));
    return band;
}

// A total under a rule.
ReportBand ruledItem(const QString& label, const QString& amount, qreal ruleWidth = 0.3)
{
    // The bold item is moved 1.2 down, and the rule is drawn at 0.6, in the middle of the added
    // space.
    ReportBand band = item(label, amount, true);
    band.height += 1.2;
    for (ReportElement& e : band.elements)
        e.rect.translate(0, 1.2);
    band.add(ReportElement::line({kLabelX, 0.6}, {kWidth, 0.6}, ruleWidth));
    return band;
}

ReportBand note(const QString& text)
{
    ReportBand band(4.2);
    // Starts 4 right of the labels and spans both the label and the amount columns.
    band.add(ReportElement::label({kLabelX + 4, 0, kLabelWidth + kAmountWidth, 4.2}, text).italic().size(7.5));
    return band;
}

// When the charges are not shown, the net is tot1 and the statement says
// what becomes of it: a negative balance is owed to the publisher, a net
// under the payment threshold stays on the holder's account. Foreign holders
// and companies are paid the total already printed.
std::optional<ReportBand> netWithoutCharges(const StatementFacts& f)
{
    const StatementTotals& t = f.totals;
    if (t.net < 0)
        return ruledItem(f.texts.netOwed, money(-t.net), 0.5);
    // Only holders who are neither foreign nor a company get the kept-on-account line; the others
    // get no net band.
    if (!f.holder.foreign && !f.holder.company)
        return ruledItem(f.texts.netKept, money(t.net), 0.5);
    return std::nullopt;
}

void addCharges(QList<ReportBand>& bands, const StatementFacts& f)
{
    const StatementTotals& t = f.totals;
    const StatementTexts& x = f.texts;
    const DeductionRates& r = f.settings.rates;
    bands.append(item(x.vatAdded, u"+ "_s + money(t.tvaplus)));
    bands.append(item(x.vatPaid, u"- "_s + money(t.tvamoins)));
    bands.append(note(money(t.tot1) + statementtexts::vatExplanation()));
    // For a deceased holder the social deductions and the taxable net are left out, and only VAT
    // and the net remain.
    if (!f.holder.deceased) {
        bands.append(item(x.agessa(r.agessa), u"- "_s + money(t.agessa)));
        bands.append(item(x.csgTaxable(r.csgi, r.assCsgI), u"- "_s + money(t.csgi)));
        bands.append(item(x.rds(r.rds, r.assRds), u"- "_s + money(t.rds)));
        bands.append(ruledItem(x.taxableNet, money(t.netimposable), 0.2));
        bands.append(item(x.csgNonTaxable(r.csgni, r.assCsgNI), u"- "_s + money(t.csgni)));
    }
    ReportBand net = ruledItem(x.net, money(t.net), 0.5);
    // The net's label and amount are enlarged to 10 points, and the band grows by 1 to fit them.
    net.elements.first().size(10);
    net.elements[1].size(10);
    net.height += 1;
    bands.append(net);
}

ReportBand messageBand(const QString& message)
{
    ReportBand band(9);
    band.add(ReportElement::label({0, 3, kWidth, 5}, message, Qt::AlignLeft | Qt::AlignTop).wrap());
    return band;
}

} // namespace

void addHolderFooter(ReportBands& bands, const Facts& facts)
{
    const StatementFacts& f = *facts;
    const StatementTotals& t = f.totals;
    const StatementTexts& x = f.texts;
    QList<ReportBand>& out = bands.summaries;
    // An empty band 2 high keeps the footer apart from the last line of works.
    out.append(ReportBand(2));
    out.append(ruledItem(x.grossTotal, money(t.totbrut), 0.5));
    for (const PeriodCredit& credit : f.credits)
        out.append(item(credit.libelle, money(credit.montant, kCreditFormat)));
    // Fees, advance and credit print only when they are not zero.
    if (t.frais != 0)
        out.append(item(f.account.libellefrais, u"- "_s + money(t.frais)));
    if (t.acompte != 0)
        out.append(item(x.advance, u"- "_s + money(t.acompte)));
    if (t.credit != 0)
        out.append(item(x.credit, money(t.credit)));
    // Printed only when the amount is positive.
    if (t.seam > 0)
        out.append(item(u"Droits SEAM sur photocopies année 2003"_s, money(t.seam)));
    // A separate Total appears only when something between the gross total and tot1 changed the
    // amount.
    if (t.tot1 != t.totbrut)
        out.append(ruledItem(u"Total"_s, money(t.tot1)));
    // With charges shown, the full VAT and deductions block ends with the net; otherwise
    // netWithoutCharges may add one line or none.
    if (t.chargesShown)
        addCharges(out, f);
    else if (const std::optional<ReportBand> net = netWithoutCharges(f))
        out.append(*net);
    if (f.holder.deceased) {
        // Placed 2 lower than an ordinary item and made 2 taller to fit.
        ReportBand estate(kItem + 2);
        estate.add(ReportElement::label({kLabelX, 2, kLabelWidth, kItem}, u"Succession"_s).bold());
        out.append(estate);
    }
    // A message that is empty or only whitespace adds no band.
    if (!f.settings.page.message.trimmed().isEmpty())
        out.append(messageBand(f.settings.page.message));
}

} // namespace statementlayout
