// The partners' codes of our works, in bulk and one by one, on every engine.
#include "core/Database.h"
#include "partners/WorkCorrespondences.h"
#include "support/CurrentDatabaseTest.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test starts from partners 7 and 8 and five works 1000000001 to 1000000005, titled "Titre"
// plus the work code's last digit. codes() reads one partner's correspondences back as "cocv=num"
// strings sorted by work code, then by number.
class WorkCorrespondencesTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"INSERT INTO tiers (id, nom) VALUES (7, 'Harbour Lane Music'), (8, 'Autre')"_s);
        // The works go in out of order, so the numbering by ascending work code checked below
        // cannot come from the order of insertion.
        for (const char* cocv : {"1000000005", "1000000001", "1000000003", "1000000004", "1000000002"})
            db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s,
                      {QString::fromLatin1(cocv), QString(u"Titre "_s + QString::fromLatin1(cocv).right(1))});
    }

    QStringList codes(qint64 partner)
    {
        QStringList found;
        // Rows without a work are left out here, so the NULL-work row of the first test never
        // shows in the expected lists.
        for (QSqlQuery q = db().select(u"SELECT cocv, num FROM coroe WHERE idexpediteur = ? AND cocv IS NOT NULL ORDER BY cocv, num"_s,
                                       {partner});
             q.next();)
            found << q.value(0).toString() + u'=' + q.value(1).toString();
        return found;
    }
};

TEST_P(WorkCorrespondencesTest, BulkNumbersSkipTheTakenCodesAsNumbers)
{
    // Partner 7 already uses 1, 2 (stored as 0000002, yet still taken as number 2) and 4 on a row
    // with no work; the 3 belongs to partner 8 only and does not block partner 7.
    db().exec(u"INSERT INTO coroe (cocv, num, idexpediteur) VALUES ('1000000001', '1', 7), "
              u"('1000000002', '0000002', 7), (NULL, '4', 7), ('1000000003', '3', 8)"_s);
    SilentProgress progress;
    WorkCorrespondences correspondences(db());
    // Counting from 1, the free numbers are 3, 5 and 6. Works ...03, ...04 and ...05 get them in
    // code order, and 4 stays taken by the row without work.
    const WorkCorrespondences::Bulk bulk = correspondences.createAll(7, 1, progress);
    EXPECT_EQ(bulk.created, 3) << "a code without work hides no work";
    EXPECT_EQ(codes(7), (QStringList{u"1000000001=1"_s, u"1000000002=0000002"_s, u"1000000003=3"_s,
                                     u"1000000004=5"_s, u"1000000005=6"_s}));

    // The second run finds every work already coded for partner 7, so it creates nothing and gives
    // the refusal instead.
    const WorkCorrespondences::Bulk again = correspondences.createAll(7, 1, progress);
    EXPECT_EQ(again.created, 0);
    EXPECT_EQ(again.refusal, u"Toutes les oeuvres ont déjà une correspondance pour ce tiers"_s);
}

TEST_P(WorkCorrespondencesTest, BulkStartsFromTheNumberAsked)
{
    SilentProgress progress;
    // Partner 8 has no codes yet, so all five works are numbered from 12 upward, starting with
    // ...01.
    EXPECT_EQ(WorkCorrespondences(db()).createAll(8, 12, progress).created, 5);
    EXPECT_EQ(codes(8).first(), u"1000000001=12"_s) << "written without leading zeros";
}

TEST_P(WorkCorrespondencesTest, OneCodeIsSevenDigitsAndNeverAnotherWorksNumber)
{
    WorkCorrespondences correspondences(db());
    struct Case {
        const char* cocv;
        const char* num;
        QString refusal;
    };
    // The cases share one database and run in order. The third stores 0000012 for ...01, and the
    // fourth and fifth then run into it.
    const Case cases[] = {
        {"1000000001", "123456", u"Le numéro doit avoir 7 chiffres"_s},
        {"1000000001", "12345a7", u"Le numéro doit avoir 7 chiffres"_s},
        {"1000000001", "0000012", {}},
        {"1000000001", "0000012", u"Cette oeuvre possède déjà une correspondance"_s},
        {"1000000002", "0000012", u"Ce numéro est déjà celui de l'oeuvre 1000000001 « Titre 1 » pour ce tiers."_s},
        {"1000000002", "0000013", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        EXPECT_EQ(correspondences.addOne(QString::fromLatin1(c.cocv), 7, QString::fromLatin1(c.num)), c.refusal);
    }
    // A number added by hand is stored as typed, leading zeros kept, unlike the bulk numbering.
    EXPECT_EQ(codes(7), (QStringList{u"1000000001=0000012"_s, u"1000000002=0000013"_s}));
}

} // namespace

LIRADO_ON_EVERY_ENGINE(WorkCorrespondencesTest);
