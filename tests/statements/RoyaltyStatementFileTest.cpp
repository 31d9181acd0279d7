// The royalty statement file of a partner publisher and the names of the
// files written with a statement.
#include "statements/RoyaltyStatementFile.h"
#include "statements/StatementFileNames.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The 27 field widths, in the order of the record.
constexpr int kWidths[] = {4, 6, 1, 6, 50, 7, 40, 40, 4, 2, 15, 8, 4, 6, 4, 15, 1, 7, 1, 15, 1, 6, 6, 6, 2, 2, 240};

// Cuts a record into the 27 fields by walking kWidths and moving the offset on by each width. The
// widths add up to 499, the length of one record. A shorter record gives short or empty trailing
// fields rather than an error, because QString::mid stops at the end.
QStringList fields(const QString& line)
{
    QStringList result;
    qsizetype at = 0;
    for (int width : kWidths) {
        result.append(line.mid(at, width));
        at += width;
    }
    return result;
}

// A refund: the quantity, amount and due are negative, so each of their sign fields must read "-"
// while the digits stay unsigned.
RoyaltyLine refund()
{
    RoyaltyLine l;
    l.title = u"LA CHANSON DES ÉTÉS"_s;
    l.partnerNumber = u"4521"_s;
    l.type = u"PHONO"_s;
    l.authors = u"DUPONT/MARTIN"_s;
    l.repartorigine = u"669"_s;
    l.qprecue = 33.33;
    l.quantity = -5;
    l.amount = -12.34;
    l.due = -6.17;
    l.share = 50;
    return l;
}

} // namespace

TEST(RoyaltyStatementFile, ARefundLineFieldByField)
{
    // The id 37 appears twice, as "0037" in field 1 and as "000037" in field 4. Amounts are
    // written in hundredths without a sign, with the sign in the next field: -12.34 gives
    // "000000000001234" and "-". The share is written in thousandths, so 50 gives "050000". The
    // type is cut to "PHON" and followed by its income code "01". The authors fill both field 8
    // and the last field.
    const QString record = royaltystatement::line(37, refund());
    ASSERT_EQ(record.size(), 499);
    const QStringList f = fields(record);
    const QStringList expected = {
        u"0037"_s, u"000000"_s, u"1"_s, u"000037"_s, u"LA CHANSON DES ÉTÉS"_s.leftJustified(50), u"0004521"_s,
        u"PHONO"_s.leftJustified(40), u"DUPONT/MARTIN"_s.leftJustified(40), u"PHON"_s, u"01"_s, QString(15, u' '),
        u"00000000"_s, u"0669"_s, u"003333"_s, u"0000"_s,
        u"000000000001234"_s, u"-"_s, u"0000005"_s, u"-"_s, u"000000000000617"_s, u"-"_s, u"050000"_s,
        u"000000"_s, u"000000"_s, u"  "_s, u"00"_s, u"DUPONT/MARTIN"_s.leftJustified(240),
    };
    // Reports a mismatch by its field number counted from 1, not by its index.
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(f.at(i), expected.at(i)) << "field " << i + 1;
}

TEST(RoyaltyStatementFile, PaddingCutsTextsButNeverNumbers)
{
    RoyaltyLine l = refund();
    // A 60-character title is cut to the 50 of its field. An empty partner number is written as
    // 9999999.
    l.title = QString(60, u'T');
    l.partnerNumber.clear(); // the partner has no number for the work
    l.quantity = 3;
    // The sign of a zero amount is "+". A due of 2.5 gives "...250". A share of 12.3456 rounds to
    // "012346" in thousandths.
    l.amount = 0;
    l.due = 2.5;
    l.share = 12.3456;
    QStringList f = fields(royaltystatement::line(7, l));
    EXPECT_EQ(f.at(4), QString(50, u'T'));
    EXPECT_EQ(f.at(5), u"9999999"_s);
    EXPECT_EQ(f.at(15) + f.at(16), u"000000000000000+"_s);
    EXPECT_EQ(f.at(17) + f.at(18), u"0000003+"_s);
    EXPECT_EQ(f.at(19) + f.at(20), u"000000000000250+"_s);
    EXPECT_EQ(f.at(21), u"012346"_s);

    // An id of five digits is written whole: the line grows by one character.
    EXPECT_EQ(royaltystatement::line(12345, l).size(), 500);
    // The 4-wide id field holds all five digits, "12345". Every later field moves one character
    // right, so "000000", "1" and "012345" follow at once.
    EXPECT_TRUE(royaltystatement::line(12345, l).startsWith(u"123450000001012345"_s));
}

TEST(RoyaltyStatementFile, IncomeCodesOfTheTypes)
{
    // A type with the ET prefix gets the same code as its plain type. ETR, A1 and Vente all give
    // 08.
    const std::pair<const char*, const char*> cases[] = {
        {"DEP", "04"},   {"ETDEP", "04"}, {"DRM", "11"}, {"ETDRM", "11"}, {"PHONO", "01"}, {"ETPHO", "01"},
        {"DIV", "05"},   {"LIC", "05"},   {"ETDIV", "05"}, {"ETLIC", "05"}, {"PAP", "06"},   {"ETPAP", "06"},
        {"ALB", "07"},   {"ETALB", "07"}, {"ETR", "08"}, {"A1", "08"},    {"Vente", "08"},
    };
    for (const auto& [type, code] : cases)
        EXPECT_EQ(royaltystatement::incomeCode(QString::fromUtf8(type)), QString::fromUtf8(code)) << type;
}

TEST(RoyaltyStatementFile, TheFileIsWindows1252WithCrLf)
{
    RoyaltyLine withBreak = refund();
    withBreak.title = u"DEUX\nLIGNES"_s;
    // Each record ends with CR LF, so two records take 2 × (499 + 2) = 1002 bytes. The second CR
    // LF sits at 2 × 499 + 2.
    const QByteArray bytes = royaltystatement::file(37, {refund(), withBreak});
    ASSERT_EQ(bytes.size(), 2 * (499 + 2));
    EXPECT_EQ(bytes.mid(499, 2), QByteArray("\r\n"));
    EXPECT_EQ(bytes.mid(2 * 499 + 2, 2), QByteArray("\r\n"));
    // The title starts at offset 17 (4 + 6 + 1 + 6). Each accented letter takes a single byte in
    // Windows-1252, so the 19 characters take 19 bytes.
    EXPECT_EQ(bytes.mid(17, 19), QByteArray("LA CHANSON DES \xC9T\xC9S"));
    // The line break in the title becomes a space, which keeps the record on one line. The second
    // record starts at 501.
    EXPECT_EQ(bytes.mid(501 + 17, 11), QByteArray("DEUX LIGNES"));
}

TEST(StatementFileNames, ForbiddenCharactersBecomeUnderscoresAndSpacesStay)
{
    StatementFileNames names;
    names.folder = u"/exports"_s;
    names.companyName = u"Editions A/B"_s;
    names.holderName = u"DUPONT Jean/Paul: qui? *\\\"<>|"_s;
    names.code = u"NS000001"_s;
    names.firstNumber = 669;
    names.lastNumber = 672;
    const QString base = u"/exports/Editions A_B_DUPONT Jean_Paul_ qui_ _______NS000001_669_672"_s;
    // Going through fromNativeSeparators lets the same expected string match on Windows, where the
    // names come back with backslashes.
    EXPECT_EQ(QDir::fromNativeSeparators(names.base()), base);
    EXPECT_EQ(QDir::fromNativeSeparators(names.royalty()), base + u".txt"_s);
    EXPECT_EQ(QDir::fromNativeSeparators(names.spreadsheet()), base + u"_xls.xlsx"_s);
    EXPECT_EQ(QDir::fromNativeSeparators(names.text()), base + u"_csv.txt"_s);
    EXPECT_EQ(QDir::fromNativeSeparators(names.pdf()), base + u".pdf"_s);
}
