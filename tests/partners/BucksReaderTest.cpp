// Reading a "Bucks music" catalogue report with its regular expressions.

#include "partners/BucksReader.h"
#include "partners/PartnerFileLines.h"
#include "support/BucksReportWriter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a small "Bucks music" report in memory with the bucksreport writer and checks what
// BucksReader draws from it: role code categories, the fields of each work, the shares of each
// party, the refusal of a report that holds no work, and a full round trip of a seeded generated
// report. party() and read() shorten the setup; read() turns the written report into lines and
// parses them with a new reader. Each party built by party() holds the same owned share for
// mechanical and performing rights.
bucksreport::Party party(bool composer, const QString& name, const QString& role, double owned)
{
    bucksreport::Party p;
    p.composer = composer;
    p.name = name;
    p.role = role;
    p.mechOwned = p.perfOwned = owned;
    return p;
}

PartnerCatalogue read(const QList<bucksreport::Work>& works)
{
    // A new reader per call, so nothing from an earlier read carries over.
    return BucksReader().read(partnerfile::lines(bucksreport::file(works)));
}

} // namespace

TEST(BucksReader, EveryRoleCodeGivesItsCategory)
{
    // Role code to category pairs; besides the codes listed with their own category, "AC", "E" and
    // the empty code all give "CA".
    const QList<std::pair<QString, QString>> table{{u"A"_s, u"A"_s},  {u"CA"_s, u"CA"_s}, {u"AC"_s, u"CA"_s},
                                                   {u"OP"_s, u"E"_s}, {u"C"_s, u"C"_s},   {u"SP"_s, u"ES"_s},
                                                   {u"E"_s, u"CA"_s}, {u""_s, u"CA"_s}};
    for (const auto& [code, category] : table)
        EXPECT_EQ(BucksReader::categoryOf(code), category) << code.toStdString();
}

TEST(BucksReader, TheWorkLinesFillTheWorkToTheEndOfTheirLines)
{
    bucksreport::Work w;
    w.cotage = u"0000042"_s;
    w.title = u"Midnight Train"_s;
    w.reversion = u"31/12/2030 then back"_s;
    w.publicDomain = u"Yes"_s;
    w.territory = u"WORL"_s;
    w.akas = u"Train de minuit"_s;
    const PartnerCatalogue c = read({w});
    ASSERT_EQ(c.works.size(), 1);
    const ExternalWork& work = c.works[0].work;
    EXPECT_EQ(work.cotage, u"0000042"_s);
    EXPECT_EQ(work.titre, u"Midnight Train"_s);
    // The creation, publication and recording dates are left unset on w, so these values are the
    // writer's defaults read back.
    EXPECT_EQ(work.dateCrea, QDate(1990, 2, 1));
    EXPECT_EQ(work.datePubli, QDate(1991, 4, 3));
    EXPECT_EQ(work.reversion, u"31/12/2030 then back"_s);
    EXPECT_EQ(work.dateEnreg, QDate(1992, 6, 5));
    EXPECT_EQ(work.isPublic, std::optional<bool>(true));
    EXPECT_EQ(work.territoire, u"WORL"_s);
    EXPECT_EQ(work.commentaires, u"Train de minuit"_s);
    EXPECT_EQ(c.blankDates, 0);

    w.publicDomain = u"No"_s;
    // A creation date of ten spaces and an absent first-recorded date both read as blankDate(),
    // and each adds one to blankDates.
    w.created = QString(10, u' ');
    w.firstRecorded = QString();
    const PartnerCatalogue blank = read({w});
    ASSERT_EQ(blank.works.size(), 1);
    EXPECT_EQ(blank.works[0].work.isPublic, std::optional<bool>(false));
    EXPECT_EQ(blank.works[0].work.dateCrea, BucksReader::blankDate());
    EXPECT_EQ(blank.works[0].work.dateEnreg, BucksReader::blankDate());
    EXPECT_EQ(blank.blankDates, 2);
}

TEST(BucksReader, PartiesTakeTheirBlockTypeSharesAndWhatTheSubPublisherCollects)
{
    bucksreport::Work w;
    w.cotage = u"1234567"_s;
    w.title = u"Shares"_s;
    // Shares with three decimals test the rounding to hundredths.
    w.parties = {party(true, u"Ann Writer"_s, u"CA"_s, 25.125), party(true, u"Bob Composer"_s, u"C"_s, 25),
                 party(false, u"Origin Music"_s, u"OP"_s, 33.335), party(false, u"Sub Pub"_s, u"SP"_s, 16.66)};
    w.parties[0].controlled = true;
    w.parties[0].mechCollected = w.parties[0].perfCollected = 25;
    w.parties[2].mechCollected = 20.005;
    w.parties[2].perfCollected = 30;
    w.parties[2].controlledOnCollectedLine = true;
    w.parties[3].mechCollected = w.parties[3].perfCollected = 10;
    const PartnerCatalogue c = read({w});
    ASSERT_EQ(c.works.size(), 1);
    const PartnerWork& got = c.works[0];
    ASSERT_EQ(got.parties.size(), 4);
    QStringList types;
    for (const ExternalParty& p : got.parties)
        types << p.nom + u' ' + p.type;
    EXPECT_EQ(types, (QStringList{u"Ann Writer Composer"_s, u"Bob Composer Composer"_s, u"Origin Music Publisher"_s,
                                  u"Sub Pub Publisher"_s}));
    EXPECT_EQ(got.originalPublisher, (QList<bool>{false, false, true, false}));
    // Only the party with role OP is an original publisher, so nbrOp is 1.
    EXPECT_EQ(got.work.nbrOp, std::optional<int>(1));

    const QList<ExternalShare>& s = got.work.shares;
    EXPECT_DOUBLE_EQ(s[0].mOwn.toDouble(), 25.13) << "shares rounded half up to hundredths";
    EXPECT_DOUBLE_EQ(s[0].pColl.toDouble(), 25) << "a controlled writer keeps its collected share";
    EXPECT_DOUBLE_EQ(s[0].pHanded, 0);
    EXPECT_TRUE(s[1].pColl.isNull()) << "no collected line, no collected share";
    EXPECT_EQ(s[2].categorie, u"E"_s);
    EXPECT_TRUE(s[2].control) << "the star of the collected line controls the party";
    EXPECT_DOUBLE_EQ(s[2].pOwn.toDouble(), 33.34);
    // 20.005 rounds half up to 20.01; what the original publisher collects is reported as handed
    // on, leaving its pColl at 0.
    EXPECT_DOUBLE_EQ(s[2].mHanded, 20.01);
    EXPECT_DOUBLE_EQ(s[2].pHanded, 30);
    EXPECT_DOUBLE_EQ(s[2].pColl.toDouble(), 0);
    EXPECT_EQ(s[3].categorie, u"ES"_s);
    EXPECT_FALSE(s[3].control);
    // The sub-publisher keeps its collected 10 and hands on nothing.
    EXPECT_DOUBLE_EQ(s[3].pColl.toDouble(), 10);
    EXPECT_DOUBLE_EQ(s[3].pHanded, 0);
}

TEST(BucksReader, EachWorkStartsWithNoPartiesAndAReportWithoutWorksIsRefused)
{
    bucksreport::Work first;
    first.cotage = u"0000001"_s;
    first.title = u"First"_s;
    first.parties = {party(true, u"Ann"_s, u"A"_s, 100)};
    bucksreport::Work second;
    second.cotage = u"0000002"_s;
    second.title = u"Second"_s;
    second.territory = u"EURO"_s;
    const PartnerCatalogue c = read({first, second});
    ASSERT_EQ(c.works.size(), 2);
    EXPECT_EQ(c.works[0].parties.size(), 1);
    // The second work follows one with a party yet has none of its own.
    EXPECT_TRUE(c.works[1].parties.isEmpty());
    EXPECT_EQ(c.works[1].work.territoire, u"EURO"_s);

    // A group header and a territory line with no work in between is refused.
    EXPECT_EQ(BucksReader().read({u"BUCKS MUSIC GROUP"_s, u"        Territory Controlled : WORL"_s}).refusal,
              BucksReader::notBucksFile());
}

TEST(BucksReader, TheSeededWriterGivesTheSameReportAndEveryPartyReadsBack)
{
    // The same seed and count give the same bytes, so the generated report is deterministic.
    EXPECT_EQ(bucksreport::file(bucksreport::generated(3, 40)), bucksreport::file(bucksreport::generated(3, 40)));
    const QList<bucksreport::Work> works = bucksreport::generated(3, 40);
    const PartnerCatalogue c = read(works);
    ASSERT_EQ(c.works.size(), 40);
    for (qsizetype i = 0; i < works.size(); ++i) {
        ASSERT_EQ(c.works[i].parties.size(), works[i].parties.size()) << i;
        for (qsizetype k = 0; k < works[i].parties.size(); ++k)
            EXPECT_EQ(c.works[i].parties[k].nom, works[i].parties[k].name);
    }
}
