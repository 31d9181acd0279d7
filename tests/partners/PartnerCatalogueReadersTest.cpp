// The partners' catalogue files read into memory, before any database.
#include "core/Cp1252.h"
#include "partners/CafeConcertoReader.h"
#include "partners/CatalogShipmentReader.h"
#include "partners/PartnerCatalogueLines.h"
#include "partners/PartnerFileLines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace cs = partnerlines::catship;
namespace cc = partnerlines::cafeconcerto;

TEST(PartnerCatalogueRoles, EveryListedCodeAndAnUnknownOne)
{
    // For shipments, AC also maps to CA, SP maps to ES, and an unknown or empty role falls back to
    // CA.
    const QList<std::pair<QString, QString>> shipment{{u"A"_s, u"A"_s},   {u"CA"_s, u"CA"_s}, {u"AC"_s, u"CA"_s},
                                                      {u"OP"_s, u"E"_s},  {u"C"_s, u"C"_s},   {u"SP"_s, u"ES"_s},
                                                      {u"XX"_s, u"CA"_s}, {u""_s, u"CA"_s}};
    for (const auto& [role, category] : shipment)
        EXPECT_EQ(catalogshipment::category(role), category) << role.toStdString();
    // For Café-Concerto, CE and EL both give AR, and a code outside the list, such as A, gives
    // "?".
    const QList<std::pair<QString, QString>> cafe{
        {u"AO"_s, u"A"_s},  {u"CA"_s, u"CA"_s}, {u"CE"_s, u"AR"_s}, {u"CO"_s, u"C"_s}, {u"EC"_s, u"ES"_s},
        {u"EL"_s, u"AR"_s}, {u"EO"_s, u"E"_s},  {u"SA"_s, u"AD"_s}, {u"SE"_s, u"SE"_s}, {u"A"_s, u"?"_s}};
    for (const auto& [role, category] : cafe)
        EXPECT_EQ(cafeconcerto::category(role), category) << role.toStdString();
}

TEST(PartnerFileLines, ByteOrderMarkLineBreaksAndNamesList)
{
    // With a UTF-8 mark, the rest reads as UTF-8. Lines end at CR LF, LF or a lone CR, and the
    // trailing break adds no empty line.
    EXPECT_EQ(partnerfile::lines("\xEF\xBB\xBFM11\r\n\xC3\xA9t\xC3\xA9\nx\r"),
              (QStringList{u"M11"_s, u"été"_s, u"x"_s}));
    EXPECT_EQ(partnerfile::lines("\xE9t\xE9\r\n"), QStringList{u"été"_s}); // Windows-1252 without a mark
    // Names are trimmed and lowered, and blank or space-only lines are dropped.
    const QStringList listed = partnerfile::names("ROUX\r\n\r\n   \r\nMarchand \r\n");
    EXPECT_EQ(listed, (QStringList{u"roux"_s, u"marchand"_s}));
    // "roux" is found inside "paul roux".
    EXPECT_TRUE(partnerfile::isListed(u"paul roux"_s, listed));
    EXPECT_FALSE(partnerfile::isListed(u"Fontaine"_s, listed)); // a blank line matches nobody
}

TEST(CatalogShipmentReader, WorksSharesPartiesAndAlternativeTitles)
{
    // The alternative title line comes after the shares and is still joined to work 1234's title.
    const QStringList lines{
        cs::header(u"000042"_s),
        cs::work({u"1234"_s, u"La Valse"_s, u"FR"_s, QDate(2001, 2, 3), QDate(1999, 12, 31), false}),
        cs::share({u"1234"_s, u"W1"_s, u"AC"_s, true, 12.5, 25, 25, 12.5}),
        cs::share({u"1234"_s, u"P1"_s, u"OP"_s, true, 50, 50, 33.333, 50}),
        cs::alternativeTitle(u"1234"_s, u"Waltz"_s),
        cs::composer(u"1234"_s, u"W1"_s, u"Anne"_s, u"Marchand"_s, u"123456789"_s),
        cs::publisher(u"1234"_s, u"P1"_s, u"Roux Music"_s, u"987"_s),
        cs::work({u"77"_s, u"Domaine"_s, {}, {}, {}, true}),
    };
    // read gives either a shipment or a refusal text, so the shipment is checked before it is
    // dereferenced.
    const catalogshipment::Reading reading = catalogshipment::read(lines);
    ASSERT_TRUE(reading.shipment) << reading.refusal.toStdString();
    const CatalogShipment& s = *reading.shipment;
    EXPECT_EQ(s.sendingNumber, u"000042"_s);
    ASSERT_EQ(s.works.size(), 2);
    const ExternalWork& valse = s.works.at(0).work;
    EXPECT_EQ(valse.cotage, u"1234"_s);
    // An alternative title is appended to the main title after a comma and a space.
    EXPECT_EQ(valse.titre, u"La Valse, Waltz"_s);
    EXPECT_EQ(valse.territoire, u"FR"_s);
    EXPECT_EQ(valse.datePubli, QDate(2001, 2, 3));
    EXPECT_EQ(valse.dateCrea, QDate(1999, 12, 31));
    EXPECT_EQ(valse.isPublic, false);
    // Every work read from this format is marked CS.
    EXPECT_EQ(valse.formatImport, u"CS"_s);
    EXPECT_EQ(s.works.at(1).work.isPublic, true);
    // A work line without dates leaves datePubli invalid, and the last field of its line sets
    // isPublic.
    EXPECT_FALSE(s.works.at(1).work.datePubli.isValid());

    const QList<ShipmentShare>& shares = s.works.at(0).shares;
    ASSERT_EQ(shares.size(), 2);
    // The share numbers are read in the order mechanical owned, performance owned, performance
    // collected, mechanical collected: 12.5, 25, 25, 12.5.
    EXPECT_EQ(shares.at(0).partyCode, u"W1"_s);
    EXPECT_EQ(shares.at(0).categorie, u"CA"_s);
    EXPECT_TRUE(shares.at(0).control);
    EXPECT_DOUBLE_EQ(shares.at(0).mOwn, 12.5);
    EXPECT_DOUBLE_EQ(shares.at(0).pOwn, 25);
    EXPECT_DOUBLE_EQ(shares.at(0).pColl, 25);
    EXPECT_DOUBLE_EQ(shares.at(0).mColl, 12.5);
    // An OP role marks the share as an original publisher and maps to E. Its collected 33.333
    // keeps three decimals, unlike Café-Concerto's rounded performance share.
    EXPECT_TRUE(shares.at(1).originalPublisher);
    EXPECT_EQ(shares.at(1).categorie, u"E"_s);
    EXPECT_DOUBLE_EQ(shares.at(1).pColl, 33.333);
    EXPECT_TRUE(s.works.at(1).shares.isEmpty());

    // Parties are kept by code for the whole shipment, not per work, and a composer's first and
    // last names are joined with a space.
    EXPECT_EQ(s.parties.value(u"W1"_s).nom, u"Anne Marchand"_s);
    EXPECT_EQ(s.parties.value(u"W1"_s).codeCae, u"123456789"_s);
    EXPECT_EQ(s.parties.value(u"W1"_s).type, u"Composer"_s);
    EXPECT_EQ(s.parties.value(u"P1"_s).nom, u"Roux Music"_s);
    EXPECT_EQ(s.parties.value(u"P1"_s).type, u"Publisher"_s);
}

TEST(CatalogShipmentReader, WithoutHeaderTheFileIsRefused)
{
    // A single work line with no header line.
    const catalogshipment::Reading reading =
        catalogshipment::read({cs::work({u"1"_s, u"Titre"_s, {}, {}, {}, false})});
    EXPECT_FALSE(reading.shipment);
    EXPECT_FALSE(reading.refusal.isEmpty());
}

// Shares of a work read twice land nowhere: before, they were added to the
// first work of that code, or to whatever work was in hand.
TEST(CatalogShipmentReader, SharesOfARepeatedWorkAreDropped)
{
    // Work "1" appears twice, and the last share names work "9", which is never read.
    const QStringList lines{
        cs::header(u"000001"_s),
        cs::work({u"1"_s, u"Un"_s, {}, {}, {}, false}),
        cs::share({u"1"_s, u"W1"_s, u"CA"_s, false, 100, 100, 100, 100}),
        cs::work({u"1"_s, u"Un encore"_s, {}, {}, {}, false}),
        cs::share({u"1"_s, u"W2"_s, u"CA"_s, false, 100, 100, 100, 100}),
        cs::work({u"2"_s, u"Deux"_s, {}, {}, {}, false}),
        cs::share({u"9"_s, u"W3"_s, u"CA"_s, false, 100, 100, 100, 100}), // a work that does not exist
    };
    const catalogshipment::Reading reading = catalogshipment::read(lines);
    ASSERT_TRUE(reading.shipment);
    ASSERT_EQ(reading.shipment->works.size(), 2);
    // The first reading of a code wins: its title and share stay, and the second work with that
    // code is only counted in refusedWorks.
    EXPECT_EQ(reading.shipment->works.at(0).work.titre, u"Un"_s);
    ASSERT_EQ(reading.shipment->works.at(0).shares.size(), 1);
    EXPECT_EQ(reading.shipment->works.at(0).shares.at(0).partyCode, u"W1"_s);
    // Work 2 gets nothing from the share of work 9, even though it is the work in hand.
    EXPECT_TRUE(reading.shipment->works.at(1).shares.isEmpty());
    EXPECT_EQ(reading.shipment->refusedWorks.size(), 1);
}

TEST(CafeConcertoReader, WorksSubtitlesAndParties)
{
    // A party line before the first work is dropped, and a subtitle line sets the subtitle of the
    // work before it.
    const QStringList lines{
        cc::signatureLine(),
        cc::party({u"Avant"_s, u"Tout"_s, u"CA"_s, 1, 1, 100, 0}), // before any work: no work to join
        cc::work(u"La Valse"_s, u"V1"_s),
        cc::subtitle(u"lente"_s),
        cc::party({u"Anne"_s, u"Marchand"_s, u"CA"_s, 1, 3, 33, 333}),
        cc::party({QString(), u"Roux Music"_s, u"EO"_s, 2, 0, 12, 500}),
        cc::work(u"Le Tango"_s, u"T1"_s),
    };
    const cafeconcerto::Reading reading = cafeconcerto::read(lines);
    ASSERT_TRUE(reading.works) << reading.refusal.toStdString();
    ASSERT_EQ(reading.works->size(), 2);
    const CafeConcertoWork& valse = reading.works->at(0);
    EXPECT_EQ(valse.work.titre, u"La Valse"_s);
    EXPECT_EQ(valse.work.cotage, u"V1"_s);
    EXPECT_EQ(valse.work.sousTitre, u"lente"_s);
    ASSERT_EQ(valse.parties.size(), 2);
    EXPECT_EQ(valse.parties.at(0).nom, u"Anne Marchand"_s);
    EXPECT_EQ(valse.parties.at(0).categorie, u"CA"_s);
    // Performance owned is numerator over denominator as a percentage rounded to two decimals, so
    // 1 over 3 gives 33.33. Mechanical owned is the whole part plus thousandths: 33 and 333 give
    // 33.333, and 12 and 500 give 12.5.
    EXPECT_DOUBLE_EQ(valse.parties.at(0).pOwn, 33.33);
    EXPECT_DOUBLE_EQ(valse.parties.at(0).mOwn, 33.333);
    EXPECT_EQ(valse.parties.at(1).nom, u"Roux Music"_s);
    EXPECT_EQ(valse.parties.at(1).categorie, u"E"_s);
    EXPECT_DOUBLE_EQ(valse.parties.at(1).pOwn, 0); // denominator 000000
    EXPECT_DOUBLE_EQ(valse.parties.at(1).mOwn, 12.5);
    // Le Tango has no party lines and no subtitle, so nothing carries over from La Valse.
    EXPECT_TRUE(reading.works->at(1).parties.isEmpty());
    EXPECT_TRUE(reading.works->at(1).work.sousTitre.isEmpty());
}

TEST(CafeConcertoReader, TheSignatureOfTheFirstLineDecides)
{
    // An empty list of lines has no first line and is refused.
    EXPECT_FALSE(cafeconcerto::read({}).works);
    // The two signature lines differ only in their last character, so the whole line is compared.
    const cafeconcerto::Reading wrong = cafeconcerto::read({u"M1120001289400000000000000000000001"_s});
    EXPECT_FALSE(wrong.works);
    EXPECT_EQ(wrong.refusal, u"Ce fichier ne semble pas provenir de Cafe'Concerto. Import annulé."_s);
    EXPECT_TRUE(cafeconcerto::read({u"M1120001289400000000000000000000000"_s}).works);
}

TEST(PartnerCatalogueLines, GeneratedFilesAreReadBackWhole)
{
    // The same arguments give the same text, so the generated files can be reproduced.
    EXPECT_EQ(partnerlines::generatedCafeConcerto(20, 7), partnerlines::generatedCafeConcerto(20, 7));
    // Each generated text goes through Windows-1252 encoding and line splitting, the same path a
    // file from disk takes.
    const cafeconcerto::Reading cafe =
        cafeconcerto::read(partnerfile::lines(cp1252::encode(partnerlines::generatedCafeConcerto(20, 7))));
    ASSERT_TRUE(cafe.works);
    EXPECT_EQ(cafe.works->size(), 20);
    const catalogshipment::Reading shipment =
        catalogshipment::read(partnerfile::lines(cp1252::encode(partnerlines::generatedCatalogShipment(20, 7))));
    ASSERT_TRUE(shipment.shipment);
    EXPECT_EQ(shipment.shipment->works.size(), 20);
    // Each generated shipment work carries two shares.
    for (const ShipmentWork& w : shipment.shipment->works)
        EXPECT_EQ(w.shares.size(), 2);
}
