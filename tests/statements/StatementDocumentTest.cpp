// The printed royalty statement: its pages, their numbering per statement,
// the parts each holder's flags show, the texts in French and English.
#include "statements/StatementPrintFixture.h"

using namespace statementprint;

namespace {

// Enough lines of one work for three pages when the bottom logo takes its room on the first one.
constexpr int kThreePagesOfLines = 60;

// Looks at every element of every band placed on the page and stops at the first image. A page
// without bands has no picture.
bool hasPicture(const LaidOutPage& page)
{
    for (const PlacedBand& placed : page.bands)
        for (const ReportElement& e : placed.band->elements)
            if (e.kind == ReportElement::Kind::Image)
                return true;
    return false;
}

// Adds up the non-overlapping occurrences of text over all pages.
int occurrences(const QStringList& pages, const QString& text)
{
    int n = 0;
    for (const QString& page : pages)
        n += int(page.count(text));
    return n;
}

} // namespace

TEST(StatementDocument, AThreePageStatementNumbersItsLaterPagesAndShowsTheBottomLogoFirst)
{
    QTemporaryDir dir;
    // The 60 lines of one work, with a bottom logo, fill three pages.
    HolderStatement s = statementOf(u"DUPONT Jean"_s, radioLines(kThreePagesOfLines));
    s.company.logoBottom = logoFile(dir, u"bas.png"_s);
    const Report report = statementdocument::single(s, AuthorNames(), settings());

    // Pagination gives the real layout, so the test can check which page holds the logo image. The
    // page texts alone would not show it.
    const ReportPages laidOut = ReportRenderer::paginate(report);
    ASSERT_EQ(laidOut.pageCount(), 3);
    EXPECT_TRUE(hasPicture(laidOut.pages.at(0)));
    EXPECT_FALSE(hasPicture(laidOut.pages.at(1)));
    EXPECT_FALSE(hasPicture(laidOut.pages.at(2)));

    const QStringList texts = pages(report);
    // The first page carries neither the running title nor a page number. Only the later pages get
    // "Décompte de royalties <holder>" and "Page n sur 3".
    EXPECT_FALSE(texts.at(0).contains(u"Page "_s)) << qPrintable(texts.at(0));
    EXPECT_FALSE(texts.at(0).contains(u"Décompte de royalties"_s));
    for (int page : {2, 3}) {
        const QString& t = texts.at(page - 1);
        EXPECT_TRUE(t.contains(u"|Décompte de royalties DUPONT Jean|Page %1 sur 3"_s.arg(page))) << qPrintable(t);
        // The work goes on: its heading is printed again, marked as such.
        EXPECT_TRUE(t.startsWith(u"LA CHANSON (DUPONT/MARTIN) - W1 (suite)|Type droits|"_s)) << qPrintable(t);
    }
    // The continued heading appears exactly twice, once on each later page and never on the first.
    EXPECT_EQ(occurrences(texts, u"(suite)"_s), 2);
}

TEST(StatementDocument, EachStatementOfADocumentCountsItsOwnPages)
{
    QTemporaryDir dir;
    HolderStatement first = statementOf(u"DUPONT Jean"_s, radioLines(kThreePagesOfLines));
    first.company.logoBottom = logoFile(dir, u"bas.png"_s);
    HolderStatement second = statementOf(u"MARTIN Paul"_s, radioLines(35, u"W2"_s, u"UNE AUTRE"_s));
    second.holder.codecle = u"NS000002"_s;

    Report report = statementdocument::newReport();
    statementdocument::addStatement(report, first, AuthorNames(), settings());
    statementdocument::addStatement(report, second, AuthorNames(), settings());
    // Each statement added to the report forms its own section: the first takes three pages and
    // the second two. Its page numbers restart, so the last page reads "Page 2 sur 2", not "5 sur
    // 5".
    ASSERT_EQ(ReportRenderer::sectionPageCounts(report), (QList<int>{3, 2}));

    const QStringList texts = pages(report);
    ASSERT_EQ(texts.size(), 5);
    // Index 3 is the second statement's first page: it opens with that holder's code and name and,
    // like any first page, shows no page number.
    EXPECT_TRUE(texts.at(3).startsWith(u"NS000002|MARTIN Paul|"_s)) << qPrintable(texts.at(3));
    EXPECT_FALSE(texts.at(3).contains(u"Page "_s));
    EXPECT_TRUE(texts.at(4).endsWith(u"Décompte de royalties MARTIN Paul|Page 2 sur 2"_s)) << qPrintable(texts.at(4));
}

TEST(StatementDocument, TheHeadingAddressesTheHolderOrHisEstate)
{
    QTemporaryDir dir;
    HolderStatement s = statementOf(u"DUPONT Jean"_s, radioLines(1));
    // The postal addressee replaces the holder's name in the address. The empty adr3 adds no empty
    // item, so "75011 Paris" is followed directly by "FRANCE".
    s.holder.destinatairePostal = u"Maître LEGRAND, notaire"_s;
    s.holder.adr3 = u""_s;
    s.holder.adr4 = u"FRANCE"_s;
    s.company.logoTop = logoFile(dir, u"haut.png"_s);
    // A logo path whose file does not exist is skipped, and the page is still produced.
    s.company.logoBottom = dir.filePath(u"absent.png"_s); // missing: left out
    const QString page = pages(statementdocument::single(s, AuthorNames(), settings())).first();
    EXPECT_TRUE(page.startsWith(u"NS000001|Maître LEGRAND, notaire|12 rue des Lilas|75011 Paris|FRANCE|"
                                "Paris, le 15/07/2025|DECOMPTE DE ROYALTIES|1er semestre 2025|"_s))
        << qPrintable(page);
    EXPECT_FALSE(page.contains(u"Succession"_s));

    // For a deceased holder an extra "Succession de <name>" line follows the period, and
    // "Succession" is printed as well.
    s.holder.deceased = true;
    const QString estate = pages(statementdocument::single(s, AuthorNames(), settings())).first();
    EXPECT_TRUE(estate.contains(u"|1er semestre 2025|Succession de DUPONT Jean|"_s)) << qPrintable(estate);
    EXPECT_TRUE(estate.contains(u"|Succession|"_s));
}

TEST(StatementDocument, LinesGroupByWorkTypeAndProvenanceWithTheirSubtotalsAndSummary)
{
    // Two periods of the same provenances: the statement's order puts the
    // period first, the print gathers each type and provenance in one group.
    QList<StatementLine> lines = {
        line(u"W1"_s, u"LA CHANSON"_s, u"DEP"_s, u"RADIO"_s, 100, 50, 0, u"669"_s),
        line(u"W1"_s, u"LA CHANSON"_s, u"DRM"_s, u"DISQUES"_s, 40, 50, 12, u"669"_s),
        line(u"W1"_s, u"LA CHANSON"_s, u"DEP"_s, u"RADIO"_s, 60, 50, 0, u"670"_s),
        line(u"W1"_s, u"LA CHANSON"_s, u"ETDEP"_s, u"BELGIQUE"_s, 20, 50, 0, u"670"_s),
        line(u"W1"_s, u"LA CHANSON"_s, u"A1"_s, u"AUTRE"_s, 8, 50, 0, u"670"_s),
    };
    // DEP RADIO 100 and 60 at a 50% share print as 50,00 € and 30,00 €, then a "(cumul)" line of
    // 160,00 and 80,00 €. The DRM line shows its quantity 12 before the amount. The work total is
    // 100 + 40 + 60 + 20 + 8 = 228,00 with half due, 114,00 €. In the summary, the ETRANGER column
    // holds only the ETDEP line's 10,00.
    const QString page = pages(statementdocument::single(statementOf(u"DUPONT Jean"_s, lines), AuthorNames(),
                                                         settings()))
                             .first();
    EXPECT_TRUE(page.contains(u"|DEP|669|RADIO|100,00|50,00 %|50,00 €|DEP|670|RADIO|60,00|50,00 %|30,00 €|"
                              "DEP|(cumul) RADIO|160,00|50,00 %|80,00 €|Total DEP|160,00|50,00 %|80,00 €|"_s))
        << qPrintable(page);
    EXPECT_TRUE(page.contains(u"|DRM|669|DISQUES|12|40,00|50,00 %|20,00 €|DRM|(cumul) DISQUES|12|40,00|"_s));
    // The two DEP periods were not next to each other in the input, yet they form one group with a
    // single "Total DEP".
    EXPECT_EQ(page.count(u"Total DEP"_s), 1);
    EXPECT_TRUE(page.contains(u"|Total pour l'oeuvre|228,00|114,00 €|Type de droits|DEP|DRM|PHONO|DIVERS|ETRANGER|"
                              "PAPIER|ALBUM|LICENCE|80,00|20,00|0,00|0,00|10,00|0,00|0,00|0,00|"_s))
        << qPrintable(page);
    EXPECT_TRUE(page.contains(u"|Total brut|114,00 €|"_s));
}

TEST(StatementDocument, ACollectionLineIsFollowedByItsTwoExplanatoryLines)
{
    // In line(), the seventh argument is the quantity. This line has amount 1, share 50 and
    // quantity 2, so the expected row reads 2, 1,00, 50,00 % and 0,50 €.
    StatementLine collection = line(u"W1"_s, u"LA CHANSON"_s, u"ALB"_s, u"RECUEIL - Vente"_s, 1, 50, 2);
    collection.libelle1 = u"Prix de détail : 20.00 €, redevance 10.00%, prorata 1/4"_s;
    collection.libelle2 = u"Soit redevance unitaire : 0,5000 €"_s;
    const QString page = pages(statementdocument::single(statementOf(u"DUPONT Jean"_s, {collection}), AuthorNames(),
                                                         settings()))
                             .first();
    // Both labels are printed right after their line, word for word, including the dot used as
    // decimal separator in libelle1.
    EXPECT_TRUE(page.contains(u"|ALB|669|RECUEIL - Vente|2|1,00|50,00 %|0,50 €|Prix de détail : 20.00 €, "
                              "redevance 10.00%, prorata 1/4|Soit redevance unitaire : 0,5000 €|"_s))
        << qPrintable(page);
}

TEST(StatementDocument, TheFlagsOfTheHolderChooseThePartsPrinted)
{
    QList<StatementLine> lines = {line(u"W1"_s, u"LA CHANSON"_s, u"DEP"_s, u"RADIO"_s, 100, 50),
                                  line(u"W1"_s, u"LA CHANSON"_s, u"DEP"_s, u"TELE"_s, 60, 50)};
    HolderStatement s = statementOf(u"DUPONT Jean"_s, lines);
    // With all four flags off, no detail lines, cumulative lines, type totals or summary are
    // printed. Only the work total and the gross total remain.
    s.holder.showDetail = s.holder.showSummary = s.holder.showHeadingTotals = s.holder.showTypeTotals = false;
    const QString bare = pages(statementdocument::single(s, AuthorNames(), settings())).first();
    for (const QString& hidden : {u"|RADIO|"_s, u"(cumul)"_s, u"Total DEP"_s, u"Type de droits"_s})
        EXPECT_FALSE(bare.contains(hidden)) << qPrintable(hidden);
    EXPECT_TRUE(bare.contains(u"|Total pour l'oeuvre|160,00|80,00 €|Total brut|80,00 €|"_s)) << qPrintable(bare);

    s.holder.showTypeTotals = true;
    const QString typeTotals = pages(statementdocument::single(s, AuthorNames(), settings())).first();
    // With type totals alone, the column heading is followed straight by "Total DEP" and no detail
    // line.
    EXPECT_TRUE(typeTotals.contains(u"|Type droits|Période|Provenance / référence|Quantités|Montant  €|Votre part|"
                                    "Montant dû  €|Total DEP|160,00|50,00 %|80,00 €|Total pour l'oeuvre|"_s))
        << qPrintable(typeTotals);
}

TEST(StatementDocument, TheHolderFooterListsAccountChargesAndNet)
{
    HolderStatement s = statementOf(u"DUPONT Jean"_s, {line(u"W1"_s, u"LA CHANSON"_s, u"DEP"_s, u"RADIO"_s, 2000, 50)});
    // The account row and the totals input are set by hand to the same numbers. The printed labels
    // come from the former and the amounts from the latter. In the account row, 20 is the earlier
    // credit, 30 the advance and 10 the charges.
    s.credits = {PeriodCredit{u"Prime de fin d'année"_s, 50}};
    s.account = AccountRow{20, 30, 10, u"Frais de dossier"_s};
    StatementTotalsInput in;
    in.grossTotal = 1000;
    in.credit = 20;
    in.acompte = 30;
    in.frais = 10;
    in.periodCredits = 50;
    in.rates = settings().rates;
    // tot1 = 1000 + 50 - 10 - 30 + 20 = 1030. VAT 5,5% adds 56,65 and 4,70% of 1030 takes off
    // 48,41. AGESSA is 1% = 10,30. The CSG and RDS are 5,1% and 0,5% of 978,50, that is 49,90 and
    // 4,89. That leaves 973,15 taxable, and the 2,4% CSG of 23,48 brings the net to 949,67.
    s.totals = StatementTotals::compute(in); // tot1 1030
    const QString page = pages(statementdocument::single(s, AuthorNames(), settings())).first();
    EXPECT_TRUE(page.contains(
        u"|Total brut|1 000,00 €|Prime de fin d'année|50,00 €|Frais de dossier|- 10,00 €|Solde de votre compte|"
        "- 30,00 €|Droits antérieurs bruts|20,00 €|Total|1 030,00 €|TVA 5,5%|+ 56,65 €|"
        "TVA payée pour votre compte au trésor|- 48,41 €|1 030,00 € x (5,50% - 0,80%) = 4,70%|"
        "A déduire assurances sociales / AGESSA (1%)|- 10,30 €|Déduction CSG (5,1% de 95% du brut)|- 49,90 €|"
        "Déduction RDS (0,5% de 95% du brut)|- 4,89 €|TOTAL NET IMPOSABLE|973,15 €|"
        "Déduction CSG (2,4% de 95% du brut)|- 23,48 €|Total net à votre crédit|949,67 €|"
        "Règlement par virement sous quinze jours."_s))
        << qPrintable(page);

    // A foreign holder is paid the total: no VAT, no deduction, no net line.
    s.holder.foreign = true;
    // The holder's flag drives what is printed and the input's flag drives the computed totals, so
    // both are set.
    in.foreign = true;
    s.totals = StatementTotals::compute(in);
    const QString foreign = pages(statementdocument::single(s, AuthorNames(), settings())).first();
    EXPECT_TRUE(foreign.contains(u"|Total|1 030,00 €|Règlement par virement"_s)) << qPrintable(foreign);

    // A balance owed to the publisher says so, as a positive amount.
    s.holder.foreign = false;
    in.foreign = false;
    // tot1 becomes 1000 + 50 - 10 - 2000 + 20 = -940. It is printed as -940,00 and followed by the
    // amount owed, 940,00 €, with no sign.
    in.acompte = 2000;
    s.account.acompte = 2000;
    s.totals = StatementTotals::compute(in);
    const QString owed = pages(statementdocument::single(s, AuthorNames(), settings())).first();
    EXPECT_TRUE(owed.contains(u"|Total|-940,00 €|Total net porté à notre crédit|940,00 €|"_s)) << qPrintable(owed);
}

TEST(StatementDocument, AHolderWhoReadsEnglishGetsTheEnglishTexts)
{
    QList<StatementLine> lines = radioLines(kThreePagesOfLines);
    lines.append(line(u"W1"_s, u"LA CHANSON"_s, u"ETDRM"_s, u"ALLEMAGNE"_s, 10, 50));
    HolderStatement s = statementOf(u"SMITH John"_s, lines);
    s.holder.english = true;
    StatementTotalsInput in;
    // The gross total is 305 here, so the 1% social insurance line reads 3,05 €.
    in.grossTotal = statementlines::grossTotal(lines);
    in.rates = settings().rates;
    s.totals = StatementTotals::compute(in);
    const QStringList texts = pages(statementdocument::single(s, AuthorNames(), settings()));
    const QString all = texts.join(u'|');
    for (const QString& text :
         {u"|Rights|Period|Origin / reference|Copies|Amount  €|Your share|Amount paid  €|PERF|669|RADIO 001|"_s,
          u"|MECH|669|ALLEMAGNE|"_s, u"LA CHANSON (DUPONT/MARTIN) - W1 (continued)|"_s, u"|Total this title|"_s,
          u"|Rights|PERF|MECH|PHONO|MISC|FOREIGN|SHEET|FOLIOS|LICENSE|"_s, u"|Gross total|305,00 €|"_s,
          u"|VAT 5,5%|+ "_s, u"|VAT paid for you to the revenue department|- "_s,
          u"|Deduced social insurance (1%)|- 3,05 €|Deduced CSG (5,1% from 95% of gross)|"_s,
          u"|Deduced RDS (0,5% from 95% of gross)|"_s, u"|NET TOTAL TAXABLE|"_s, u"|Balance in your favour|"_s})
        EXPECT_TRUE(all.contains(text)) << qPrintable(text);
    // No French label may survive anywhere in the statement, including on the continued pages.
    for (const QString& french : {u"Type droits"_s, u"(suite)"_s, u"Total brut"_s, u"TVA"_s})
        EXPECT_FALSE(all.contains(french)) << qPrintable(french);
}

TEST(StatementDocument, ALongProvenanceStaysOnItsOneLine)
{
    const QString longest = u"PHONO TEST - COMPILATION DES PLUS GRANDS SUCCES DE LA CHANSON FRANCAISE 1960-1980"_s;
    const QString page = pages(statementdocument::single(
                                   statementOf(u"DUPONT Jean"_s, {line(u"W1"_s, u"LA CHANSON"_s, u"PHONO"_s, longest, 10,
                                                                       50, 100)}),
                                   AuthorNames(), settings()))
                             .first();
    // The long provenance is cut and ends with an ellipsis. The columns after it on the same row
    // are printed unchanged.
    EXPECT_FALSE(page.contains(longest));
    EXPECT_TRUE(page.contains(u"|PHONO|669|PHONO TEST - COMPILATION"_s)) << qPrintable(page);
    EXPECT_TRUE(page.contains(u"…|100|10,00|50,00 %|5,00 €|"_s)) << qPrintable(page);
}
