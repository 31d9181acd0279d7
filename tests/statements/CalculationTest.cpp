// Stage 1, "Calculer !": what each step writes into the shared work tables.
#include "core/OperationLock.h"
#include "statements/CollectionLines.h"
#include "statements/StatementFixture.h"
#include "statements/WorkTables.h"

#include <algorithm>

namespace {

class CalculationTest : public StatementTest {
protected:
    // Holds one row of tmpdroits, with its fields in the order of the SELECT in droits().
    struct Droit {
        QString adapayer;
        int qte;
        double montant;
        QString provenance;
        QString periode;
        int type;
        QString categorie;
        QString libelle;
    };
    QList<Droit> droits(const QString& cocv)
    {
        // The rows are ordered by type and then by amount, so each test can pick a line by its
        // index.
        QSqlQuery q = db().select(u"SELECT adapayer, qte, montant, provenance, periode, typedroits, catdroits, "
                                  "libelledroits FROM tmpdroits WHERE cocv = ? ORDER BY typedroits, montant"_s,
                                  {cocv});
        QList<Droit> rows;
        while (q.next())
            rows.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toString(),
                         q.value(4).toString(), q.value(5).toInt(), q.value(6).toString(), q.value(7).toString()});
        return rows;
    }
    double sharePercent(const QString& cocv, const QString& code, int type)
    {
        const QVariant v = db().scalar(
            u"SELECT qp FROM tmpquoteparts WHERE cocv = ? AND codecle = ? AND typedroits = ?"_s, {cocv, code, type});
        // A missing row gives -1, which tells an absent share apart from a share stored at 0.
        return v.isValid() ? v.toDouble() : -1;
    }
};

} // namespace

TEST_P(CalculationTest, SocietyLinesTakeTheirPayeeHeadingAndOriginAndStayInTheRange)
{
    work(u"W1"_s, u"LA CHANSON"_s);
    // This line is in the range and its period 601 becomes its periode. Its payee 000123456 is
    // expected as SA123456, and its title is appended to the origin.
    dg(u"W1"_s, 12.5, 0, u"000123456"_s, 669, 601, u"LE FILM"_s);
    // A zero first amount gives no type 1 line; only the second amount, 3.25, gives a type 2 line.
    dg(u"W1"_s, 0, 3.25, u"000654321"_s, 669, 669);
    dg(u"W1"_s, 99, 99, u"000123456"_s, 670, 670); // after the range
    // A refund keeps its negative amount and turns its quantity of 3 into -3.
    phono(u"W1"_s, -4.5, 3, true);                 // a refund
    phono(u"W1"_s, 0, 5);                          // nothing to pay
    ASSERT_TRUE(calculate());

    const auto rows = droits(u"W1"_s);
    // Three lines are expected: the first amount of row 104, the second amount of row 105, and the
    // refund. The zero and out-of-range rows add nothing.
    ASSERT_EQ(rows.size(), 3);
    const Droit& dep = rows.at(0);
    EXPECT_EQ(dep.adapayer, u"SA123456"_s);
    EXPECT_EQ(dep.montant, 12.5);
    EXPECT_EQ(dep.provenance, u"RADIO TEST - LE FILM"_s);
    EXPECT_EQ(dep.periode, u"601"_s);
    EXPECT_EQ(dep.categorie, u"SA"_s);
    EXPECT_EQ(dep.libelle, u"DEP"_s);
    const Droit& drm = rows.at(1);
    EXPECT_EQ(drm.type, 2);
    EXPECT_EQ(drm.adapayer, u"SA654321"_s);
    EXPECT_EQ(drm.provenance, u"RADIO TEST"_s);
    const Droit& refund = rows.at(2);
    EXPECT_EQ(refund.type, 3);
    EXPECT_EQ(refund.qte, -3);
    EXPECT_EQ(refund.montant, -4.5);
    EXPECT_EQ(refund.provenance, u"PHONO TEST - CD0001"_s);
    EXPECT_EQ(refund.libelle, u"PHONO"_s);
    // Three lines from one work still give a single row in tmpoeuvres.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM tmpoeuvres WHERE realcocv = ?"_s, {u"W1"_s}), 1);
}

TEST_P(CalculationTest, DirectRightsConvertTheCurrencyAndSheetMusicCountsItsCopies)
{
    work(u"W1"_s, u"LA CHANSON"_s);
    db().exec(u"INSERT INTO Parites (code, Taux) VALUES (?, ?)"_s, {u"USD"_s, 2.0});
    db().exec(u"INSERT INTO Parites (code) VALUES (?)"_s, {u"XXX"_s}); // rate left empty
    // USD at rate 2 with 3 copies gives 10 × 2 × 3 = 60, stored as type 6 with quantity 3.
    direct(u"W1"_s, u"PAP"_s, 10, 3, 669, u"USD"_s);
    direct(u"W1"_s, u"DIV"_s, 7, 3, 669, u"EUR"_s); // no rate: 1, and no copies for DIV
    direct(u"W1"_s, u"LIC"_s, 5, 0, 669, u"XXX"_s);
    // Number 700 lies outside the default range, so this row is dropped.
    direct(u"W1"_s, u"DIV"_s, 8, 0, 700);           // out of range
    ASSERT_TRUE(calculate());

    const auto rows = droits(u"W1"_s);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).type, 4);
    // DIV in EUR has no row in Parites and is expected at its plain amount of 7, as type 4.
    EXPECT_EQ(rows.at(0).montant, 7);
    EXPECT_EQ(rows.at(1).type, 6);
    EXPECT_EQ(rows.at(1).montant, 60);
    EXPECT_EQ(rows.at(1).qte, 3);
    EXPECT_EQ(rows.at(1).libelle, u"PAP"_s);
    EXPECT_EQ(rows.at(1).categorie, u"DD"_s);
    EXPECT_EQ(rows.at(1).adapayer, QString());
    EXPECT_EQ(rows.at(1).periode, u"669"_s);
    // The LIC line sorts after the type 6 line and is expected at 0.
    EXPECT_EQ(rows.at(2).montant, 0);
}

TEST_P(CalculationTest, ACollectionIsSpreadOverItsWorksWithItsTwoExplanatoryLines)
{
    for (const QString& cocv : {u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s})
        work(cocv, u"TITRE "_s + cocv);
    db().exec(u"INSERT INTO recueils (titre, pctrevers, nbo) VALUES (?, ?, ?)"_s, {u"LE RECUEIL"_s, 10.0, 4});
    const qint64 id = db().lastInsertId(u"recueils"_s, u"id_recueil"_s);
    for (const QString& cocv : {u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s})
        db().exec(u"INSERT INTO roeu (id_recueil, cocv) VALUES (?, ?)"_s, {id, cocv});
    // The line names a collection rather than a work, so it is spread over the four works in roeu.
    direct(QString(), u"ALB"_s, 20, 2, 669, {}, u"Librairie"_s, id);
    ASSERT_TRUE(calculate());

    QSqlQuery q = db().select(u"SELECT cocv, montant, provenance, libelle1, libelle2, typedroits FROM tmpdroits "
                              "ORDER BY cocv"_s);
    int rows = 0;
    while (q.next()) {
        ++rows;
        // 20 × 10% × 2 copies / 4 works gives 1.00 for each work.
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 1.00);
        EXPECT_EQ(q.value(2).toString(), u"LE RECUEIL - Librairie"_s);
        EXPECT_EQ(q.value(3).toString(), u"Prix de détail : 20.00 €, redevance 10.00%, prorata 1/4"_s);
        // The unit royalty is 20 × 10% / 4 = 0.5, written with a comma and four decimals.
        EXPECT_EQ(q.value(4).toString(), u"Soit redevance unitaire : 0,5000 €"_s);
        EXPECT_EQ(q.value(5).toInt(), 7);
    }
    EXPECT_EQ(rows, 4);
}

TEST_P(CalculationTest, ACollectionOfNoWorksStopsAndKeepsThePreviousCalculation)
{
    work(u"W1"_s, u"LA CHANSON"_s);
    dg(u"W1"_s, 10);
    ASSERT_TRUE(calculate());
    // nbo is 0, so spreading this collection would divide by zero works.
    db().exec(u"INSERT INTO recueils (titre, pctrevers, nbo) VALUES (?, ?, ?)"_s, {u"VIDE"_s, 10.0, 0});
    const qint64 id = db().lastInsertId(u"recueils"_s, u"id_recueil"_s);
    db().exec(u"INSERT INTO roeu (id_recueil, cocv) VALUES (?, ?)"_s, {id, u"W1"_s});
    direct(QString(), u"ALB"_s, 20, 2, 669, {}, u"Librairie"_s, id);
    // This line would raise the count if the failed run had written anything.
    dg(u"W1"_s, 5);

    EXPECT_FALSE(calculate());
    const QStringList errors = prompter.texts(ScriptedPrompter::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(u"« VIDE »"_s)) << qPrintable(errors.first());
    // Nothing half-written: the work tables still hold the first calculation whole.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM tmpdroits"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM tmpoeuvres"_s), 1);
}

TEST_P(CalculationTest, MoreThanAThousandHeadingsAskBeforeCalculating)
{
    work(u"W1"_s, u"LA CHANSON"_s);
    dg(u"W1"_s, 10);
    ASSERT_TRUE(calculate());
    const int headings = count(u"SELECT COUNT(*) FROM Rubriques"_s);
    // This loop adds rows until Rubriques holds 1001, one more than the thousand that triggers the
    // question.
    for (int i = headings; i <= 1000; ++i)
        db().exec(u"INSERT INTO Rubriques (code, nom) VALUES (?, ?)"_s, {5000 + i, u"EN TROP"_s});

    prompter.planAnswer(Answer::No);
    // Answering No makes calculate() return false after asking exactly once.
    EXPECT_FALSE(calculate());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{StatementCalculator::headingsQuestion()});
    // After the refusal, the work tables are found empty rather than keeping the previous run.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM tmpdroits"_s), 0);

    prompter.planAnswer(Answer::Yes);
    EXPECT_TRUE(calculate());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM tmpdroits"_s), 1);
}

TEST_P(CalculationTest, SharesFollowTheirFamilyFieldAndForeignOnesFallBackOnQpEtranger)
{
    work(u"W1"_s, u"LA CHANSON"_s);
    holder(u"NS000001"_s, u"DUPONT Jean"_s);
    holder(u"NS000002"_s, u"MARTIN Paul"_s);
    holder(u"NS000003"_s, u"EDITIONS"_s);
    // ETDEP lines draw on the type 9 shares, and DIV lines draw on the type 4 shares.
    direct(u"W1"_s, u"ETDEP"_s, 100);
    direct(u"W1"_s, u"DIV"_s, 100);
    // qpetdep 0 falls back on qpetranger 25.
    db().exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, QPEtDep, QPEtranger, QPDivers) VALUES (?, ?, ?, ?, ?, ?)"_s,
              {u"W1"_s, u"NS000001"_s, u"A"_s, 0.0, 25.0, 40.0});
    db().exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, QPEtDep, QPEtranger) VALUES (?, ?, ?, ?, ?)"_s,
              {u"W1"_s, u"NS000002"_s, u"C"_s, 30.0, 25.0});
    // No percentage: kept for DIV only because it names a payee.
    share(u"W1"_s, u"NS000003"_s, u"QPDivers"_s, 0, u"SA123456"_s);
    ASSERT_TRUE(calculate());

    // NS000001's QPEtDep of 0 falls back on its QPEtranger of 25, while NS000002 keeps its own 30.
    EXPECT_EQ(sharePercent(u"W1"_s, u"NS000001"_s, 9), 25);
    EXPECT_EQ(sharePercent(u"W1"_s, u"NS000002"_s, 9), 30);
    EXPECT_EQ(sharePercent(u"W1"_s, u"NS000001"_s, 4), 40);
    // NS000002 has no QPDivers, so no type 4 share is written for it.
    EXPECT_EQ(sharePercent(u"W1"_s, u"NS000002"_s, 4), -1);
    // The zero share naming payee SA123456 is kept for DIV as 0, but no such share is written for
    // ETDEP.
    EXPECT_EQ(sharePercent(u"W1"_s, u"NS000003"_s, 4), 0);
    EXPECT_EQ(sharePercent(u"W1"_s, u"NS000003"_s, 9), -1);
}

TEST_P(CalculationTest, VersionsArePaidByTheSharesOfTheirMasterLoadedOnce)
{
    work(u"MASTER"_s, u"L'ORIGINAL"_s);
    work(u"V1"_s, u"VERSION 1"_s, {}, u"MASTER"_s);
    work(u"V2"_s, u"VERSION 2"_s, {}, u"MASTER"_s);
    holder(u"NS000001"_s, u"DUPONT Jean"_s);
    // Both versions are paid from this 50% share of the master. V1's own 99% share is ignored.
    share(u"MASTER"_s, u"NS000001"_s, u"QPDep"_s, 50, {}, true);
    share(u"V1"_s, u"NS000001"_s, u"QPDep"_s, 99);
    dg(u"V1"_s, 10);
    dg(u"V2"_s, 20);
    ASSERT_TRUE(calculate());

    // Two versions paid from one master still give a single share row, keyed by MASTER.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM tmpquoteparts"_s), 1);
    EXPECT_EQ(sharePercent(u"MASTER"_s, u"NS000001"_s, 1), 50);
    EXPECT_EQ(db().scalar(u"SELECT preqp FROM tmpprecomptes WHERE cocv = ? AND typedroits = 1"_s, {u"MASTER"_s})
                  .toDouble(),
              50);
    // Each version adds its own row to tmpoeuvres, and both rows carry the master's code.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM tmpoeuvres WHERE cocv = ?"_s, {u"MASTER"_s}), 2);
}

TEST_P(CalculationTest, SalesAreTakenFromTheFirstSalesDateToTheWholeLastDay)
{
    work(u"W1"_s, u"LA CHANSON"_s);
    db().exec(u"INSERT INTO Produits (Cotage, cocv) VALUES (?, ?)"_s, {u"ED 123"_s, u"W1"_s});
    const qint64 product = db().lastInsertId(u"Produits"_s, u"id"_s);
    // Only movement types with a QPToUse are paid, so type 1 is linked to the PAP shares here.
    db().exec(u"UPDATE TypeMvts SET QPToUse = ? WHERE id = 1"_s, {u"PAP"_s});
    // Every movement has a quantity of 2, which the type 6 line below carries as qte.
    const auto movement = [&](const QDateTime& when, double amount, int type = 1) {
        db().exec(u"INSERT INTO Mvts (datemvt, IdProduit, TypeMvt, Qt, MontantTot, Libelle) "
                  "VALUES (?, ?, ?, ?, ?, ?)"_s,
                  {when, product, type, 2, amount, u"Vente libraire"_s});
    };
    // This sale falls one hour before the first day of the period and is not taken.
    movement(QDateTime(QDate(2004, 12, 31), QTime(23, 0)), 10);
    movement(QDateTime(QDate(2005, 1, 1), QTime(0, 0)), 11);
    movement(QDateTime(QDate(2005, 6, 29), QTime(18, 30)), 12);
    movement(QDateTime(QDate(2005, 6, 30), QTime(0, 0)), 13);
    // A sale late on 30 June is still taken, because the last day is included up to its end.
    movement(QDateTime(QDate(2005, 6, 30), QTime(18, 30)), 14);
    movement(QDateTime(QDate(2005, 7, 1), QTime(0, 0)), 15);
    // Type 2 has no QPToUse, so this sale is left out even though it falls inside the dates.
    movement(QDateTime(QDate(2005, 3, 1), QTime(0, 0)), 16, 2); // Specimen: no QPToUse
    ASSERT_TRUE(calculate({669, 669, QDate(2005, 1, 1), QDate(2005, 6, 30)}));

    // The amounts are sorted so that the comparison does not depend on the order of the rows.
    const auto amounts = [&] {
        QList<double> all;
        for (const auto& row : droits(u"W1"_s))
            all.append(row.montant);
        std::sort(all.begin(), all.end());
        return all;
    };
    EXPECT_EQ(amounts(), (QList<double>{11, 12, 13, 14})) << "the last day of the period counts whole";
    const auto rows = droits(u"W1"_s);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.at(0).type, 6);
    EXPECT_EQ(rows.at(0).categorie, u"GC"_s);
    EXPECT_EQ(rows.at(0).libelle, u"Vente"_s);
    // Sales lines take the year of the period as their periode, not the distribution number.
    EXPECT_EQ(rows.at(0).periode, u"2005"_s);
    EXPECT_EQ(rows.at(0).provenance, u"ED 123 - Vente libraire"_s);
    EXPECT_EQ(rows.at(0).qte, 2);

    // The next period starts the day after: the sales of 30 June are not paid twice.
    ASSERT_TRUE(calculate({670, 670, QDate(2005, 7, 1), QDate(2005, 12, 31)}));
    EXPECT_EQ(amounts(), (QList<double>{15}));

    // Without sales dates no sale is taken.
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(droits(u"W1"_s).isEmpty());
}

// Two workstations calculating at once: the second waits for the first to
// commit, then replaces its results; the tables never hold both.
TEST_P(CalculationTest, ASecondCalculationWaitsThenReplacesTheFirst)
{
    work(u"W1"_s, u"LA CHANSON"_s);
    dg(u"W1"_s, 12.5, 3.25, u"000123456"_s, 669, 669);
    share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 50);
    ASSERT_TRUE(calculate());
    const QStringList tables{u"tmpdroits"_s, u"tmpoeuvres"_s, u"tmpquoteparts"_s, u"tmpprecomptes"_s};
    QList<int> alone;
    for (const QString& table : tables)
        alone << count(u"SELECT COUNT(*) FROM "_s + table);
    // The two amounts of row 318 give two lines in tmpdroits.
    ASSERT_EQ(alone.at(0), 2);

    // The other workstation is in the middle of its own calculation.
    const std::unique_ptr<Database> other = scratch->reopen();
    // The other connection takes the turn first. Its callback fails the test if it is ever
    // invoked.
    std::unique_ptr<OperationLock> theirTurn = WorkTables::waitForTurn(*other, [] { FAIL() << "the tables were free"; });
    // The other connection's writes stay uncommitted until keepAlive commits them, so the
    // calculator below has to wait for them.
    auto elsewhere = std::make_unique<Transaction>(*other);
    WorkTables theirs(*other, {669, 669, {}, {}});
    theirs.lock();
    theirs.empty();
    theirs.addGeneralRights(1);
    theirs.addGeneralRights(2);
    theirs.addWorks();
    theirs.addShares();
    theirs.addPrecomptes();

    // This Progress ends the other workstation's calculation from inside the waiting loop. On the
    // third keepAlive it commits the transaction and releases the turn. It holds the test's
    // unique_ptrs by reference, so it clears the test's own pointers.
    class OtherCommits final : public Progress {
    public:
        OtherCommits(std::unique_ptr<Transaction>& transaction, std::unique_ptr<OperationLock>& turn)
            : transaction_(transaction), turn_(turn)
        {
        }
        void setStep(const QString& text) override { steps << text; }
        void keepAlive() override
        {
            // The null check keeps later keepAlive calls from doing anything once the commit is
            // done.
            if (transaction_ && ++waits == 3) {
                transaction_->commit();
                transaction_.reset();
                turn_.reset();
            }
        }
        QStringList steps;
        int waits = 0;

    private:
        std::unique_ptr<Transaction>& transaction_;
        std::unique_ptr<OperationLock>& turn_;
    } otherCommits(elsewhere, theirTurn);
    StatementCalculator calculator(db(), prompter, otherCommits);
    ASSERT_TRUE(calculator.calculate({669, 669, {}, {}})) << qPrintable(prompter.allTexts().join(u'\n'));
    // Exactly three waits show that the calculator polled until the commit, and did not stop
    // before it.
    EXPECT_EQ(otherCommits.waits, 3);
    EXPECT_TRUE(otherCommits.steps.contains(u"Calcul en cours sur un autre poste : attente de sa fin"_s));
    // Each count matches the single run, so the second calculation replaced the first instead of
    // adding to it.
    for (qsizetype i = 0; i < tables.size(); ++i)
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + tables.at(i)), alone.at(i)) << qPrintable(tables.at(i));
}

TEST(CollectionLabels, PriceAndUnitRoyaltyAsTheStatementExplainsThem)
{
    // Here 19.9 is written with a dot and two decimals, and the prorata of 3 appears as 1/3.
    EXPECT_EQ(collectionlines::priceLine(19.9, 7.5, 3), u"Prix de détail : 19.90 €, redevance 7.50%, prorata 1/3"_s);
    // The unit royalty is 19.9 × 7.5% / 3 = 0.4975, written with a comma.
    EXPECT_EQ(collectionlines::unitRoyaltyLine(19.9, 7.5, 3), u"Soit redevance unitaire : 0,4975 €"_s);
}

LIRADO_ON_EVERY_ENGINE(CalculationTest);
