#include "core/Prompter.h"
#include "sacem/OriginalPublishers.h"
#include "core/report/TableReport.h"
#include "support/CurrentDatabaseTest.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

class OriginalPublishersTest : public CurrentDatabaseTest {
protected:
    qint64 holder(const QString& name, const QString& cae = {})
    {
        return db().insertReturningId(u"INSERT INTO ExtAD (nom, CodeCAE, NumImport) VALUES (?, ?, 1)"_s,
                                      {name, cae.isEmpty() ? QVariant() : QVariant(cae)}, u"ExtAD"_s, u"id"_s);
    }
    void share(qint64 work, const QVariant& holderId, const QString& category)
    {
        db().exec(u"INSERT INTO ExtOAD (idOe, idAd, Categorie, pcoll, mColl) VALUES (?, ?, ?, 50, 50)"_s,
                  {work, holderId, category});
    }
    QStringList rows(const QList<OriginalPublisher>& list)
    {
        QStringList out;
        for (const OriginalPublisher& p : list)
            out << p.name + u'|' + p.contract + u'|' + p.cae + u'|' + (p.removed ? u"marqué"_s : QString());
        return out;
    }

    ScriptedPrompter prompter;
};

TEST_P(OriginalPublishersTest, CreateAutoAddsEachPublisherOnceEvenBesideAnEmptyRow)
{
    const qint64 origin = holder(u"Origin Music"_s);
    const qint64 second = holder(u"Beta Songs"_s);
    const qint64 writer = holder(u"Jane Writer"_s);
    const qint64 known = holder(u"Already Matched"_s);
    share(1, origin, u"E"_s);
    share(2, origin, u"E"_s);
    share(1, second, u"E"_s);
    share(1, writer, u"CA"_s);
    share(2, known, u"E"_s);
    share(2, QVariant(), u"E"_s);
    share(3, 9999, u"E"_s); // its holder is gone
    db().exec(u"INSERT INTO ExtMatch (idAd, CodeContrat) VALUES (?, '000000001')"_s, {known});
    // A row without holder: "NOT idad IN (SELECT idad FROM extmatch)" would be
    // false for everybody.
    db().exec(u"INSERT INTO ExtMatch (idAd) VALUES (NULL)"_s);

    OriginalPublishers publishers(db(), prompter);
    EXPECT_EQ(publishers.createAuto(), 2);
    EXPECT_EQ(rows(publishers.all()),
              (QStringList{u"|||"_s, u"Already Matched|000000001||"_s, u"Beta Songs|||"_s, u"Origin Music|||"_s}));
    EXPECT_EQ(publishers.createAuto(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM ExtMatch"_s).toInt(), 4);
}

TEST_P(OriginalPublishersTest, AContractGivesTheHolderItsAssignorCae)
{
    db().exec(u"INSERT INTO ExtCG (Code, CodeCed, NomCed) VALUES ('000000042', '000777777', 'ORIGIN')"_s);
    const qint64 origin = holder(u"Origin Music"_s, u"123"_s);
    const qint64 match = db().insertReturningId(u"INSERT INTO ExtMatch (idAd) VALUES (?)"_s, {origin},
                                                u"ExtMatch"_s, u"id"_s);
    OriginalPublishers publishers(db(), prompter);
    EXPECT_EQ(rows(publishers.withoutContract()), QStringList{u"Origin Music||123|"_s});

    EXPECT_FALSE(publishers.setContract(match, u"000000099"_s));
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"Le contrat 000000099 n'existe pas dans la liste des contrats généraux."_s});
    EXPECT_EQ(rows(publishers.all()), QStringList{u"Origin Music||123|"_s});

    EXPECT_TRUE(publishers.setContract(match, u"000000042"_s));
    EXPECT_EQ(rows(publishers.all()), QStringList{u"Origin Music|000000042|000777777|"_s});
    EXPECT_TRUE(publishers.withoutContract().isEmpty());

    EXPECT_TRUE(publishers.setContract(match, QString()));
    EXPECT_EQ(rows(publishers.withoutContract()), QStringList{u"Origin Music||000777777|"_s});
}

TEST_P(OriginalPublishersTest, RemovedFromTheListTheRowKeepsItsPlaceInTheGrid)
{
    db().exec(u"INSERT INTO ExtCG (Code, CodeCed) VALUES ('000000042', '000777777')"_s);
    const qint64 origin = holder(u"Origin Music"_s);
    const qint64 match = db().insertReturningId(u"INSERT INTO ExtMatch (idAd, CodeContrat) VALUES (?, '000000042')"_s,
                                                {origin}, u"ExtMatch"_s, u"id"_s);
    holder(u"Other"_s);
    db().exec(u"INSERT INTO ExtMatch (idAd, AdValide) VALUES (?, 0)"_s, {origin + 1});
    OriginalPublishers publishers(db(), prompter);
    EXPECT_TRUE(publishers.removeFromList(match));
    EXPECT_EQ(rows(publishers.all()), (QStringList{u"Origin Music|||marqué"_s, u"Other|||"_s}));
    EXPECT_EQ(rows(publishers.withoutContract()), QStringList{u"Other|||"_s});
    const TableReport printed = publishers.withoutContractListing();
    ASSERT_EQ(printed.rows.size(), 1);
    EXPECT_EQ(printed.rows.first().first().toString(), u"Other"_s);
}

LIRADO_ON_EVERY_ENGINE(OriginalPublishersTest);

} // namespace
