#include "sacem/Hrf2Writer.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

hrf2::Party party(const QString& category, const QString& name, const QString& cae, double share = 50)
{
    hrf2::Party p;
    p.category = category;
    p.name = name;
    p.cae = cae;
    p.performanceOwned = p.performanceCollected = p.mechanicalOwned = p.mechanicalCollected = share;
    return p;
}

hrf2::Work work(const QString& title)
{
    hrf2::Work w;
    w.id = 7;
    w.title = title;
    w.parties = {party(u"CA"_s, u"DURAND"_s, u"123"_s), party(u"E"_s, u"EDITIONS"_s, u"456"_s)};
    return w;
}

QList<QByteArray> records(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    EXPECT_TRUE(lines.last().isEmpty()) << "the last record ends with CR LF";
    lines.removeLast();
    return lines;
}

TEST(Hrf2Writer, EveryRecordKeepsItsWidthWhateverTheTextHolds)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    hrf2::Writer writer(buffer);
    writer.writeHeader({u"Éditions\tdu Lirado 😀"_s, u"77"_s}, QDate(2026, 3, 9));
    hrf2::Work w = work(u"Le\r\nport 😀 e\u0301te\u0301 Őrs œuvre"_s + QString(60, u'x'));
    w.subtitle = u"  sous\u0001titre  "_s;
    w.parties.first().lettering = u"\u0150"_s;
    ASSERT_FALSE(writer.writeWork(w));
    writer.writeTrailer();

    const QList<QByteArray> lines = records(buffer.data());
    ASSERT_EQ(lines.size(), 7) << buffer.data().toStdString();
    for (const QByteArray& line : lines) {
        EXPECT_EQ(line.size(), 121) << line.constData();
        EXPECT_TRUE(line.endsWith('\r'));
        EXPECT_FALSE(line.contains('?'));
    }
    EXPECT_EQ(lines.at(0).mid(24, 30), QByteArray("\xC9" "ditions du Lirado            "));
    EXPECT_EQ(lines.at(2).mid(23, 50), QByteArray("Le  port   \xE9t\xE9 Ors \x9Cuvrexxxxxxxxxxxxxxxxxxxxxxxxxx"));
    EXPECT_EQ(lines.at(3).mid(20, 20), QByteArray("STRsous titre       "));
    EXPECT_EQ(lines.at(4).at(103), 'O');
}

TEST(Hrf2Writer, AWorkThatWouldRunPastItsColumnsIsRefusedAndNothingIsWritten)
{
    struct Case {
        const char* what;
        std::function<void(hrf2::Work&)> spoil;
        QString reason;
    };
    const Case cases[] = {
        {"CAE of 11 digits", [](hrf2::Work& w) { w.parties[1].cae = u"12345678901"_s; },
         u"Code CAE de plus de 10 chiffres : EDITIONS"_s},
        {"share of 1000 %", [](hrf2::Work& w) { w.parties[0].performanceCollected = 1000; },
         u"Quote-part négative ou de 1000 % et plus : DURAND"_s},
        {"negative share", [](hrf2::Work& w) { w.parties[0].mechanicalOwned = -1; },
         u"Quote-part négative ou de 1000 % et plus : DURAND"_s},
        {"three-letter nationality", [](hrf2::Work& w) { w.nationality = u"XYZ"_s; },
         u"Nationalité inconnue : XYZ"_s},
        {"one-letter nationality", [](hrf2::Work& w) { w.nationality = u"F"_s; }, u"Nationalité inconnue : F"_s},
        {"contract code of 10 digits",
         [](hrf2::Work& w) { w.parties[1].agreement = hrf2::Agreement{u"1234567890"_s, u"1"_s, {}, {}, {}}; },
         u"Contrat trop long pour le fichier : 1234567890"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        hrf2::Writer writer(buffer);
        hrf2::Work w = work(u"TITRE"_s);
        c.spoil(w);
        EXPECT_EQ(writer.writeWork(w).value_or(QString()), c.reason);
        EXPECT_TRUE(buffer.data().isEmpty());
        EXPECT_EQ(writer.works(), 0);
        EXPECT_EQ(writer.numberedRecords(), 0);
    }
}

TEST(Hrf2Writer, ASubtitleOfSpacesGivesOneTitleRecord)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    hrf2::Writer writer(buffer);
    hrf2::Work w = work(u"TITRE"_s);
    w.subtitle = u"    "_s;
    writer.writeWork(w);
    EXPECT_EQ(records(buffer.data()).size(), 4);
    EXPECT_EQ(writer.numberedRecords(), 4);
    EXPECT_EQ(writer.partyRecords(), 2);
}

} // namespace
