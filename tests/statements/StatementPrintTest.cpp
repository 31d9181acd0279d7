// Statements computed from the database, then printed and exported: the
// flags of the holder hide parts but never change a total; the exports and
// "Exporter tous les décomptes" name and fill their files.
#include "statements/AllStatementsExport.h"
#include "statements/StatementExports.h"
#include "statements/StatementFixture.h"
#include "statements/StatementPrintFixture.h"
#include "statements/StatementPrinting.h"

#include <QDir>
#include <QFile>

using namespace statementprint;

namespace {

// Shares one calculation across the printing tests. NS000001 holds 50 % DEP and DRM on W1 and 25 %
// DEP on W2; NS000002 holds 50 % DEP on W1. Worked for NS000001: 1000 DEP gives 500, 400 DRM gives
// 200, 600 of period 670 gives 300 and W2's 800 gives 200, a gross of 1200 over four lines.
class StatementPrintTest : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        if (IsSkipped())
            return;
        // Sets the rates the printed footer shows: AGESSA 1 %, and CSG 5.1 % and RDS 0.5 %, each
        // charged on 95 % of the gross.
        db().exec(u"UPDATE Config SET DecAgessa = 1, DecAssCsgI = 95, DecCSGI = 5.1, DecAssRds = 95, DecRDS = 0.5"_s);
        work(u"W1"_s, u"LA CHANSON"_s);
        work(u"W2"_s, u"BALLADE"_s);
        holder(u"NS000001"_s, u"DUPONT Jean/Paul"_s);
        holder(u"NS000002"_s, u"MARTIN Luc"_s);
        share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 50);
        share(u"W1"_s, u"NS000001"_s, u"QPDrm"_s, 50);
        share(u"W2"_s, u"NS000001"_s, u"QPDep"_s, 25);
        share(u"W1"_s, u"NS000002"_s, u"QPDep"_s, 50);
        dg(u"W1"_s, 1000, 400);
        dg(u"W1"_s, 600, 0, u"000123456"_s, 670, 670);
        dg(u"W2"_s, 800);
        // NS000001 has no QPPhono share in this setup, so this phono row gives it no line unless a
        // test adds such a share.
        phono(u"W2"_s, 33.2, 4);
    }
    // Writes the four display flags of a holder's AD row. The tests compare totals across flag
    // settings to show the flags hide parts of the print only.
    void flags(const QString& code, bool detail, bool headingTotals, bool typeTotals, bool summary)
    {
        db().exec(u"UPDATE AD SET DecVoirDetail = ?, DecVoirTotRub = ?, DecVoirTotType = ?, DecVoirResume = ? "
                  "WHERE CodeCle = ?"_s,
                  {detail, headingTotals, typeTotals, summary, code});
    }
    // Renders one holder's statement with the layout stored in the database and the fixture's page
    // settings. It joins every page's texts with '|', so a search for "|a|b|" matches cells
    // printed one after another.
    QString printed(const HolderStatement& s)
    {
        StatementCalculator calculator(db(), prompter, progress);
        const StatementLayoutSettings layout = statementprinting::layoutSettings(db(), settings().page);
        return pages(statementdocument::single(s, calculator.authorNames(), layout)).join(u'|');
    }
    // Covers periods 669 to 670 with no dates, so the distribution of period 670 is included.
    const CalculationRange range{669, 670, {}, {}};
};

} // namespace

TEST_P(StatementPrintTest, HiddenDetailLeavesEveryTotalAsTheLinesMakeIt)
{
    ASSERT_TRUE(calculate(range));
    flags(u"NS000001"_s, true, false, true, true);
    // The same calculation is read twice, first with detail shown and then with it hidden.
    const auto shown = statement(u"NS000001"_s, {}, false, range);
    flags(u"NS000001"_s, false, false, true, true);
    const auto hidden = statement(u"NS000001"_s, {}, false, range);
    ASSERT_TRUE(shown && hidden);
    ASSERT_EQ(hidden->lines.size(), 4);
    EXPECT_EQ(hidden->totals.totbrut, shown->totals.totbrut);
    EXPECT_EQ(hidden->totals.net, shown->totals.net);
    EXPECT_DOUBLE_EQ(hidden->totals.totbrut, 500 + 200 + 300 + 200);

    const QString withLines = printed(*shown);
    const QString withoutLines = printed(*hidden);
    // In the detail line, 1000 at 50 % is 500, printed with a space as thousands separator and a
    // comma as decimal mark.
    EXPECT_TRUE(withLines.contains(u"|DEP|669|RADIO TEST|1 000,00|50,00 %|500,00 €|"_s)) << qPrintable(withLines);
    EXPECT_FALSE(withoutLines.contains(u"RADIO TEST"_s)) << qPrintable(withoutLines);
    // Each footer figure is worked from the 1200 gross: VAT 5.5 % = 66, AGESSA 1 % = 12, CSG 5.1 %
    // of 95 % = 1140 × 0.051 = 58.14. The net is formatted from the computed totals rather than
    // typed in.
    for (const QString& total :
         {u"|Total DEP|1 600,00|50,00 %|800,00 €|"_s, u"|Total DRM|400,00|50,00 %|200,00 €|Total pour l'oeuvre|2 000,00|"
          "1 000,00 €|Type de droits|DEP|DRM|PHONO|DIVERS|ETRANGER|PAPIER|ALBUM|LICENCE|800,00|200,00|"_s,
          u"|Total pour l'oeuvre|800,00|200,00 €|"_s, u"|Total brut|1 200,00 €|TVA 5,5%|+ 66,00 €|"_s,
          u"|A déduire assurances sociales / AGESSA (1%)|- 12,00 €|Déduction CSG (5,1% de 95% du brut)|- 58,14 €|"_s,
          QString(u"|Total net à votre crédit|"_s + reportformat::text(shown->totals.net, u"### ##0.00 €"_s))}) {
        EXPECT_TRUE(withLines.contains(total)) << qPrintable(total);
        EXPECT_TRUE(withoutLines.contains(total)) << qPrintable(total);
    }
}

TEST_P(StatementPrintTest, QuantitiesAreGroupedByThousandsLikeTheAmounts)
{
    // Adds a QPPhono share so that both W2 phono rows, of quantities 18254 and 4, reach the
    // statement; together their quantity is 18258.
    share(u"W2"_s, u"NS000001"_s, u"QPPhono"_s, 50);
    phono(u"W2"_s, 10, 18254);
    ASSERT_TRUE(calculate(range));
    flags(u"NS000001"_s, true, false, true, true);
    const auto s = statement(u"NS000001"_s, {}, false, range);
    ASSERT_TRUE(s);
    const QString text = printed(*s);
    EXPECT_TRUE(text.contains(u"|18 254|"_s)) << qPrintable(text);   // the line
    EXPECT_TRUE(text.contains(u"|18 258|"_s)) << qPrintable(text);   // its totals, with the line of 4
    // Fails if the ungrouped form appears anywhere in the print.
    EXPECT_FALSE(text.contains(u"18258"_s));
}

TEST_P(StatementPrintTest, ExportsOfAStatementCarryItsLinesUnderTheExportNames)
{
    // Creates the third party the Royalty statement is written for. W1 gets partner number 4521
    // for it. W2's number is attached to the next id, so W2 has no number for this party.
    db().exec(u"INSERT INTO Tiers (idsociete, code, nom) VALUES (?, ?, ?)"_s, {company, u"UK"_s, u"Partner Ltd"_s});
    const int tiers = static_cast<int>(db().lastInsertId(u"Tiers"_s, u"id"_s));
    db().exec(u"INSERT INTO CorOe (num, cocv, idexpediteur) VALUES (?, ?, ?)"_s, {u"4521"_s, u"W1"_s, tiers});
    db().exec(u"INSERT INTO CorOe (num, cocv, idexpediteur) VALUES (?, ?, ?)"_s, {u"777"_s, u"W2"_s, tiers + 1});
    holder(u"NS000003"_s, u"ARNAUD Léa"_s);
    // A category C share for a third holder makes ARNAUD appear among W1's authors in the export.
    share(u"W1"_s, u"NS000003"_s, u"QPDep"_s, 10, {}, false, u"C"_s);
    share(u"W2"_s, u"NS000001"_s, u"QPPhono"_s, 25);
    ASSERT_TRUE(calculate(range));
    const auto s = statement(u"NS000001"_s, {}, false, range);
    ASSERT_TRUE(s);

    QTemporaryDir folder;
    StatementExportChoice choice{folder.path(), true, tiers, true, true};
    StatementCalculator calculator(db(), prompter, progress);
    StatementExports exports(db(), prompter);
    const auto written = exports.write(*s, calculator.authorNames(), range, choice);
    ASSERT_TRUE(written) << qPrintable(prompter.allTexts().join(u'\n'));
    // The file name joins the company, the holder name with '/' turned into '_', the codecle, and
    // the two periods of the range.
    const QString base = folder.filePath(u"Editions Tivane_DUPONT Jean_Paul_NS000001_669_670"_s);
    EXPECT_EQ(*written, (QStringList{base + u".txt"_s, base + u"_xls.xlsx"_s, base + u"_csv.txt"_s}));

    QFile royalty(base + u".txt"_s);
    ASSERT_TRUE(royalty.open(QIODevice::ReadOnly));
    const QList<QByteArray> records = royalty.readAll().split('\n');
    // Splitting on '\n' leaves one empty element after the last newline, hence lines + 1.
    ASSERT_EQ(records.size(), s->lines.size() + 1); // the last line ends the file
    // BALLADE first: the partner knows it under no number for this third party.
    EXPECT_EQ(records.at(0).mid(67, 7), QByteArray("9999999"));
    EXPECT_EQ(records.at(1).mid(67, 7), QByteArray("9999999"));
    EXPECT_EQ(records.at(2).mid(17, 10), QByteArray("LA CHANSON"));
    EXPECT_EQ(records.at(2).mid(67, 7), QByteArray("0004521"));
    EXPECT_EQ(records.at(2).mid(114, 40).trimmed(), QByteArray("ARNAUD/DUPONT/MARTIN"));
    // Each record is 500 bytes once the '\n' has been split off.
    EXPECT_EQ(records.at(2).size(), 499 + 1);

    QFile text(base + u"_csv.txt"_s);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = text.readAll().split('\n');
    // The text export is tab-separated with "\r\n" line ends (the '\r' survives the split) and
    // comma decimals. In the rows below, 800 at 25 % gives 200,00 and 33.20 at 25 % gives 8,30.
    EXPECT_EQ(rows.at(0), QByteArray("cocv\tTitre\ttype\trepart\tprovenance\tquantite\tMontant collecte\tVotre part\t"
                                     "Montant du\tAuteurs\r"));
    EXPECT_EQ(rows.at(1), QByteArray("W2\tBALLADE\tDEP\t669\tRADIO TEST\t0\t800,00\t25,00\t200,00\tDUPONT\r"));
    EXPECT_EQ(rows.at(2), QByteArray("W2\tBALLADE\tPHONO\t669\tPHONO TEST - CD0001\t4\t33,20\t25,00\t8,30\tDUPONT\r"))
        << rows.at(2).constData();

    QFile spreadsheet(base + u"_xls.xlsx"_s);
    ASSERT_TRUE(spreadsheet.open(QIODevice::ReadOnly));
    // An xlsx file is a zip archive, so it starts with "PK".
    EXPECT_TRUE(spreadsheet.read(2) == "PK");
}

TEST_P(StatementPrintTest, ExportsThatCannotBeWrittenSayWhy)
{
    ASSERT_TRUE(calculate(range));
    const auto s = statement(u"NS000001"_s, {}, false, range);
    ASSERT_TRUE(s);
    StatementCalculator calculator(db(), prompter, progress);
    StatementExports exports(db(), prompter);
    QTemporaryDir folder;

    // Third party 404 does not exist, so write fails with a single error that names it.
    EXPECT_FALSE(exports.write(*s, calculator.authorNames(), range, {folder.path(), true, 404, false, false}));
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"Le tiers n° 404 n'existe pas : le décompte au format Royalty statement n'est pas écrit."_s});

    const QString missing = folder.filePath(u"absent"_s);
    // A folder that does not exist makes write fail with an error that begins with the folder's
    // native path.
    EXPECT_FALSE(exports.write(*s, calculator.authorNames(), range, {missing, false, 0, false, true}));
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).last().startsWith(
        u"Impossible d'écrire le fichier "_s + QDir::toNativeSeparators(missing)))
        << qPrintable(prompter.allTexts().join(u'\n'));
    // Neither failure leaves any file in the temporary folder.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

namespace {

// Asks to stop once the given number of steps has been shown.
class StopAfter final : public Progress {
public:
    // Counts each setStep call. With steps 1, the first call leaves m_shown at 1 and nothing
    // stops; the second makes it 2 > 1, and cancelRequested turns true.
    explicit StopAfter(int steps) : m_steps(steps) {}
    void setStep(const QString&) override { ++m_shown; }
    bool cancelRequested() const override { return m_shown > m_steps; }

private:
    int m_steps;
    int m_shown = 0;
};

} // namespace

// Exports every holder that has a statement over the range, limited at first to the fixture's
// company. BLANC Eve's work belongs to the other company, so she gets no file in this run.
TEST_P(StatementPrintTest, EveryHolderOfTheEstimateGetsAPdfOfHisOwn)
{
    const int other = addCompany(u"Autres Editions"_s);
    work(u"W9"_s, u"AILLEURS"_s, other);
    holder(u"NS000009"_s, u"BLANC Eve"_s);
    share(u"W9"_s, u"NS000009"_s, u"QPDep"_s, 100);
    dg(u"W9"_s, 50);
    ASSERT_TRUE(calculate(range));

    QTemporaryDir folder;
    AllStatementsRequest request;
    request.company = company;
    request.range = range;
    request.page = settings().page;
    request.exports.folder = folder.path();
    request.exports.text = true;
    // With text exports on, each holder gets a PDF and then a _csv.txt, with holders in code
    // order.
    const auto outcome = AllStatementsExport(db(), prompter, progress).run(request);
    ASSERT_TRUE(outcome) << qPrintable(prompter.allTexts().join(u'\n'));
    EXPECT_EQ(outcome->statements, 2);
    EXPECT_FALSE(outcome->interrupted);
    const QString dupont = folder.filePath(u"Editions Tivane_DUPONT Jean_Paul_NS000001_669_670"_s);
    const QString martin = folder.filePath(u"Editions Tivane_MARTIN Luc_NS000002_669_670"_s);
    EXPECT_EQ(outcome->files, (QStringList{dupont + u".pdf"_s, dupont + u"_csv.txt"_s, martin + u".pdf"_s,
                                           martin + u"_csv.txt"_s}));
    // pdfPageText itself fails the test when pdftotext is missing or fails.
    const QString page = pdfPageText(martin + u".pdf"_s, 1);
    for (const QString& text : {u"MARTIN Luc"_s, u"DECOMPTE DE ROYALTIES"_s, u"LA CHANSON (DUPONT/MARTIN) - W1"_s,
                                u"Total brut"_s, u"800,00 €"_s})
        EXPECT_TRUE(page.contains(text)) << qPrintable(text) << "\n" << qPrintable(page);

    // Stopped after the first holder: his files are whole, the next has none.
    QTemporaryDir stopped;
    // Clearing the company widens the run to every company. StopAfter(1) still stops it after the
    // first holder, leaving that holder's two files.
    request.company.reset();
    request.exports.folder = stopped.path();
    StopAfter stop(1);
    const auto interrupted = AllStatementsExport(db(), prompter, stop).run(request);
    ASSERT_TRUE(interrupted);
    EXPECT_TRUE(interrupted->interrupted);
    EXPECT_EQ(interrupted->statements, 1);
    EXPECT_EQ(QDir(stopped.path()).entryList(QDir::Files).size(), 2);

    // Every company: the other one's holder too.
    QTemporaryDir all;
    request.exports.folder = all.path();
    // With text exports off, only PDFs are written. There are three statements now, and BLANC
    // Eve's file carries her own company's name.
    request.exports.text = false;
    const auto everyone = AllStatementsExport(db(), prompter, progress).run(request);
    ASSERT_TRUE(everyone);
    EXPECT_EQ(everyone->statements, 3);
    EXPECT_TRUE(QFile::exists(all.filePath(u"Autres Editions_BLANC Eve_NS000009_669_670.pdf"_s)));
}

LIRADO_ON_EVERY_ENGINE(StatementPrintTest);
