/*
 * Checks parseGeneralRightsRecord against fixed-width byte records built with RecordBuilder. A
 * table of text fields drives both the building of a fully patterned record and the check that
 * each field comes back at its place. Each entry gives a start position, a width, a getter and a
 * flag for fields that exist only in the 1200-character layout. Numeric fields are tested on their
 * own: amounts with implied decimals and a sign column, francs converted for older distributions,
 * shares cut into numerator and denominator, and the warnings a non-numeric field raises. The
 * distribution number chooses the record length: 172 up to 592 and 1200 from 593. A shorter record
 * is an error.
 */
#include "RecordBuilder.h"
#include "distributions/GeneralRightsRecord.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using recordtest::RecordBuilder;
using TextField = recordtest::TextField<GeneralRightsRecord>;

// The flag marks fields read only in the long record. All of them start at position 200 or later,
// beyond the 172 characters of the short layout. Positions start at 1, since the first field
// starts there with width 25 and the next at 26.
const std::vector<TextField>& textFields()
{
    // Positions 42 to 46 and 101 to 134 are left out because they hold numeric fields, which
    // fullRecord fills with digits instead of patterns.
    static const std::vector<TextField> fields = {
        {1, 25, [](const auto& r) { return r.TitreOeuvre; }, false},
        {26, 2, [](const auto& r) { return r.IndicatifOrdre; }, false},
        {28, 10, [](const auto& r) { return r.COCV; }, false},
        {38, 4, [](const auto& r) { return r.Rubrique; }, false},
        {47, 10, [](const auto& r) { return r.CodeFilm; }, false},
        {57, 25, [](const auto& r) { return r.TitreFilm; }, false},
        {82, 9, [](const auto& r) { return r.CodeCompo; }, false},
        {91, 9, [](const auto& r) { return r.CodeAD; }, false},
        {137, 9, [](const auto& r) { return r.ADOrigine; }, false},
        {146, 25, [](const auto& r) { return r.NomAdOrigine; }, false},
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
        {600, 16, [](const auto& r) { return r.film.ISAN; }, true},
        {616, 3, [](const auto& r) { return r.film.Genre; }, true},
        {619, 1, [](const auto& r) { return r.film.Categorie; }, true},
        {620, 40, [](const auto& r) { return r.film.NomProd; }, true},
        {660, 4, [](const auto& r) { return r.film.AnneeProd; }, true},
        {664, 40, [](const auto& r) { return r.film.NomReal; }, true},
        {704, 40, [](const auto& r) { return r.film.Interprete; }, true},
        {744, 3, [](const auto& r) { return r.film.PaysOrigine; }, true},
        {747, 60, [](const auto& r) { return r.film.TitreOriginal; }, true},
        {807, 60, [](const auto& r) { return r.film.TitreLocal; }, true},
        {867, 60, [](const auto& r) { return r.film.TitreOriginalEpis; }, true},
        {927, 60, [](const auto& r) { return r.film.TitreLocalEpis; }, true},
        {987, 15, [](const auto& r) { return r.film.NumProdEpis; }, true},
        {1002, 15, [](const auto& r) { return r.film.NumSocEpis; }, true},
        {1017, 6, [](const auto& r) { return r.film.DureeTotale; }, true},
        {1023, 6, [](const auto& r) { return r.film.DureeMusique; }, true},
        {1029, 6, [](const auto& r) { return r.film.DureeMusiqueProt; }, true},
        {1035, 6, [](const auto& r) { return r.film.DureeOeuvre; }, true},
        {1041, 3, [](const auto& r) { return r.film.Version; }, true},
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

// Every field of the layout filled to its full width; the numeric fields
// with values whose reading is checked below.
QByteArray fullRecord(int length)
{
    RecordBuilder builder(length);
    recordtest::putPatterns(builder, textFields());
    // "0581" reads as RepartOrigine 581 and "7" as TypeRepart 7.
    builder.put(42, "0581").put(46, "7");
    // The share "05000100" splits as 050 over 00100 and gives 50. The DEP amount 00012345 with
    // sign C gives 123.45. The DRM group below gives 25 and, with sign D, -543.21.
    builder.put(101, "05000100").put(109, "00012345").put(117, "C");
    builder.put(118, "02500100").put(126, "00054321").put(134, "D");
    return builder.bytes();
}

GeneralRightsRecord parsed(QByteArrayView bytes, int distribution)
{
    // EXPECT rather than ASSERT, so a failed parse still returns a default record and the calling
    // test goes on to report field mismatches.
    const auto result = parseGeneralRightsRecord(bytes, distribution);
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();
    return result.record.value_or(GeneralRightsRecord{});
}

} // namespace

TEST(GeneralRightsRecord, ReadsEveryFieldAtItsPlace)
{
    struct Case {
        int distribution;
        int length;
    };
    // 592 is read with the short layout, 593 and 600 with the long one, and the length given
    // matches each.
    for (const Case c : {Case{592, 172}, Case{593, 1200}, Case{600, 1200}}) {
        SCOPED_TRACE(c.distribution);
        const GeneralRightsRecord r = parsed(fullRecord(c.length), c.distribution);
        recordtest::expectPatterns(r, textFields(), c.length);
        EXPECT_EQ(r.RepartOrigine, 581);
        EXPECT_EQ(r.TypeRepart, 7);
        EXPECT_DOUBLE_EQ(r.QPDep, 50.0);
        EXPECT_DOUBLE_EQ(r.MontantDEP, 123.45);
        EXPECT_DOUBLE_EQ(r.QPDrm, 25.0);
        EXPECT_DOUBLE_EQ(r.MontantDRM, -543.21);
        // Both flags are true because both amounts have nonzero digits.
        EXPECT_TRUE(r.MontantDEPDigitsAboveZero);
        EXPECT_TRUE(r.MontantDRMDigitsAboveZero);
    }
}

TEST(GeneralRightsRecord, LongRecordDetailsOnlyFrom593)
{
    // The same 1200 bytes under 592 are read as a 172-character record: no
    // ISWC, parties, film or heading details.
    const QByteArray bytes = fullRecord(1200);
    const GeneralRightsRecord shortRead = parsed(bytes, 592);
    const GeneralRightsRecord longRead = parsed(bytes, 593);
    recordtest::expectLongFieldsOnlyInLongRead(shortRead, longRead, textFields());
    // Fields of the short layout read the same under both distributions.
    EXPECT_EQ(shortRead.COCV, longRead.COCV);
}

// Each digit and sign pair goes once into the DEP columns and once into the DRM columns, in
// separate records, so each read must leave the other amount at 0.
TEST(GeneralRightsRecord, AmountsWithSignDecimalsAndFrancs)
{
    struct Case {
        int distribution;
        const char* digits;
        const char* sign;
        double expected;
        bool digitsAboveZero;
    };
    // Worked conversion: in 576, "00100000" is 1000.00 francs and reads as 152.45, while the debit
    // reads -152.44. The half cent is added after the sign, which pushes both results upward. From
    // 577 the digits are euros with two implied decimals, so "00012345" is 123.45.
    const Case cases[] = {
        {600, "00012345", "D", -123.45, true},
        {600, "00012345", " ", 123.45, true},
        {600, "00012345", "C", 123.45, true},
        {600, "00012345", "d", 123.45, true},  // only a capital D is a debit
        {600, "   12345", " ", 123.45, true},  // spaces around the digits
        {600, "12345   ", " ", 123.45, true},
        {600, "00000000", "D", 0.0, false},
        {600, "        ", "D", 0.0, false},    // blank: not a number
        {577, "00100000", " ", 1000.0, true},  // 577 is already in euros
        {576, "00100000", " ", 152.45, true},  // 1000.00 francs
        {576, "00100000", "D", -152.44, true}, // the sign applies before the conversion
        {500, "00000100", " ", 0.16, true},    // 1 franc: 0.152 and the formula's half cent
        // A one-centime debit in francs converts to 0, yet its digits count.
        {576, "00000001", "D", 0.0, true},
        {600, "99999999", " ", 999999.99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.digits) + " " + c.sign + " in " + std::to_string(c.distribution));
        // The length comes from statementfile for the distribution, so every case below 593 uses
        // the 172-character record.
        const int length = statementfile::recordLength(statementfile::Kind::GeneralRights, c.distribution);
        const QByteArray dep = RecordBuilder(length).put(109, c.digits).put(117, c.sign).bytes();
        const QByteArray drm = RecordBuilder(length).put(126, c.digits).put(134, c.sign).bytes();
        const GeneralRightsRecord depRead = parsed(dep, c.distribution);
        const GeneralRightsRecord drmRead = parsed(drm, c.distribution);
        EXPECT_DOUBLE_EQ(depRead.MontantDEP, c.expected);
        EXPECT_DOUBLE_EQ(drmRead.MontantDRM, c.expected);
        // The flag follows the digits, not the converted amount. The one-centime franc debit reads
        // 0 but keeps the flag true, while all zeros or blanks leave it false.
        EXPECT_EQ(depRead.MontantDEPDigitsAboveZero, c.digitsAboveZero);
        EXPECT_EQ(drmRead.MontantDRMDigitsAboveZero, c.digitsAboveZero);
        EXPECT_DOUBLE_EQ(depRead.MontantDRM, 0.0);
        EXPECT_DOUBLE_EQ(drmRead.MontantDEP, 0.0);
    }
}

// A non-numeric value in a numeric field still parses: it adds one warning that names the position
// and the field and quotes the value, and the field counts as zero. A leading minus and a space
// inside the digits are both refused, since the sign has its own column.
TEST(GeneralRightsRecord, NonNumericFieldsCountZeroAndAreNamed)
{
    struct Case {
        int position;
        const char* value;
        const char* warning;
    };
    const Case cases[] = {
        {109, "0001234A", "Position 109 (MontantDEP) : « 0001234A » n'est pas un nombre."},
        {126, "-0001234", "Position 126 (MontantDRM) : « -0001234 » n'est pas un nombre."},
        {109, "000 1234", "Position 109 (MontantDEP) : « 000 1234 » n'est pas un nombre."},
        {42, "05A1", "Position 42 (RepartOrigine) : « 05A1 » n'est pas un nombre."},
        {46, "X", "Position 46 (TypeRepart) : « X » n'est pas un nombre."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Distribution 580 uses the 172-character record, so each case is written on a record of
        // exactly that length.
        const QByteArray bytes = RecordBuilder(172).put(c.position, c.value).bytes();
        const auto result = parseGeneralRightsRecord(bytes, 580);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.warnings.join(u'\n').toStdString(), c.warning);
        EXPECT_DOUBLE_EQ(result.record->MontantDEP, 0.0);
        EXPECT_DOUBLE_EQ(result.record->MontantDRM, 0.0);
        EXPECT_FALSE(result.record->MontantDEPDigitsAboveZero);
        EXPECT_EQ(result.record->RepartOrigine, 0);
        EXPECT_EQ(result.record->TypeRepart, 0);
    }
    // Blank numeric fields are simply empty: nothing to report.
    const auto blank = parseGeneralRightsRecord(RecordBuilder(172).bytes(), 580);
    EXPECT_TRUE(blank.warnings.isEmpty());
}

// A share is the numerator over the denominator, times 100. The trimmed field's first three
// characters are the numerator and the rest is the denominator. Worked: "00100003" gives 001 over
// 00003, so 100 / 3. " 0100003" trims to 0100003, so 010 over 0003 gives 1000 / 3.
TEST(GeneralRightsRecord, SharesAreNumeratorOverDenominator)
{
    struct Case {
        const char* share;
        double expected;
        int warnings;
    };
    const Case cases[] = {
        {"00100003", 100.0 / 3.0, 0},
        {"00100000", 100.0, 0},          // denominator 0 counts as 1
        {"05000100", 50.0, 0},
        {"10000100", 100.0, 0},
        {"        ", 0.0, 0},            // numerator not a number: 0
        {"ABC00003", 0.0, 1},
        {"001XXXXX", 100.0, 1},          // denominator not a number: 1
        {"001", 100.0, 0},               // blank denominator counts as 1
        // The field is trimmed before it is cut: one leading space moves the
        // split one character to the right.
        {" 0100003", 10.0 * 100.0 / 3.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        const QByteArray bytes = RecordBuilder(172).put(101, c.share).put(118, c.share).bytes();
        const auto result = parseGeneralRightsRecord(bytes, 580);
        ASSERT_TRUE(result.ok());
        EXPECT_DOUBLE_EQ(result.record->QPDep, c.expected);
        EXPECT_DOUBLE_EQ(result.record->QPDrm, c.expected);
        // Both shares hold the same value, so each bad part warns once per share, hence twice the
        // count. The DEP share is reported first.
        EXPECT_EQ(result.warnings.size(), 2 * c.warnings);
        if (c.warnings) {
            EXPECT_TRUE(result.warnings.first().startsWith(u"Position 101 (QPDep)"_s));
        }
    }
}

// The required length depends only on the distribution. A 172-character record under 593 is
// therefore too short, and an empty record is reported the same way.
TEST(GeneralRightsRecord, TooShortRecordIsAnError)
{
    struct Case {
        int distribution;
        int length;
        const char* error;
    };
    const Case cases[] = {
        {592, 171, "Enregistrement trop court : 171 caractères au lieu de 172."},
        {593, 1199, "Enregistrement trop court : 1199 caractères au lieu de 1200."},
        {593, 172, "Enregistrement trop court : 172 caractères au lieu de 1200."},
        {580, 0, "Enregistrement trop court : 0 caractères au lieu de 172."},
    };
    for (const Case& c : cases) {
        const auto result = parseGeneralRightsRecord(QByteArray(c.length, '0'), c.distribution);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error.toStdString(), c.error);
    }
}

// Text bytes are decoded as Windows-1252 and only spaces are trimmed: the tab and the non-breaking
// space around FILM stay. putText writes a QString, so reading it back must give the same name.
TEST(GeneralRightsRecord, TextsAreWindows1252TrimmedOfSpacesOnly)
{
    const QByteArray bytes = RecordBuilder(172)
                                 .put(1, QByteArray("  L\x92\x8C" "UVRE \xC0 5 \x80 \x96 \xC9T\xC9  "))
                                 .put(57, QByteArray("\tFILM\xA0"))
                                 .putText(146, u"Fran\u00E7oise C\u0153ur"_s)
                                 .bytes();
    const GeneralRightsRecord r = parsed(bytes, 580);
    EXPECT_EQ(r.TitreOeuvre, u"L\u2019\u0152UVRE \u00C0 5 \u20AC \u2013 \u00C9T\u00C9"_s);
    EXPECT_EQ(r.TitreFilm, u"\tFILM\u00A0"_s);
    EXPECT_EQ(r.NomAdOrigine, u"Fran\u00E7oise C\u0153ur"_s);
    // COCV was never written, so its blank field reads as an empty string.
    EXPECT_TRUE(r.COCV.isEmpty());
}

// hasFilm is false for a CodeFilm of ten zeros. A code with a nonzero digit or a letter counts as
// a film.
TEST(GeneralRightsRecord, TenZerosMeanNoFilm)
{
    struct Case {
        const char* code;
        bool film;
    };
    for (const Case c : {Case{"0000000000", false}, Case{"0000012345", true}, Case{"F000000001", true}}) {
        const GeneralRightsRecord r = parsed(RecordBuilder(172).put(47, c.code).bytes(), 580);
        EXPECT_EQ(r.hasFilm(), c.film) << c.code;
    }
}
