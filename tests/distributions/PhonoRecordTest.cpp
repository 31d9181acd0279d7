/*
 * Checks parsePhonoRecord against a fixed-position layout. Each text field, split code, number,
 * amount and share is read from its 1-based position and width, and the record length and currency
 * depend on the distribution number. Records are built with RecordBuilder as spaces with values
 * placed at given positions. textFields() lists the text fields once: putPatterns fills them, and
 * expectPatterns and expectLongFieldsOnlyInLongRead check them back using seeds taken from the
 * list order, so all three must walk it the same way. parsed() fails the test on any error or
 * warning, and withField() builds a blank record of the right length around one value.
 */
#include "RecordBuilder.h"
#include "distributions/PhonoRecord.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using recordtest::RecordBuilder;
using TextField = recordtest::TextField<PhonoRecord>;

// Position, width, getter and long-only flag of each text field, in ascending position order. The
// entries from position 200 on are flagged long-only and lie past the 170 characters of a short
// record. Each entry's pattern seed follows its index, so inserting a field shifts the patterns of
// every later one on both the filling and the checking side.
const std::vector<TextField>& textFields()
{
    // Built on the first call and returned by reference, so every helper walks the same list.
    static const std::vector<TextField> fields = {
        {1, 3, [](const auto& r) { return r.SocieteDRM; }, false},
        {4, 9, [](const auto& r) { return r.ADAPayer; }, false},
        {19, 10, [](const auto& r) { return r.Cocv; }, false},
        {29, 2, [](const auto& r) { return r.Pays; }, false},
        {64, 25, [](const auto& r) { return r.TitreOeuvre; }, false},
        {107, 3, [](const auto& r) { return r.Genre; }, false},
        {110, 1, [](const auto& r) { return r.EF; }, false},
        {111, 3, [](const auto& r) { return r.Rubrique; }, false},
        {124, 9, [](const auto& r) { return r.ADOrigine; }, false},
        {133, 25, [](const auto& r) { return r.NomADOrigine; }, false},
        {166, 3, [](const auto& r) { return r.Periode; }, false},
        {169, 2, [](const auto& r) { return r.GroupeAD; }, false},
        {200, 11, [](const auto& r) { return r.work.ISWC; }, true},
        {211, 3, [](const auto& r) { return r.work.parties[0].role; }, true},
        {214, 40, [](const auto& r) { return r.work.parties[0].nom; }, true},
        {254, 11, [](const auto& r) { return r.work.parties[0].ipi; }, true},
        {265, 3, [](const auto& r) { return r.work.parties[1].role; }, true},
        {268, 40, [](const auto& r) { return r.work.parties[1].nom; }, true},
        {308, 11, [](const auto& r) { return r.work.parties[1].ipi; }, true},
        {319, 3, [](const auto& r) { return r.work.parties[2].role; }, true},
        {322, 40, [](const auto& r) { return r.work.parties[2].nom; }, true},
        {362, 11, [](const auto& r) { return r.work.parties[2].ipi; }, true},
        {400, 12, [](const auto& r) { return r.disc.isrc; }, true},
        {412, 8, [](const auto& r) { return r.disc.CodeDisqueSacem; }, true},
        {420, 13, [](const auto& r) { return r.disc.EAN; }, true},
        {433, 40, [](const auto& r) { return r.disc.NomProd; }, true},
        {473, 40, [](const auto& r) { return r.disc.Marque; }, true},
        {513, 50, [](const auto& r) { return r.disc.Nom; }, true},
        {1100, 30, [](const auto& r) { return r.heading.RubNom; }, true},
        {1130, 5, [](const auto& r) { return r.heading.RubAbr; }, true},
        {1135, 1, [](const auto& r) { return r.heading.RubDEDR; }, true},
        {1136, 1, [](const auto& r) { return r.heading.RubColFeuillet; }, true},
        {1137, 1, [](const auto& r) { return r.heading.RubContrCentr; }, true},
        {1138, 3, [](const auto& r) { return r.heading.RubCodeTab; }, true},
        {1141, 3, [](const auto& r) { return r.heading.RubCodeSsTab; }, true},
        {1144, 9, [](const auto& r) { return r.heading.RubRsrvSacem; }, true},
        {1153, 2, [](const auto& r) { return r.heading.RubDistCat; }, true},
    };
    return fields;
}

// Every field of the layout filled to its full width, the positions that are
// not read included, so that a field read off its place picks up a stranger.
QByteArray fullRecord(int length)
{
    // Patterns first, then the non-text fields at their own positions, each with a value whose
    // parsed form ReadsEveryFieldAtItsPlace checks.
    RecordBuilder builder(length);
    recordtest::putPatterns(builder, textFields());
    // Producer and label share positions 13 to 18 and are split 3 and 3, giving PRD and LAB. The
    // 18-character reference at 89 is split 10 and 8.
    builder.put(13, "PRDLAB").put(89, "ABCDEFGHIJKLMNOPQR");
    // Quantity at 31 has 8 digits and gives 1234. Licence at 39 has 6 digits read with four
    // decimals and gives 1.2345. Share at 45 has 9 digits: 0001 over 00003, times 100, gives
    // 33.33….
    builder.put(31, "00001234").put(39, "012345").put(45, "000100003");
    // Amounts have two decimals and a sign right after them. D at 63 negates 123.45, while C at
    // 123 leaves 543.21 positive.
    builder.put(54, "000012345").put(63, "D").put(114, "000054321").put(123, "C");
    // One-character codes sit at 158, 159 and 161, with the four-digit origin 0581 at 162. The 9
    // at 160 fills a position that no expectation below checks.
    builder.put(158, "3").put(159, "1").put(160, "9").put(161, "4").put(162, "0581");
    // Only a long record has room for these runs of 8. They fill the gaps between long fields
    // (171–199, 373–399 and 563–1099), so a misplaced long field would read digits instead of its
    // pattern.
    if (length > 170)
        builder.put(171, QByteArray(29, '8')).put(373, QByteArray(27, '8')).put(563, QByteArray(537, '8'));
    return builder.bytes();
}

// Any error or warning fails the test and prints its message. value_or lets the checks still run
// on a default record when parsing gave none.
PhonoRecord parsed(QByteArrayView bytes, int distribution)
{
    const auto result = parsePhonoRecord(bytes, distribution);
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();
    return result.record.value_or(PhonoRecord{});
}

// A record of the length the distribution requires, all spaces except one value. Every other field
// is therefore read from blanks and must parse without warnings.
QByteArray withField(int distribution, int position, QByteArrayView value)
{
    return RecordBuilder(statementfile::recordLength(statementfile::Kind::Phono, distribution))
        .put(position, value)
        .bytes();
}

} // namespace

TEST(PhonoRecord, ReadsEveryFieldAtItsPlace)
{
    struct Case {
        int distribution;
        int length;
    };
    // 592 is the last distribution with 170-character records, while 593 and 650 use 1200, so one
    // loop covers both layouts.
    for (const Case c : {Case{592, 170}, Case{593, 1200}, Case{650, 1200}}) {
        SCOPED_TRACE(c.distribution);
        const PhonoRecord r = parsed(fullRecord(c.length), c.distribution);
        // Only fields that fit in c.length are checked, so the 592 case skips every field from
        // position 200 on.
        recordtest::expectPatterns(r, textFields(), c.length);
        EXPECT_EQ(r.Producteur, u"PRD"_s);
        EXPECT_EQ(r.Marque, u"LAB"_s);
        EXPECT_EQ(r.RefPrefixe, u"ABCDEFGHIJ"_s);
        EXPECT_EQ(r.RefSuffixe, u"KLMNOPQR"_s);
        EXPECT_EQ(r.Qte, 1234);
        EXPECT_DOUBLE_EQ(r.Licence, 1.2345);
        EXPECT_DOUBLE_EQ(r.QP, 100.0 / 3.0);
        EXPECT_DOUBLE_EQ(r.Montant, -123.45);
        EXPECT_DOUBLE_EQ(r.MontantOeuvre, 543.21);
        EXPECT_EQ(r.Perception, 3);
        EXPECT_TRUE(r.Remboursement);
        EXPECT_EQ(r.TypeRepart, 4);
        EXPECT_EQ(r.RepartOrigine, 581);
    }
}

TEST(PhonoRecord, LongRecordDetailsOnlyFrom593)
{
    // One 1200-character record read under 592 must leave every long-only field empty even though
    // the bytes are there. Read under 593, it must return them.
    const QByteArray bytes = fullRecord(1200);
    const PhonoRecord shortRead = parsed(bytes, 592);
    const PhonoRecord longRead = parsed(bytes, 593);
    recordtest::expectLongFieldsOnlyInLongRead(shortRead, longRead, textFields());
}

TEST(PhonoRecord, LicenceIsConvertedThenDividedAgain)
{
    struct Case {
        int distribution;
        const char* digits;
        double expected;
    };
    // The six digits are read as hundredths, converted from francs up to distribution 576, then
    // divided by 100 again. For 600 and 577, 12345 becomes 123.45 and then 1.2345. Blanks give 0,
    // and space-padded digits read as the digits alone.
    const Case cases[] = {
        {600, "012345", 1.2345},
        {577, "012345", 1.2345},
        {576, "012345", 0.1882}, // 123.45 francs are 18.82 euros
        {600, "000000", 0.0},
        {600, "      ", 0.0},
        {600, "  1234", 0.1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.digits) + " in " + std::to_string(c.distribution));
        EXPECT_DOUBLE_EQ(parsed(withField(c.distribution, 39, c.digits), c.distribution).Licence, c.expected);
    }
}

TEST(PhonoRecord, AmountsWithSignDecimalsAndFrancs)
{
    struct Case {
        int distribution;
        const char* digits;
        const char* sign;
        double expected;
    };
    // Nine digits with two decimals. D negates the value, while a blank or R leaves it positive.
    // Up to distribution 576 the value is francs: 1000.00 gives 152.45, and the negative case
    // expects -152.44. The largest value, 999999999, gives 9999999.99.
    const Case cases[] = {
        {600, "000012345", "D", -123.45}, {600, "000012345", " ", 123.45}, {600, "000012345", "R", 123.45},
        {577, "000100000", " ", 1000.0},  {576, "000100000", " ", 152.45}, {576, "000100000", "D", -152.44},
        {600, "         ", "D", 0.0},     {600, "999999999", " ", 9999999.99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.digits) + " " + c.sign + " in " + std::to_string(c.distribution));
        const int length = statementfile::recordLength(statementfile::Kind::Phono, c.distribution);
        // Each case is placed once at the record amount (54 and 63) and once at the work amount
        // (114 and 123). The other amount must stay 0, which shows the two pairs are not mixed up.
        const PhonoRecord amount = parsed(RecordBuilder(length).put(54, c.digits).put(63, c.sign).bytes(),
                                          c.distribution);
        const PhonoRecord ofWork = parsed(RecordBuilder(length).put(114, c.digits).put(123, c.sign).bytes(),
                                          c.distribution);
        EXPECT_DOUBLE_EQ(amount.Montant, c.expected);
        EXPECT_DOUBLE_EQ(amount.MontantOeuvre, 0.0);
        EXPECT_DOUBLE_EQ(ofWork.MontantOeuvre, c.expected);
        EXPECT_DOUBLE_EQ(ofWork.Montant, 0.0);
    }
}

TEST(PhonoRecord, ShareHasFourDigitsOverFive)
{
    struct Case {
        const char* share;
        double expected;
    };
    // After trimming, the first four characters are the numerator and the rest the denominator,
    // and the share is 100 × numerator / denominator. For example, 0050 over 00100 gives 50.
    const Case cases[] = {
        {"000100003", 100.0 / 3.0},
        {"000100000", 100.0}, // denominator 0 counts as 1
        {"005000100", 50.0},
        {"         ", 0.0},
        // Trimmed before it is cut: a leading space moves the split.
        {" 00100003", 10.0 * 100.0 / 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        EXPECT_DOUBLE_EQ(parsed(withField(600, 45, c.share), 600).QP, c.expected);
    }
}

TEST(PhonoRecord, QuantityRefundAndOneDigitCodes)
{
    struct QuantityCase {
        const char* digits;
        int expected;
        bool warns;
    };
    // Leading or trailing spaces are trimmed. An inner space or a minus sign makes the field not a
    // number: it reads 0 with exactly one warning, while blanks read 0 with none.
    for (const QuantityCase c : {QuantityCase{"00000012", 12, false}, QuantityCase{"      12", 12, false},
                                 QuantityCase{"12      ", 12, false}, QuantityCase{"99999999", 99999999, false},
                                 QuantityCase{"        ", 0, false}, QuantityCase{"1 2     ", 0, true},
                                 QuantityCase{"-0000012", 0, true}}) {
        // Called directly because parsed() would fail on the expected warning.
        const auto result = parsePhonoRecord(withField(600, 31, c.digits), 600);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.record->Qte, c.expected) << c.digits;
        EXPECT_EQ(result.warnings.size(), c.warns ? 1 : 0) << c.digits;
    }

    struct RefundCase {
        const char* value;
        bool refund;
    };
    // Only the character 1 at 159 means a refund. 0, 2, a space or a letter all read false, and
    // parsed() also checks that none of them warns.
    for (const RefundCase c : {RefundCase{"1", true}, RefundCase{"0", false}, RefundCase{" ", false},
                               RefundCase{"2", false}, RefundCase{"I", false}}) {
        EXPECT_EQ(parsed(withField(580, 159, c.value), 580).Remboursement, c.refund) << c.value;
    }

    // Collection and distribution types are one digit, 0 when not a digit.
    const auto letters = parsePhonoRecord(RecordBuilder(170).put(158, "A").put(161, "B").bytes(), 580);
    ASSERT_TRUE(letters.ok());
    EXPECT_EQ(letters.record->Perception, 0);
    EXPECT_EQ(letters.record->TypeRepart, 0);
    // Each warning names the position, the field and the offending text, one per line in field
    // order.
    EXPECT_EQ(letters.warnings.join(u'\n').toStdString(),
              "Position 158 (Perception) : « A » n'est pas un nombre.\n"
              "Position 161 (TypeRepart) : « B » n'est pas un nombre.");
}

TEST(PhonoRecord, ReferenceAndProducerAreSplitAfterTrimming)
{
    struct Case {
        const char* reference;
        const char* prefix;
        const char* suffix;
    };
    // The reference is trimmed, then its first 10 characters, trimmed again, are the prefix and
    // the rest the suffix. ABC, seven spaces and XY give ABC and XY. An empty value leaves the
    // record blank there.
    const Case references[] = {
        {"ABC1234567XY", "ABC1234567", "XY"},
        {"      ABC1234567XY", "ABC1234567", "XY"},
        {"ABC", "ABC", ""},
        {"ABC       XY", "ABC", "XY"},
        {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJ", "KLMNOPQR"},
        {"", "", ""},
    };
    for (const Case& c : references) {
        const PhonoRecord r = parsed(withField(600, 89, c.reference), 600);
        EXPECT_EQ(r.RefPrefixe, QString::fromLatin1(c.prefix)) << c.reference;
        EXPECT_EQ(r.RefSuffixe, QString::fromLatin1(c.suffix)) << c.reference;
    }

    // The six producer characters are split the same way, three and three after trimming: 12 456
    // gives 12 and 456.
    const Case producers[] = {
        {"123456", "123", "456"},
        {" 12345", "123", "45"}, // trimmed first: the split moves with the text
        {"12 456", "12", "456"},
        {"AB    ", "AB", ""},
    };
    for (const Case& c : producers) {
        const PhonoRecord r = parsed(withField(580, 13, c.reference), 580);
        EXPECT_EQ(r.Producteur, QString::fromLatin1(c.prefix)) << c.reference;
        EXPECT_EQ(r.Marque, QString::fromLatin1(c.suffix)) << c.reference;
    }
}

TEST(PhonoRecord, TextsAreWindows1252)
{
    // The title gets raw Windows-1252 bytes, and the publisher name goes through cp1252::encode.
    // Both must decode to the Unicode characters of the expected strings.
    const QByteArray bytes = RecordBuilder(170)
                                 .put(64, QByteArray("C\x9C" "UR D\x92" "ACIER \x80 \x85"))
                                 .putText(133, u"\u00C9ditions Z\u00E9lie"_s)
                                 .bytes();
    const PhonoRecord r = parsed(bytes, 580);
    EXPECT_EQ(r.TitreOeuvre, u"C\u0153UR D\u2019ACIER \u20AC \u2026"_s);
    EXPECT_EQ(r.NomADOrigine, u"\u00C9ditions Z\u00E9lie"_s);
}

TEST(PhonoRecord, TooShortRecordIsAnError)
{
    struct Case {
        int distribution;
        int length;
        const char* error;
    };
    // The length needed is 170 up to 592 and 1200 from 593. The message quotes both the length
    // found and the length needed.
    const Case cases[] = {
        {592, 169, "Enregistrement trop court : 169 caractères au lieu de 170."},
        {593, 170, "Enregistrement trop court : 170 caractères au lieu de 1200."},
        {700, 1199, "Enregistrement trop court : 1199 caractères au lieu de 1200."},
    };
    for (const Case& c : cases) {
        const auto result = parsePhonoRecord(QByteArray(c.length, ' '), c.distribution);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error.toStdString(), c.error);
    }
    // Below 593 a phono record is two characters shorter than a general-rights one.
    EXPECT_TRUE(parsePhonoRecord(QByteArray(170, ' '), 592).ok());
}
