// The zero statements: who gets the letter, which works it lists, and the
// printed letters numbered over the whole run.
#include "core/report/ReportRenderer.h"
#include "statements/StatementFixture.h"
#include "statements/ZeroStatements.h"
#include "statements/ZeroStatementsReport.h"

using zerostatements::ZeroAmounts;
using zerostatements::ZeroHolder;

namespace {

// Each test here sets up works, holders, shares and sometimes earnings, then calls select with a
// range of periods and a choice of rights.
class ZeroStatementsTest : public StatementTest {
protected:
    // A share that expects both SACEM and direct rights, as "Sur tous les droits" asks.
    void fullShare(const QString& cocv, const QString& code)
    {
        share(cocv, code, u"QPDep"_s, 50);
        // Sets QPDivers on the row just written, so the one share expects both SACEM and direct
        // rights.
        db().exec(u"UPDATE OAd SET QPDivers = ? WHERE Cocv = ? AND CodeCle = ?"_s, {50.0, cocv, code});
    }
    // A work and its only holder, who expects both kinds of rights.
    void workOf(const QString& cocv, const QString& code, const QString& name)
    {
        work(cocv, u"TITRE "_s + cocv);
        holder(code, name);
        fullShare(cocv, code);
    }
    // Always selects within the fixture's company. The tests that leave nameStart empty get
    // holders of every name.
    QList<ZeroHolder> select(int first, int last, ZeroAmounts amounts = ZeroAmounts::AllRights,
                             const QString& nameStart = {})
    {
        return zerostatements::select(db(), {company, first, last, nameStart, amounts});
    }
    // Reduces holders to their codes in the order select returned them, so the comparisons check
    // that order too.
    static QStringList codes(const QList<ZeroHolder>& holders)
    {
        QStringList list;
        for (const ZeroHolder& h : holders)
            list << h.codecle;
        return list;
    }
    static QStringList works(const ZeroHolder& holder)
    {
        QStringList list;
        for (const auto& w : holder.works)
            list << w.cocv;
        return list;
    }
};

} // namespace

// Over the range 10 to 12: NS000001 earned only at 13, so it gets a letter. NS000002 earned at 11,
// so it does not. NS000003 is dropped because one of its works earned, even though W00 never did.
// NS000004 gets a letter listing both of its works.
TEST_P(ZeroStatementsTest, AWorkThatEarnedInTheRangeTakesItsHoldersOutOfTheLetters)
{
    work(u"W11"_s, u"GAGNE EN 11"_s);
    work(u"W13"_s, u"GAGNE EN 13"_s);
    work(u"W00"_s, u"JAMAIS"_s);
    holder(u"NS000001"_s, u"ALPHA"_s);
    holder(u"NS000002"_s, u"BRAVO"_s);
    holder(u"NS000003"_s, u"CHARLIE"_s);
    holder(u"NS000004"_s, u"DELTA"_s);
    fullShare(u"W13"_s, u"NS000001"_s); // earned only after the range
    fullShare(u"W11"_s, u"NS000002"_s); // earned in the range
    fullShare(u"W11"_s, u"NS000003"_s); // a share of a work that earned...
    fullShare(u"W00"_s, u"NS000003"_s); // ...and of one that did not
    fullShare(u"W00"_s, u"NS000004"_s);
    fullShare(u"W13"_s, u"NS000004"_s);
    dg(u"W11"_s, 10, 0, u"000123456"_s, 11, 11);
    dg(u"W13"_s, 10, 0, u"000123456"_s, 13, 13);

    const QList<ZeroHolder> letters = select(10, 12);
    ASSERT_EQ(codes(letters), (QStringList{u"NS000001"_s, u"NS000004"_s}));
    EXPECT_EQ(works(letters.at(0)), QStringList{u"W13"_s});
    // "GAGNE EN 13" sorts before "JAMAIS", hence W13 then W00.
    EXPECT_EQ(works(letters.at(1)), (QStringList{u"W13"_s, u"W00"_s})) << "by title";
    EXPECT_EQ(letters.at(1).nom, u"DELTA"_s);

    // Over 10 to 13 the work of 13 earned too: both have a statement to receive.
    EXPECT_TRUE(select(10, 13).isEmpty());
}

TEST_P(ZeroStatementsTest, EachChoiceLooksOnlyAtItsOwnRights)
{
    workOf(u"WSACEM"_s, u"NS000001"_s, u"SACEM"_s);
    workOf(u"WDIRECT"_s, u"NS000002"_s, u"DIRECT"_s);
    workOf(u"WALBUM"_s, u"NS000003"_s, u"RECUEIL"_s);
    workOf(u"WRIEN"_s, u"NS000004"_s, u"RIEN"_s);
    // Sets period 11 SACEM earnings for WSACEM and direct earnings for WDIRECT; the book sale
    // below reaches WALBUM through roeu.
    phono(u"WSACEM"_s, 3.5, 1, false, u"000123456"_s, kDisc, 11);
    direct(u"WDIRECT"_s, u"DIV"_s, 20, 0, 11);
    // A song book sold: its line names the book, not the work.
    db().exec(u"INSERT INTO recueils (titre, pctrevers, nbo) VALUES (?, ?, ?)"_s, {u"ALBUM"_s, 10.0, 1});
    const int book = static_cast<int>(db().lastInsertId(u"recueils"_s, u"id_recueil"_s));
    db().exec(u"INSERT INTO roeu (id_recueil, cocv) VALUES (?, ?)"_s, {book, u"WALBUM"_s});
    direct({}, u"ALB"_s, 15, 2, 11, {}, u"Librairie"_s, book);
    // Outside the range: counts for nothing.
    direct(u"WRIEN"_s, u"DIV"_s, 20, 0, 9);

    // AllRights leaves out anyone who earned anything, keeping only NS000004. SacemOnly ignores
    // direct and book earnings, keeping NS000002, NS000003 and NS000004. DirectOnly counts the
    // book sale as direct, keeping NS000001 and NS000004.
    EXPECT_EQ(codes(select(10, 12, ZeroAmounts::AllRights)), QStringList{u"NS000004"_s});
    EXPECT_EQ(codes(select(10, 12, ZeroAmounts::SacemOnly)),
              (QStringList{u"NS000002"_s, u"NS000003"_s, u"NS000004"_s}));
    EXPECT_EQ(codes(select(10, 12, ZeroAmounts::DirectOnly)), (QStringList{u"NS000001"_s, u"NS000004"_s}));
}

TEST_P(ZeroStatementsTest, SharesOfTheRightsConcernedNameAndCompanyChooseTheHolders)
{
    const int other = addCompany(u"Autre"_s);
    work(u"W1"_s, u"TITRE"_s);
    work(u"W2"_s, u"AILLEURS"_s, other);
    holder(u"NS000001"_s, u"DUPONT Jean"_s);
    holder(u"NS000002"_s, u"Dupré Anne"_s);
    holder(u"NS000003"_s, u"MARTIN"_s);
    holder(u"NS000004"_s, u"DURAND"_s);
    holder(u"NS000005"_s, u"DUMAS"_s);
    share(u"W1"_s, u"NS000001"_s, u"QPDrm"_s, 10);   // SACEM only
    share(u"W1"_s, u"NS000002"_s, u"QPEtDep"_s, 10); // direct only
    fullShare(u"W1"_s, u"NS000003"_s);
    fullShare(u"W2"_s, u"NS000004"_s);                // another company's work
    share(u"W1"_s, u"NS000005"_s, u"QPDep"_s, 0);     // nothing to expect
    db().exec(u"UPDATE AD SET Adr1 = ?, Adr3 = ? WHERE CodeCle = ?"_s, {u"1 rue Haute"_s, u"75001 PARIS"_s,
                                                                         u"NS000001"_s});

    // SacemOnly keeps holders whose shares expect SACEM rights, DirectOnly those that expect
    // direct ones, and AllRights only those that expect both. NS000004, of another company, and
    // NS000005, at 0 %, appear in no list.
    EXPECT_EQ(codes(select(1, 2, ZeroAmounts::SacemOnly)), (QStringList{u"NS000001"_s, u"NS000003"_s}));
    EXPECT_EQ(codes(select(1, 2, ZeroAmounts::DirectOnly)), (QStringList{u"NS000002"_s, u"NS000003"_s}));
    EXPECT_EQ(codes(select(1, 2, ZeroAmounts::AllRights)), QStringList{u"NS000003"_s});

    // The beginning of the name, whatever the case and accents, "*" standing for anything.
    EXPECT_EQ(codes(select(1, 2, ZeroAmounts::SacemOnly, u"dup"_s)), QStringList{u"NS000001"_s});
    // "DUPRE" matches "Dupré", since accents are ignored.
    EXPECT_EQ(codes(select(1, 2, ZeroAmounts::DirectOnly, u"DUPRE"_s)), QStringList{u"NS000002"_s});
    EXPECT_EQ(codes(select(1, 2, ZeroAmounts::DirectOnly, u"*tin"_s)), QStringList{u"NS000003"_s});
    // "jean" appears inside "DUPONT Jean" but not at its start, so nothing matches.
    EXPECT_TRUE(select(1, 2, ZeroAmounts::SacemOnly, u"jean"_s).isEmpty());

    // The null Adr2 comes back as an empty string that is not null.
    const ZeroHolder dupont = select(1, 2, ZeroAmounts::SacemOnly, u"dup"_s).first();
    EXPECT_EQ(dupont.adr1, u"1 rue Haute"_s);
    EXPECT_EQ(dupont.adr2, QString());
    EXPECT_FALSE(dupont.adr2.isNull()) << "a null address line reads as empty";
    EXPECT_EQ(dupont.adr3, u"75001 PARIS"_s);
}

TEST_P(ZeroStatementsTest, TwoSharesOfOneWorkListItOnce)
{
    work(u"W1"_s, u"TITRE"_s);
    holder(u"NS000001"_s, u"DUPONT"_s);
    fullShare(u"W1"_s, u"NS000001"_s);
    // Adds a second category C row on the same work, with QPDivers set too; W1 must still appear
    // only once.
    share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 20, {}, false, u"C"_s);
    db().exec(u"UPDATE OAd SET QPDivers = ? WHERE Categorie = ?"_s, {5.0, u"C"_s});
    const QList<ZeroHolder> letters = select(1, 2);
    ASSERT_EQ(letters.size(), 1);
    EXPECT_EQ(works(letters.first()), QStringList{u"W1"_s});
}

LIRADO_ON_EVERY_ENGINE(ZeroStatementsTest);

// Each holder gets one page, numbered over the whole run: "Page 1 sur 2", then "Page 2 sur 2". A
// holder's works appear only on that holder's own page.
TEST(ZeroStatementsReport, OneLetterPerHolderNumberedOverTheRun)
{
    QList<ZeroHolder> holders;
    holders.append({u"NS000001"_s, u"DUPONT Jean"_s, u"1 rue Haute"_s, {}, u"75001 PARIS"_s, {},
                    {{u"W1"_s, u"LA CHANSON"_s}, {u"W2"_s, u"LE REFRAIN"_s}}});
    holders.append({u"NS000002"_s, u"MARTIN Paul"_s, {}, {}, {}, {}, {{u"W3"_s, u"LA VALSE"_s}}});
    CompanyRecord company;
    company.nom = u"Editions Tivane"_s;
    company.logoTop = u"/nowhere/logo.png"_s; // cannot be read: no logo, no failure

    const QList<QStringList> pages = ReportRenderer::pageTexts(zerostatements::report(holders, company, true));
    ASSERT_EQ(pages.size(), 2);
    const QStringList& first = pages.at(0);
    for (const QString& text :
         {u"DUPONT Jean"_s, u"1 rue Haute"_s, u"75001 PARIS"_s, u"NS000001"_s, u"DECOMPTE A ZERO"_s, u"OEUVRES"_s,
          u"CODE"_s, u"LA CHANSON"_s, u"W2"_s, u"Nous n'avons pas de droits à vous règler pour cette période."_s,
          u"Nous espérons que nos prochains états afficheront un solde crediteur en votre faveur."_s,
          u"Décompte à zéro pour DUPONT Jean"_s, u"Page 1 sur 2"_s})
        EXPECT_TRUE(first.contains(text)) << text.toStdString();
    EXPECT_FALSE(first.contains(u"LA VALSE"_s));
    EXPECT_TRUE(pages.at(1).contains(u"Décompte à zéro pour MARTIN Paul"_s));
    EXPECT_TRUE(pages.at(1).contains(u"Page 2 sur 2"_s));
    EXPECT_TRUE(pages.at(1).contains(u"LA VALSE"_s));

    // Without the titles the letter lists no work.
    const QList<QStringList> bare = ReportRenderer::pageTexts(zerostatements::report(holders, company, false));
    ASSERT_EQ(bare.size(), 2);
    EXPECT_FALSE(bare.at(0).contains(u"OEUVRES"_s));
    EXPECT_FALSE(bare.at(0).contains(u"LA CHANSON"_s));
    EXPECT_TRUE(bare.at(0).contains(u"DECOMPTE A ZERO"_s));
}

TEST(ZeroStatementsReport, ALongListGoesOnOverPagesStillNumberedOverTheRun)
{
    ZeroHolder many{u"NS000001"_s, u"DUPONT Jean"_s, {}, {}, {}, {}, {}};
    // 120 works overflow a single page, so with the second holder the run needs at least three
    // pages.
    for (int i = 0; i < 120; ++i)
        many.works.append({u"W"_s + QString::number(i), u"TITRE "_s + QString::number(i)});
    const ZeroHolder one{u"NS000002"_s, u"MARTIN Paul"_s, {}, {}, {}, {}, {{u"W9"_s, u"SEULE"_s}}};
    const QList<QStringList> pages =
        ReportRenderer::pageTexts(zerostatements::report({many, one}, CompanyRecord{}, true));
    ASSERT_GE(pages.size(), 3);
    // The total page count is taken from the render itself, so each footer is checked against that
    // same count.
    const QString count = QString::number(pages.size());
    EXPECT_TRUE(pages.at(1).contains(u"Page 2 sur "_s + count));
    EXPECT_TRUE(pages.at(1).contains(u"OEUVRES"_s)) << "the headings come again on the next page";
    EXPECT_TRUE(pages.last().contains(u"Décompte à zéro pour MARTIN Paul"_s));
    EXPECT_TRUE(pages.last().contains(u"Page "_s + count + u" sur "_s + count));
}
