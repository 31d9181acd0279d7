// Reading "IRIS (Peermusic)" lines into works and shares, before anything
// is stored.

#include "partners/IrisReader.h"
#include "partners/PartnerFileLines.h"
#include "support/IrisFileWriter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a party whose mechanical and performance shares are equal. The shares are stored as text
// through QString::number, so a test can overwrite one field with text that is not a number, as
// the shares test does.
irisfile::Party party(const QString& name, const QString& role, const QString& control, double owned,
                      double collected)
{
    irisfile::Party p;
    p.name = name;
    p.role = role;
    p.control = control;
    p.mechOwned = p.perfOwned = QString::number(owned);
    p.mechCollected = p.perfCollected = QString::number(collected);
    return p;
}

// Goes the whole way from works to a catalogue: the works are written as file bytes, split into
// lines by partnerfile::lines and then read. With the default empty names list, no party counts as
// listed.
PartnerCatalogue read(const QList<irisfile::Work>& works, const QStringList& names = {})
{
    return IrisReader(names).read(partnerfile::lines(irisfile::file(works)));
}

} // namespace

TEST(IrisReader, EveryRoleCodeGivesItsCategory)
{
    // The lookup is exact: an unknown code, an empty code and the lowercase "w" all give "?".
    const QList<std::pair<QString, QString>> table{
        {u"W"_s, u"A"_s},    {u"W/M"_s, u"CA"_s}, {u"M"_s, u"C"_s},     {u"OP"_s, u"E"_s},   {u"OP/A"_s, u"E"_s},
        {u"SP"_s, u"SE"_s},  {u"SP/A"_s, u"SE"_s}, {u"AD"_s, u"E"_s},   {u"ES"_s, u"ES"_s},  {u"ARR"_s, u"ARR"_s},
        {u"L"_s, u"ADA"_s},  {u"M/AR"_s, u"C"_s},  {u"W/AR"_s, u"CA"_s}, {u"OC"_s, u"C"_s}, {u"XX"_s, u"?"_s},
        {u""_s, u"?"_s},     {u"w"_s, u"?"_s}};
    for (const auto& [code, category] : table)
        EXPECT_EQ(IrisReader::categoryOf(code), category) << code.toStdString();
}

TEST(IrisReader, TheWorkFieldsAreReadAndTheNationalityCutThenMended)
{
    irisfile::Work w;
    w.cotage = u"\"C100\""_s;
    w.title = u"\"Sunrise\""_s;
    w.subtitle = u"Reprise"_s;
    w.comments = u"Version longue"_s;
    // Each pair is the field as written and the nationality stored. "USAX" keeps its first three
    // letters, and "VZ" becomes "VE" even inside quotes. The three-letter "VZL" stays as it is,
    // and an empty field stays empty.
    const QList<std::pair<QString, QString>> nationalities{
        {u"VZ"_s, u"VE"_s}, {u"VZL"_s, u"VZL"_s}, {u"USAX"_s, u"USA"_s}, {u"\"VZ\""_s, u"VE"_s}, {u""_s, u""_s}};
    for (const auto& [field, stored] : nationalities) {
        w.nationality = field;
        const PartnerCatalogue c = read({w});
        ASSERT_EQ(c.works.size(), 1);
        EXPECT_EQ(c.works[0].work.nationalite, stored) << field.toStdString();
        EXPECT_EQ(c.works[0].work.cotage, u"C100"_s) << "the quotes around a field go";
        EXPECT_EQ(c.works[0].work.titre, u"Sunrise"_s);
        EXPECT_EQ(c.works[0].work.sousTitre, u"Reprise"_s);
        EXPECT_EQ(c.works[0].work.commentaires, u"Version longue"_s);
    }
}

TEST(IrisReader, OnlySlotsWithAPartyNumberAboveZeroAddAParty)
{
    irisfile::Work w;
    w.cotage = u"C1"_s;
    w.title = u"Slots"_s;
    // Of the nine numbers, only 2, 7 and 3 keep their party. Zero, blank, text, negative and
    // fractional numbers drop it, and the parties are read in the order they were written.
    for (const QString& number : {u"0"_s, u""_s, u"abc"_s, u"2"_s, u"-1"_s, u"1.5"_s, u"7"_s, u"0"_s, u"3"_s}) {
        w.parties << party(u"P"_s + number, u"W"_s, u"Y"_s, 10, 10);
        w.parties.last().number = number;
    }
    const PartnerCatalogue c = read({w});
    ASSERT_EQ(c.works.size(), 1);
    QStringList names;
    for (const ExternalParty& p : c.works[0].parties)
        names << p.nom;
    EXPECT_EQ(names, (QStringList{u"P2"_s, u"P7"_s, u"P3"_s}))
        << "the ninth party stands in the second block's first slot, read after the first block";
}

TEST(IrisReader, CollectedSharesFollowTheControlFlagCategoryAndNamesList)
{
    irisfile::Work w;
    w.cotage = u"C1"_s;
    w.title = u"Shares"_s;
    // Owned shares are halved: mechOwned 60.5 gives mOwn 30.25 and perfOwned 50 gives pOwn 25. The
    // controlled publisher hands its mechanical collected 30 over, while the free writer, unlisted
    // with N, keeps its collected 10.
    w.parties = {party(u"Controlled Publisher"_s, u"OP"_s, u"Y"_s, 50, 30),
                 party(u"Controlled Writer"_s, u"W"_s, u""_s, 40, 20),
                 party(u"Listed EDITIONS Roux"_s, u"SP"_s, u"N"_s, 30, 15),
                 party(u"Free Writer"_s, u"M"_s, u"N"_s, 20, 10)};
    w.parties[0].mechOwned = u"60.5"_s;
    w.parties[0].perfCollected = u"bad"_s;
    // The names text holds blank and whitespace-only lines around one name. After trimming and
    // lowering, "editions roux" matches "Listed EDITIONS Roux" whatever its case.
    const PartnerCatalogue c = read({w}, partnerfile::names("\r\n  \neditions roux\r\n\r\n"));
    ASSERT_EQ(c.works.size(), 1);
    const QList<ExternalShare>& s = c.works[0].work.shares;
    ASSERT_EQ(s.size(), 4);

    EXPECT_EQ(s[0].categorie, u"E"_s);
    EXPECT_TRUE(s[0].control);
    EXPECT_DOUBLE_EQ(s[0].mOwn.toDouble(), 30.25) << "owned shares are halved";
    EXPECT_DOUBLE_EQ(s[0].pOwn.toDouble(), 25);
    EXPECT_DOUBLE_EQ(s[0].mHanded, 30);
    EXPECT_DOUBLE_EQ(s[0].pHanded, 0) << "a share that is not a number reads 0";
    EXPECT_DOUBLE_EQ(s[0].pColl.toDouble(), 0);
    EXPECT_FALSE(s[0].pColl.isNull());

    EXPECT_TRUE(s[1].control) << "only an exact N clears the flag";
    EXPECT_DOUBLE_EQ(s[1].pColl.toDouble(), 20);
    EXPECT_DOUBLE_EQ(s[1].pHanded, 0);

    EXPECT_FALSE(s[2].control);
    EXPECT_TRUE(s[2].pColl.isNull()) << "a listed party's collected share goes to the sub-publisher";
    EXPECT_DOUBLE_EQ(s[2].pHanded, 15);
    EXPECT_DOUBLE_EQ(s[2].mHanded, 15);

    EXPECT_DOUBLE_EQ(s[3].mColl.toDouble(), 10) << "blank lines of the list match nobody";
    EXPECT_DOUBLE_EQ(s[3].pHanded, 0);
    EXPECT_EQ(c.works[0].parties[3].type, u"C"_s) << "a party is typed by its category";
}

TEST(IrisReader, AFileWithoutItsSignatureFieldIsRefused)
{
    irisfile::Work w;
    w.cotage = u"C1"_s;
    w.title = u"T"_s;
    // Clearing the signature field alone is enough for refusal. The two reads below show that a
    // short line and an empty list of lines are refused the same way.
    w.signature.clear();
    EXPECT_EQ(read({w}).refusal, IrisReader::notIrisFile());
    EXPECT_EQ(IrisReader({}).read({u"C1\tT\tx"_s}).refusal, IrisReader::notIrisFile()) << "fewer than 154 fields";
    EXPECT_EQ(IrisReader({}).read({}).refusal, IrisReader::notIrisFile());
}

TEST(IrisReader, ALongCatalogueNumberRefusesItsWorkAndTheMarkAndBlankLinesAreIgnored)
{
    irisfile::Work kept;
    kept.cotage = u"0123456789"_s;
    kept.title = u"Kept"_s;
    irisfile::Work tooLong = kept;
    tooLong.cotage = u"01234567890"_s;
    tooLong.title = u"Too long"_s;
    // The byte order mark, a blank line and a whitespace-only line sit between the two works'
    // files, and none of them makes a work or a refusal. A ten-character catalogue number is kept.
    // An eleven-character one is refused by number and title, without refusing the file.
    const QByteArray bytes = "\xEF\xBB\xBF" + irisfile::file({kept}) + "\r\n   \r\n" + irisfile::file({tooLong});
    const PartnerCatalogue c = IrisReader({}).read(partnerfile::lines(bytes));
    EXPECT_TRUE(c.refusal.isEmpty());
    ASSERT_EQ(c.works.size(), 1);
    EXPECT_EQ(c.works[0].work.cotage, u"0123456789"_s);
    EXPECT_EQ(c.refusedWorks, QStringList{catalogueNumberTooLong(u"01234567890"_s, u"Too long"_s)});
}

TEST(IrisReader, TheSeededWriterGivesTheSameFileAndEveryWorkReadsBack)
{
    // Two runs with the same arguments must give identical bytes, so a failure seen with these
    // arguments can be replayed.
    EXPECT_EQ(irisfile::file(irisfile::generated(7, 30)), irisfile::file(irisfile::generated(7, 30)));
    const QList<irisfile::Work> works = irisfile::generated(7, 30);
    const PartnerCatalogue c = read(works);
    ASSERT_EQ(c.works.size(), 30);
    // Party counts are compared work by work, so a slot the reader drops shows at its index.
    for (qsizetype i = 0; i < works.size(); ++i)
        EXPECT_EQ(c.works[i].parties.size(), works[i].parties.size()) << i;
}

TEST(PartnerFileLines, LinesAreUtf8OrWindows1252WithoutTheMarkAndNamesListsSkipBlankLines)
{
    // The mark is dropped, and "\r\n", a lone "\r" and a lone "\n" each end a line. The last break
    // adds no empty line.
    EXPECT_EQ(partnerfile::lines("\xEF\xBB\xBF"
                                 "Cr\xC3\xA9"
                                 "ation\r\nB\rC\n"),
              (QStringList{u"Création"_s, u"B"_s, u"C"_s}));
    // Bytes that are not valid UTF-8 are decoded as Windows-1252, where 0xE9 is é and 0x80 is the
    // euro sign.
    EXPECT_EQ(partnerfile::lines("Cr\xE9"
                                 "ation \x80\r\n"),
              QStringList{u"Création €"_s});
    // Names are trimmed and lowered, and lines that are empty or hold only spaces or tabs are left
    // out.
    EXPECT_EQ(partnerfile::names("  \r\nPeer MUSIC \r\n\r\n\t\r\n"), QStringList{u"peer music"_s});
    // A name is listed when it contains a listed entry regardless of case, here "peer music"
    // within "PEER music Caracas". An empty list lists no one.
    EXPECT_TRUE(partnerfile::isListed(u"PEER music Caracas"_s, {u"peer music"_s}));
    EXPECT_FALSE(partnerfile::isListed(u"Roux"_s, {}));
}
