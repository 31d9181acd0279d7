#include "catalogue/ContractDocuments.h"
#include "catalogue/ContractParties.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace contracts;

namespace {

ShareFields share(const QString& name, const QString& category, double phono, double etPhono = 0,
                  double etranger = 0)
{
    ShareFields s;
    s.nom = name;
    s.categorie = category;
    s.qpPhonoSacem = phono;
    s.qpEtPhono = etPhono;
    s.qpEtranger = etranger;
    return s;
}

} // namespace

TEST(ContractParties, AnAuthorComposerIsLyricWriterAndComposerWithHalfHisPhonoShare)
{
    const Parties parties = buildParties({}, {share(u"DUPONT"_s, u"AC"_s, 50), share(u"MARTIN"_s, u"AR"_s, 10),
                                              share(u"EDITIONS"_s, u"E"_s, 40)});
    ASSERT_EQ(parties.lyricWriters.size(), 1);
    ASSERT_EQ(parties.composers.size(), 1);
    EXPECT_EQ(parties.lyricWriters.first().phono, 25);
    EXPECT_EQ(parties.composers.first().phono, 25);
    EXPECT_EQ(parties.arrangers.first().name, u"MARTIN"_s);
    EXPECT_EQ(parties.authors.size(), 2);
    EXPECT_EQ(parties.publishers.size(), 1);
    EXPECT_EQ(parties.copies(), 4);

    bool truncated = true;
    const auto filled = declarationValues(parties, &truncated);
    EXPECT_FALSE(truncated);
    const auto valueOf = [&filled](const QByteArray& placeholder) {
        for (const auto& v : filled)
            if (v.placeholder == placeholder)
                return v.text;
        return QByteArray("?");
    };
    EXPECT_EQ(valueOf("___LA1___"), QByteArray("Auteur(s) :"));
    EXPECT_EQ(valueOf("___LA2___"), QByteArray("Compositeur(s) :"));
    EXPECT_EQ(valueOf("___LA3___"), QByteArray("Arrangeur(s) :"));
    EXPECT_EQ(valueOf("___AAUT3___"), QByteArray("MARTIN"));
    EXPECT_EQ(valueOf("___LA4___"), QByteArray("Destination de l'arrangement :"));
    EXPECT_EQ(valueOf("___LA5___"), QByteArray());
    EXPECT_EQ(valueOf("___EDI2___"), QByteArray());
}

TEST(ContractParties, ForeignTotalFollowsItsRules)
{
    WorkFields work;
    const QList<ShareFields> shares{share(u"A"_s, u"A"_s, 0, 20, 5), share(u"C"_s, u"C"_s, 0, 30, 5)};
    EXPECT_EQ(buildParties(work, shares).foreign, 50); // the foreign phono shares, above 0
    const QList<ShareFields> noPhono{share(u"A"_s, u"A"_s, 0, 0, 5), share(u"C"_s, u"C"_s, 0, 0, 7)};
    EXPECT_EQ(buildParties(work, noPhono).foreign, 12);
    work.droitsEtranger = 33;
    EXPECT_EQ(buildParties(work, shares).foreign, 33); // the work's own figure replaces any sum
}

TEST(ContractParties, MoreThanSixteenNamesFillTheFirstSixteenSlots)
{
    QList<ShareFields> shares;
    for (int i = 1; i <= 18; ++i)
        shares << share(u"AUTEUR "_s + QString::number(i), u"A"_s, 1);
    bool truncated = false;
    const auto filled = declarationValues(buildParties({}, shares), &truncated);
    EXPECT_TRUE(truncated);
    bool sixteenth = false;
    for (const auto& v : filled)
        sixteenth |= v.placeholder == "___AAUT16___" && v.text == "AUTEUR 16";
    EXPECT_TRUE(sixteenth);
}
