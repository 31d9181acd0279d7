#include "distributions/GeneralRightsRecord.h"
#include "distributions/PhonoRecord.h"
#include "distributions/StatementFile.h"
#include "distributions/StatementGenerator.h"

#include <QBuffer>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;
using namespace statementfile;

namespace {

using Writer = std::function<bool(QIODevice&, const GeneratorOptions&)>;

struct KindCase {
    const char* name;
    Kind kind;
    Writer write;
};

const KindCase kKinds[] = {
    {"general rights", Kind::GeneralRights, writeGeneralRightsFile},
    {"phono", Kind::Phono, writePhonoFile},
};

QByteArray generate(const KindCase& kind, const GeneratorOptions& options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(kind.write(buffer, options)) << kind.name;
    return bytes;
}

GeneratorOptions options(int distribution, qint64 records, quint64 seed = 7)
{
    GeneratorOptions o;
    o.distributionNumber = distribution;
    o.records = records;
    o.seed = seed;
    o.worksCount = 200;
    return o;
}

bool hasNonAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() > 0x7F)
            return true;
    }
    return false;
}

// Accepts everything and keeps nothing but the count, as a file of any size
// must be writable without the generator holding it.
class CountingDevice : public QIODevice {
public:
    qint64 written = 0;
    qint64 largestWrite = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override
    {
        written += length;
        largestWrite = std::max(largestWrite, length);
        return length;
    }
};

// A device that refuses every write, like a full disk.
class FullDevice : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

TEST(StatementGenerator, SameSeedGivesTheSameBytesAndAnotherSeedOthers)
{
    for (const KindCase& kind : kKinds) {
        for (int distribution : {560, 600}) {
            const QByteArray first = generate(kind, options(distribution, 300, 42));
            const QByteArray again = generate(kind, options(distribution, 300, 42));
            const QByteArray other = generate(kind, options(distribution, 300, 43));
            EXPECT_EQ(first, again) << kind.name << " " << distribution;
            EXPECT_NE(first, other) << kind.name << " " << distribution;
            EXPECT_EQ(first.size(), other.size()) << kind.name << " " << distribution;
        }
    }
}

TEST(StatementGenerator, AFileIsTheBeginningOfALongerOneOfTheSameSeed)
{
    // The pool of works does not depend on the number of records, so a small
    // file and a large one of the same seed tell the same story.
    for (const KindCase& kind : kKinds) {
        const QByteArray small = generate(kind, options(600, 50));
        const QByteArray large = generate(kind, options(600, 500));
        EXPECT_TRUE(large.startsWith(small)) << kind.name;
    }
}

TEST(StatementGenerator, GeneralRightsRecordsParseBackAtTheirLength)
{
    for (int distribution : {576, 592, 593}) {
        const GeneratorOptions o = options(distribution, 3000);
        const QByteArray bytes = generate(kKinds[0], o);
        const QStringList codes = generatedWorkCodes(o);
        const QSet<QString> pool(codes.cbegin(), codes.cend());
        const int length = recordLength(Kind::GeneralRights, distribution);
        const bool isLong = length == kLongLength;

        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        RecordReader reader(buffer, length);
        qint64 count = 0;
        int debits = 0, onFilm = 0, accented = 0, fromAbroad = 0, withParties = 0, withHeadingName = 0,
            withFilmDetails = 0;
        QSet<QString> headings;
        // Records that the import sums into one line: same work, origin,
        // heading, type, holder, order indicator and film.
        QSet<QString> keys;
        qint64 summed = 0;
        while (reader.next()) {
            ++count;
            const auto parsed = parseGeneralRightsRecord(reader.record(), distribution);
            ASSERT_TRUE(parsed.ok()) << distribution << " record " << count << ": " << parsed.error.toStdString();
            EXPECT_TRUE(parsed.warnings.isEmpty())
                << distribution << " record " << count << ": " << parsed.warnings.join(u"; "_s).toStdString();
            const GeneralRightsRecord& r = *parsed.record;
            EXPECT_TRUE(pool.contains(r.COCV)) << r.COCV.toStdString();
            EXPECT_EQ(r.CodeFilm.size(), 10);
            EXPECT_GE(r.RepartOrigine, distribution - 6);
            EXPECT_LE(r.RepartOrigine, distribution);
            EXPECT_GT(r.QPDep, 0.0);
            EXPECT_LE(r.QPDep, 100.0);
            debits += (r.MontantDEP < 0) + (r.MontantDRM < 0);
            onFilm += r.hasFilm() && !r.TitreFilm.isEmpty();
            accented += hasNonAscii(r.TitreOeuvre);
            fromAbroad += r.ADOrigine != u"000000000"_s && !r.NomAdOrigine.isEmpty();
            withParties += !r.work.ISWC.isEmpty() && !r.work.parties[2].nom.isEmpty();
            withHeadingName += !r.heading.RubNom.isEmpty();
            withFilmDetails += r.hasFilm() && !r.film.ISAN.isEmpty();
            headings.insert(r.Rubrique);
            const QString key = QStringList{r.COCV, QString::number(r.RepartOrigine), r.Rubrique,
                                            QString::number(r.TypeRepart), r.CodeAD, r.IndicatifOrdre, r.CodeFilm}
                                    .join(u'|');
            summed += keys.contains(key);
            keys.insert(key);
        }
        EXPECT_EQ(count, 3000) << distribution;
        EXPECT_FALSE(reader.truncated());
        EXPECT_GT(summed, 0) << distribution;
        EXPECT_GT(debits, 0) << distribution;
        EXPECT_GT(onFilm, 0) << distribution;
        EXPECT_GT(accented, 0) << distribution;
        EXPECT_GT(fromAbroad, 0) << distribution;
        for (const QString& code : {u"0600"_s, u"0891"_s, u"0544"_s, u"0838"_s})
            EXPECT_TRUE(headings.contains(code)) << code.toStdString();
        EXPECT_EQ(withParties, isLong ? count : 0) << distribution;
        EXPECT_EQ(withHeadingName, isLong ? count : 0) << distribution;
        EXPECT_EQ(withFilmDetails, isLong ? onFilm : 0) << distribution;
    }
}

TEST(StatementGenerator, PhonoRecordsParseBackAtTheirLength)
{
    for (int distribution : {576, 592, 593}) {
        const GeneratorOptions o = options(distribution, 3000);
        const QByteArray bytes = generate(kKinds[1], o);
        const int length = recordLength(Kind::Phono, distribution);
        const bool isLong = length == kLongLength;

        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        RecordReader reader(buffer, length);
        qint64 count = 0;
        int refunds = 0, debits = 0, withReference = 0, withSuffix = 0, withDiscDetails = 0, withParties = 0,
            withHeadingName = 0;
        QSet<QString> headings;
        while (reader.next()) {
            ++count;
            const auto parsed = parsePhonoRecord(reader.record(), distribution);
            ASSERT_TRUE(parsed.ok()) << distribution << " record " << count << ": " << parsed.error.toStdString();
            EXPECT_TRUE(parsed.warnings.isEmpty())
                << distribution << " record " << count << ": " << parsed.warnings.join(u"; "_s).toStdString();
            const PhonoRecord& r = *parsed.record;
            EXPECT_EQ(r.Cocv.size(), 10);
            EXPECT_GT(r.Qte, 0);
            EXPECT_GT(r.Licence, 0.0);
            EXPECT_GT(r.QP, 0.0);
            EXPECT_LE(r.QP, 100.0);
            // The amount paid is a share of the amount of the work, of the same sign.
            EXPECT_LE(std::abs(r.Montant), std::abs(r.MontantOeuvre) + 0.01);
            // In francs, a one-centime debit converts to 0.
            if (r.Montant != 0.0) {
                EXPECT_EQ(r.Montant < 0, r.MontantOeuvre < 0);
            }
            if (r.Remboursement) {
                ++refunds;
                EXPECT_LE(r.Montant, 0.0);
            }
            debits += r.Montant < 0;
            if (!r.RefPrefixe.isEmpty()) {
                ++withReference;
                EXPECT_EQ(r.RefPrefixe.size(), 10);
                withSuffix += !r.RefSuffixe.isEmpty();
                withDiscDetails += !r.disc.isrc.isEmpty() && !r.disc.Nom.isEmpty();
            } else {
                EXPECT_TRUE(r.Rubrique.startsWith(u"89"_s)) << r.Rubrique.toStdString();
            }
            withParties += !r.work.ISWC.isEmpty();
            withHeadingName += !r.heading.RubNom.isEmpty();
            headings.insert(r.Rubrique);
        }
        EXPECT_EQ(count, 3000) << distribution;
        EXPECT_FALSE(reader.truncated());
        EXPECT_GT(refunds, 0) << distribution;
        EXPECT_GT(debits, refunds) << distribution;
        EXPECT_GT(withReference, count / 2) << distribution;
        EXPECT_GT(withSuffix, 0) << distribution;
        EXPECT_LT(withSuffix, withReference) << distribution;
        for (const QString& code : {u"891"_s, u"544"_s, u"101"_s})
            EXPECT_TRUE(headings.contains(code)) << code.toStdString();
        EXPECT_EQ(withDiscDetails, isLong ? withReference : 0) << distribution;
        EXPECT_EQ(withParties, isLong ? count : 0) << distribution;
        EXPECT_EQ(withHeadingName, isLong ? count : 0) << distribution;
    }
}

TEST(StatementGenerator, WorkCodesIncludeSomeSharingTheirFirstEightCharacters)
{
    const QStringList codes = generatedWorkCodes(options(600, 0));
    ASSERT_EQ(codes.size(), 200);
    EXPECT_EQ(QSet<QString>(codes.cbegin(), codes.cend()).size(), 200);
    QSet<QString> prefixes;
    for (const QString& code : codes) {
        EXPECT_EQ(code.size(), 10);
        prefixes.insert(code.left(8));
    }
    EXPECT_LT(prefixes.size(), codes.size());
}

TEST(StatementGenerator, EveryLineBreakIsReadBackRecordByRecord)
{
    struct Break {
        GeneratorOptions::LineBreak lineBreak;
        int width;
    };
    const Break breaks[] = {
        {GeneratorOptions::CRLF, 2}, {GeneratorOptions::LF, 1}, {GeneratorOptions::CR, 1}, {GeneratorOptions::None, 0}};
    for (const KindCase& kind : kKinds) {
        for (int distribution : {592, 593}) {
            for (const Break& b : breaks) {
                GeneratorOptions o = options(distribution, 777);
                o.lineBreak = b.lineBreak;
                const QByteArray bytes = generate(kind, o);
                const int length = recordLength(kind.kind, distribution);
                EXPECT_EQ(bytes.size(), 777 * qint64(length + b.width));

                QBuffer buffer;
                buffer.setData(bytes);
                buffer.open(QIODevice::ReadOnly);
                // A small block makes records straddle the refills.
                RecordReader reader(buffer, length, 4096);
                qint64 count = 0;
                while (reader.next()) {
                    ++count;
                    ASSERT_TRUE(reader.record().size() == length);
                    const bool parsed = kind.kind == Kind::GeneralRights
                                            ? parseGeneralRightsRecord(reader.record(), distribution).warnings.isEmpty()
                                            : parsePhonoRecord(reader.record(), distribution).warnings.isEmpty();
                    ASSERT_TRUE(parsed) << kind.name << " " << distribution << " break " << b.lineBreak
                                        << " record " << count;
                }
                EXPECT_EQ(count, 777) << kind.name << " " << distribution << " break " << b.lineBreak;
                EXPECT_FALSE(reader.truncated());
                EXPECT_FALSE(reader.failed());
            }
        }
    }
}

TEST(StatementGenerator, ALargeFileIsWrittenInBlocks)
{
    for (const KindCase& kind : kKinds) {
        CountingDevice sink;
        sink.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        ASSERT_TRUE(kind.write(sink, options(600, 100000)));
        EXPECT_EQ(sink.written, 100000LL * (kLongLength + 2)) << kind.name;
        EXPECT_LT(sink.largestWrite, 256 * 1024) << kind.name;
    }
}

TEST(StatementGenerator, AFailedWriteIsReported)
{
    for (const KindCase& kind : kKinds) {
        FullDevice device;
        device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        EXPECT_FALSE(kind.write(device, options(600, 200))) << kind.name;
    }
}
