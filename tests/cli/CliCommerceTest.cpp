// The commercial management through the batch program: the lists of
// products and movements, the two sales imports and the transat closing.
#include "cli/CliFixture.h"
#include "support/WorkbookWriter.h"

#include <QTemporaryDir>

namespace {

class CliCommerceTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        db().exec(u"INSERT INTO Depots (Nom, code) VALUES (?, ?)"_s, {u"Stock"_s, u"STK"_s});
        db().exec(u"INSERT INTO Depots (Nom, code) VALUES (?, ?)"_s, {u"Europa"_s, u"EUR"_s});
        db().exec(u"INSERT INTO Produits (Cotage, cocv, Libelle, Collection, TypeProduit) VALUES (?, ?, ?, ?, ?)"_s,
                  {u"LIV-0042"_s, u"W1"_s, u"Automne, piano"_s, u"Classiques"_s, 2});
        db().exec(u"UPDATE Config SET TypeVenteEuropa = 1, DepotFromEuropa = 1, DepotToEuropa = 2"_s);
    }
    QString europaBook(const QList<QVariantList>& rows)
    {
        const QString path = m_dir.filePath(u"europa.xlsx"_s);
        QList<QVariantList> all{{u"VENTES"_s}, {}, {u"Réf"_s}};
        all += rows;
        EXPECT_TRUE(writeXlsx(path, all));
        return path;
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_P(CliCommerceTest, ImportsEuropaSalesAndListsThem)
{
    const QString path = europaBook({{u"LIV-0042"_s, {}, {}, {}, {}, {}, 3, 45.5}, {u"NOPE"_s, u"X"_s, {}, {}, {}, {}, 1, 2}});

    const CliRun simulated = run({u"import-europa"_s, u"--date"_s, u"2025-06-30"_s, u"--simulate"_s, path});
    EXPECT_EQ(simulated.exitCode, 0) << simulated.err.toStdString();
    EXPECT_EQ(simulated.out, u"Err: Ligne 5 : Référence \"NOPE\" (X) inconnue\n1 correcte(s), 1 erreur(s)\n"_s);

    const CliRun refused = run({u"import-europa"_s, u"--date"_s, u"2025-06-30"_s, path});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Mvts"_s).toInt(), 0);

    const CliRun imported = run({u"import-europa"_s, u"--date"_s, u"2025-06-30"_s, u"--ignore-errors"_s, path});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();

    const CliRun products = run({u"products"_s});
    EXPECT_EQ(products.out, u"id,cotage,cocv,libelle,collection,typeproduit\n1,LIV-0042,W1,\"Automne, piano\",Classiques,2\n"_s);
    const CliRun movements = run({u"movements"_s, u"--from"_s, u"2025-06-30"_s, u"--to"_s, u"2025-06-30"_s});
    EXPECT_EQ(movements.exitCode, 0) << movements.err.toStdString();
    EXPECT_EQ(movements.out, u"id,datemvt,typemvt,cotage,qt,montanttot,iddepotd,iddepota,libelle\n"
                             u"1,2025-06-30,1,LIV-0042,3,45.50,1,2,Ventes Europa\n"_s);
    EXPECT_EQ(run({u"movements"_s, u"--to"_s, u"2025-06-29"_s}).out,
              u"id,datemvt,typemvt,cotage,qt,montanttot,iddepotd,iddepota,libelle\n"_s);
}

TEST_P(CliCommerceTest, ImportsCommercialRightsAllOrNothing)
{
    const QString path = m_dir.filePath(u"droits.xlsx"_s);
    ASSERT_TRUE(writeXlsx(path, {{1, {}, u"STK"_s, 2, u"liv-0042"_s, {}, 3, -15.0, u"Retour"_s}}));
    const CliRun imported = run({u"import-rights"_s, u"--date"_s, u"2025-02-01"_s, path});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.out, u"Import des droits terminé.\n"_s);
    EXPECT_EQ(run({u"movements"_s}).out, u"id,datemvt,typemvt,cotage,qt,montanttot,iddepotd,iddepota,libelle\n"
                                         u"1,2025-02-01,1,LIV-0042,-3,-15.00,1,2,Retour\n"_s);

    ASSERT_TRUE(writeXlsx(path, {{1, {}, u"STK"_s, u"ZZZ"_s, u"liv-0042"_s, {}, 3, 15.0, u"Vente"_s}}));
    const CliRun refused = run({u"import-rights"_s, u"--date"_s, u"2025-02-01"_s, path});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, u"ERREUR: Ligne 1 : N°/Code dépôt d'arrivée incorrect\n"_s);
    EXPECT_TRUE(refused.err.contains(u"Erreurs trouvées, import annulé."_s)) << refused.err.toStdString();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Mvts"_s).toInt(), 1);

    EXPECT_EQ(run({u"import-rights"_s, path}).exitCode, 2) << "the date is required";
}

TEST_P(CliCommerceTest, TheTransatClosingNeedsACalculationAndAYes)
{
    db().exec(u"INSERT INTO AD (CodeCle, Nom) VALUES (?, ?)"_s, {u"NS000001"_s, u"DUPONT"_s});
    EXPECT_EQ(run({u"transat-closing"_s, u"--yes"_s}).exitCode, 1) << "no calculation yet";
    db().exec(u"INSERT INTO tmpdroits (cocv, typedroits, montant) VALUES (?, 1, ?)"_s, {u"W1"_s, 100.0});
    db().exec(u"INSERT INTO tmpquoteparts (cocv, codecle, typedroits, qp) VALUES (?, ?, 1, 50)"_s,
              {u"W1"_s, u"NS000001"_s});
    EXPECT_EQ(run({u"transat-closing"_s}).exitCode, 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Comptes"_s).toInt(), 0) << "nothing without --yes";
    const CliRun closed = run({u"transat-closing"_s, u"--yes"_s});
    EXPECT_EQ(closed.exitCode, 0) << closed.err.toStdString();
    EXPECT_EQ(db().scalar(u"SELECT Credit FROM Comptes WHERE Codecle = ?"_s, {u"NS000001"_s}).toDouble(), 50.0);
}

LIRADO_ON_EVERY_ENGINE(CliCommerceTest);
