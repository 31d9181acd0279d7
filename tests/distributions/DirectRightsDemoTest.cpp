// The demo's direct rights and song books, on every engine.

#include "core/schema/DemoData.h"
#include "core/schema/DemoDirectRights.h"
#include "distributions/DirectRights.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DirectRightsDemoTest : public CurrentDatabaseTest {
protected:
    // Reads the single value a query returns as an int; a NULL result converts to 0.
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
};

} // namespace

TEST_P(DirectRightsDemoTest, ReceiptsOfEveryKindTheStatementsCanPay)
{
    // The demo catalogue goes in first. The second test shows that addDemoDirectRights writes
    // nothing over a catalogue it does not recognise.
    insertDemoData(db());
    addDemoDirectRights(db());

    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects WHERE typedroits = 'DEP'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects WHERE typedroits = 'PAP' AND quantite > 0"_s), 1);
    // Joins parites to require that the ETDIV receipt uses a currency other than EUR with a
    // positive rate.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects d JOIN parites p ON p.code = d.devise "
                    u"WHERE d.typedroits = 'ETDIV' AND d.devise <> 'EUR' AND p.taux > 0"_s),
              1);
    // The ALB receipt's song book declares nbo = 3 and has exactly 3 roeu links, each resolving to
    // a work in oeu.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects d JOIN recueils r ON r.id_recueil = d.id_recueil "
                    u"WHERE d.typedroits = 'ALB' AND r.nbo = 3 "
                    u"AND (SELECT COUNT(*) FROM roeu l JOIN oeu o ON o.cocv = l.cocv "
                    u"WHERE l.id_recueil = r.id_recueil) = 3"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects d WHERE d.typedroits = 'LIC' "
                    u"AND (SELECT SUM(o.qplicences) FROM oad o WHERE o.cocv = d.cocv) > 99.99"_s),
              1)
        << "a licence reaches a statement only through licence shares";

    // Every row could have been entered in the form, and falls in a demo half-year.
    QList<qint64> ids;
    for (QSqlQuery rows = db().select(u"SELECT id FROM droitsdirects"_s); rows.next();)
        ids << rows.value(0).toLongLong();
    int seen = 0;
    for (const qint64 id : std::as_const(ids)) {
        const std::optional<DirectRightRecord> row = DirectRightStore(db()).load(id);
        ASSERT_TRUE(row);
        // An empty refusal means the form would accept the row as loaded; the kind is printed if
        // it does not.
        EXPECT_EQ(DirectRightStore::refusal(*row), QString()) << row->kind().toStdString();
        // The row's period must fall inside exactly one period's repartmin..repartmax range:
        // neither outside all of them nor in two overlapping ones.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM periodes WHERE ? BETWEEN repartmin AND repartmax"_s,
                        {row->value(u"periode"_s)}),
                  1);
        const QString cocv = row->value(u"cocv"_s).toString();
        // Song-book rows may carry no work code; only a code that is present must match exactly
        // one work.
        if (!cocv.isEmpty()) {
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu WHERE cocv = ?"_s, {cocv}), 1);
        }
        ++seen;
    }
    // Keeps the loop from passing with nothing in it.
    EXPECT_GE(seen, 4);

    // Twice changes nothing.
    const int receipts = count(u"SELECT COUNT(*) FROM droitsdirects"_s);
    // A second call must change nothing: the receipt count is the same and there are still only
    // two song books.
    addDemoDirectRights(db());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects"_s), receipts);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recueils"_s), 2);
}

TEST_P(DirectRightsDemoTest, SomeoneElsesCatalogueGetsNothing)
{
    // A single work under a code the demo does not use is enough to make addDemoDirectRights write
    // no receipts, song books or links.
    db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {u"1014382207"_s, u"Une autre oeuvre"_s});
    addDemoDirectRights(db());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recueils"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM roeu"_s), 0);
}

LIRADO_ON_EVERY_ENGINE(DirectRightsDemoTest);
