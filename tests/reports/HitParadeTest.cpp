// The hit parade on the hand-computed fixture, for each way of choosing the
// works, the kind of rights, the origin and the order, on every engine.
#include "reports/AnalysisFixture.h"
#include "reports/HitParade.h"

#include <gtest/gtest.h>

using namespace analysis;
using namespace hitparade;

namespace {

class HitParadeTest : public AnalysisFixture {};

// Formats each row as rank|code|title|amount|quantity|work amount|rate, with money to two
// decimals.
QStringList lines(const QList<Row>& rows)
{
    QStringList out;
    for (const Row& r : rows)
        out << u"%1|%2|%3|%4|%5|%6|%7"_s.arg(r.rang)
                   .arg(r.cocv, r.titre)
                   .arg(r.montant, 0, 'f', 2)
                   .arg(r.qte)
                   .arg(r.montantOeuvre, 0, 'f', 2)
                   .arg(r.tauxGestion, 0, 'f', 2);
    return out;
}

// Defaults to the range 669 to 672, which leaves out the lines numbered 668 and 673.
Selection range(int first = 669, int last = 672)
{
    Selection s;
    s.first = first;
    s.last = last;
    return s;
}

} // namespace

TEST_P(HitParadeTest, RanksTheWorksOfEachSelection)
{
    struct Case {
        const char* what;
        Selection selection;
        Sort sort;
        QStringList expected;
    };
    // France keeps the headings flagged TRUE: W1 gets 15 at 0100 plus 20 at phono heading 100,
    // making 35, and W2 gets only its 891 phono 3. Abroad, W2 gets 0200's 3, and W1 gets the 0544
    // lines, 4 - 5 = -1.
    Selection france = range();
    france.origin = Origin::France;
    Selection abroad = range();
    abroad.origin = Origin::Abroad;
    // DEP for company 1's works only: W1 makes 10 + 4 = 14 and W2 makes 1, and GHOST belongs to no
    // company.
    Selection depOfCompany = range();
    depOfCompany.scope = WorkScope::Company;
    depOfCompany.id = 1;
    depOfCompany.type = RightsType::Dep;
    // Widening to 668 brings in W3's line numbered 668, which the default range leaves out even
    // though its repartorigine is 669. W2 and W3 then tie at 6, W3's being 3 + 3.
    Selection group = range(668, 672);
    group.scope = WorkScope::Group;
    group.id = 7;
    Selection account = range();
    account.scope = WorkScope::Account;
    // Account 000001 keeps only W1, whose account is 000000001. The five-character 00001 gives the
    // same rows as no account at all.
    account.account = u"000001"_s;
    Selection shortAccount = account;
    shortAccount.account = u"00001"_s;
    // Phono amounts: W1 makes 20 - 5 = 15 and W2 makes 3, since the NULL amount adds nothing.
    Selection phono = range();
    phono.type = RightsType::Phono;
    Selection online = range();
    online.type = RightsType::OnlineMusic;
    Selection heading = range();
    heading.type = RightsType::Heading;
    heading.heading = u"0891"_s;
    // The NULL DRM at 670 adds nothing, leaving W1 at 5, while GHOST's 0 still ranks first by
    // code.
    Selection drm = range();
    drm.type = RightsType::Drm;

    // W1 in "tout": 10 + 5 at 669, DEP 4 at 670, phono 20 at 669 and -5 at 671 make 34, and the
    // line at 673 falls outside. Its quantity is 100 - 10 = 90 and its work amount 50 - 10 = 40.
    // W2 makes 1 + 2 + 3 = 6.
    const QList<Case> cases{
        // A NULL DRM keeps its DEP; the refund's quantity counts negative;
        // the work the catalogue lacks stays under its imported title; a
        // work without long title takes the society's one.
        {"tout", range(), Sort::Amount,
         {u"1|W1|BALLADE|34.00|90|40.00|0.00"_s, u"2|GHOST|FANTOME|7.00|0|0.00|0.00"_s,
          u"3|W2|AUBADE SACEM|6.00|10|14.00|0.00"_s}},
        {"France", france, Sort::Amount,
         {u"1|W1|BALLADE|35.00|100|50.00|0.00"_s, u"2|GHOST|FANTOME|7.00|0|0.00|0.00"_s,
          u"3|W2|AUBADE SACEM|3.00|10|14.00|0.00"_s}},
        // A heading flagged nowhere, or absent, is foreign.
        {"hors France", abroad, Sort::Amount,
         {u"1|W2|AUBADE SACEM|3.00|0|0.00|0.00"_s, u"2|W1|BALLADE|-1.00|-10|-10.00|0.00"_s}},
        {"DEP d'une société", depOfCompany, Sort::Amount,
         {u"1|W1|BALLADE|14.00|0|0.00|0.00"_s, u"2|W2|AUBADE SACEM|1.00|0|0.00|0.00"_s}},
        {"DRM par code", drm, Sort::Code,
         {u"1|GHOST|FANTOME|0.00|0|0.00|0.00"_s, u"2|W1|BALLADE|5.00|0|0.00|0.00"_s,
          u"3|W2|AUBADE SACEM|2.00|0|0.00|0.00"_s}},
        // Equal amounts: the work code decides.
        {"groupe, bornes 668 et 672", group, Sort::Amount,
         {u"1|W2|AUBADE SACEM|6.00|10|14.00|0.00"_s, u"2|W3|CHANSON|6.00|0|0.00|0.00"_s}},
        {"compte", account, Sort::Amount, {u"1|W1|BALLADE|34.00|90|40.00|0.00"_s}},
        {"compte de cinq caractères", shortAccount, Sort::Amount,
         {u"1|W1|BALLADE|34.00|90|40.00|0.00"_s, u"2|GHOST|FANTOME|7.00|0|0.00|0.00"_s,
          u"3|W2|AUBADE SACEM|6.00|10|14.00|0.00"_s}},
        // Management rates: (100 - 80 + 0) / 2 for W1, (0 + 100) / 2 for W2.
        {"phono par titre", phono, Sort::Title,
         {u"1|W2|AUBADE SACEM|3.00|10|14.00|50.00"_s, u"2|W1|BALLADE|15.00|90|40.00|10.00"_s}},
        // 0544 stands twice among the headings: its lines count once.
        {"musique en ligne", online, Sort::Amount, {u"1|W1|BALLADE|-1.00|-10|-10.00|0.00"_s}},
        {"rubrique 0891", heading, Sort::Amount, {u"1|W2|AUBADE SACEM|3.00|10|14.00|50.00"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(compute(db(), c.selection, c.sort)), c.expected) << c.what;
}

TEST_P(HitParadeTest, AHeadingMustBeChosenForTheLastKind)
{
    Selection s = range();
    s.type = RightsType::Heading;
    // Choosing the Heading kind without a heading code is refused, and setting a code clears the
    // refusal.
    EXPECT_EQ(refusal(s), u"Vous devez choisir une rubrique"_s);
    s.heading = u"0100"_s;
    EXPECT_TRUE(refusal(s).isEmpty());
}

TEST_P(HitParadeTest, ReportAndSpreadsheetDescribeTheSelection)
{
    Selection s = range();
    s.scope = WorkScope::Company;
    s.id = 1;
    s.type = RightsType::Heading;
    s.heading = u"0544"_s;
    s.origin = Origin::Abroad;
    EXPECT_EQ(scopeText(db(), s), u"Société Éditions A - Répart. 669 à 672"_s);
    EXPECT_EQ(typeText(s), u"Rubrique SACEM n°0544 - Provenance : Hors France"_s);
    EXPECT_EQ(headingLabel(db(), s), u"0544 MUSIQUE EN LIGNE"_s);
    EXPECT_EQ(rangeText(s), u"669-672"_s);
    EXPECT_EQ(defaultFileName(db(), s), u"Soc[Éditions A] - Répart. 669 à 672.xlsx"_s);

    // Company 1, heading 0544 and abroad leave only W1's -1, which is the total checked below.
    const QList<Row> rows = compute(db(), s, Sort::Amount);
    const TableReport printed = report(rows, scopeText(db(), s), typeText(s));
    EXPECT_EQ(printed.title, u"HIT PARADE"_s);
    EXPECT_EQ(printed.grandTotalCaption, u"Total : "_s);
    EXPECT_NEAR(printed.total(3), -1.0, 1e-9);

    // The spreadsheet carries the range and the heading label on its row, in the Periode and
    // Rubrique columns.
    const TableReport sheet = spreadsheet(rows, rangeText(s), headingLabel(db(), s));
    QStringList captions;
    for (const TableColumn& c : sheet.columns)
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{u"Titre"_s, u"Cocv"_s, u"Montant"_s, u"Qte"_s, u"Periode"_s,
                                     u"MontantOeuvre"_s, u"TauxGestion"_s, u"Rubrique"_s}));
    ASSERT_EQ(sheet.rows.size(), 1);
    EXPECT_EQ(sheet.rows.first().value(4).toString(), u"669-672"_s);
    EXPECT_EQ(sheet.rows.first().value(7).toString(), u"0544 MUSIQUE EN LIGNE"_s);

    Selection one = range(670, 670);
    one.scope = WorkScope::Account;
    one.account = u"12/34:"_s;
    // A range of one number prints that number once, and the file name turns the "/" and ":" of
    // the account into "_".
    EXPECT_EQ(rangeText(one), u"670"_s);
    EXPECT_EQ(defaultFileName(db(), one), u"Cpt[12_34_] - Répart. 670 à 670.xlsx"_s);
}

LIRADO_ON_EVERY_ENGINE(HitParadeTest);
