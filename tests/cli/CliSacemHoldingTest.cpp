// The holding tables of the SACEM declarations through the batch program.
#include "cli/CliFixture.h"

namespace {

class CliSacemHoldingTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        db().exec(u"INSERT INTO tiers (nom, idsociete) VALUES ('Peer, Londres', 1)"_s);
        db().exec(u"INSERT INTO extimports (idexpediteur, typeimport, nomfichier, idmaestro, dateimport) "
                  u"VALUES (1, 'CA', 'cat.txt', '000042', ?)"_s,
                  {QDateTime(QDate(2026, 3, 4), QTime(9, 30, 5))});
        db().exec(u"INSERT INTO extimports (idexpediteur, typeimport, nomfichier) VALUES (1, 'IR', 'iris.txt')"_s);
        db().exec(u"INSERT INTO extad (nom, \"type\", numimport, codecae) VALUES ('Sous-éd', 'SOUSED', 1, '99')"_s);
        db().exec(u"INSERT INTO extad (nom, \"type\", numimport) VALUES ('Marchand', 'Composer', 1)"_s);
        db().exec(u"INSERT INTO extad (nom, \"type\", numimport) VALUES ('Saisi', 'Publisher', 0)"_s);
        db().exec(u"INSERT INTO extoe (titre, cotage, numimport) VALUES ('La Valse', 'V1', 1)"_s);
        db().exec(u"INSERT INTO extoe (titre, cotage, numimport, numexport) VALUES ('Le Tango', 'T1', 1, 3)"_s);
        db().exec(u"INSERT INTO extoe (titre, cotage, numimport, codesacem) VALUES ('Codée', 'C1', 2, '0123')"_s);
        db().exec(u"INSERT INTO extoad (idoe, idad, categorie, numimport) VALUES (1, 2, 'CA', 1)"_s);
        db().exec(u"INSERT INTO extoad (idoe, idad, categorie, numimport, isdeposant) VALUES (1, 1, 'SE', 1, TRUE)"_s);
    }
};

} // namespace

TEST_P(CliSacemHoldingTest, ListsImportsWorksAndHolders)
{
    const CliRun imports = run({u"ext-imports"_s});
    EXPECT_EQ(imports.exitCode, 0) << imports.err.toStdString();
    EXPECT_EQ(imports.out, u"numimport,idmaestro,dateimport,expediteur,typeimport,nomfichier\n"
                           u"1,000042,2026-03-04 09:30:05,\"Peer, Londres\",CA,cat.txt\n"
                           u"2,,,\"Peer, Londres\",IR,iris.txt\n"_s);

    const QString header =
        u"id,cotage,codesacem,titre,codecontrat,nationalite,commentaires,numimport,export,numexport,idsociete\n"_s;
    EXPECT_EQ(run({u"ext-works"_s}).out,
              header + u"1,V1,,La Valse,,,,1,A exporter,,\n2,T1,,Le Tango,,,,1,N° 3,3,\n"_s);
    EXPECT_EQ(run({u"ext-works"_s, u"--exportable"_s}).out, header + u"1,V1,,La Valse,,,,1,A exporter,,\n"_s);
    EXPECT_EQ(run({u"ext-works"_s, u"--all"_s, u"--import"_s, u"2"_s}).out,
              header + u"3,C1,0123,Codée,,,,2,A exporter,,\n"_s);
    EXPECT_EQ(run({u"ext-works"_s, u"--all"_s, u"--exportable"_s}).exitCode, 2);

    EXPECT_EQ(run({u"ext-holders"_s}).out, u"id,nom,type,codecae,codemaestro,import,codecle\n"
                                           u"1,Sous-éd,SOUSED,99,,N° 1,\n"
                                           u"2,Marchand,Composer,,,N° 1,\n"
                                           u"3,Saisi,Publisher,,,Manuel,\n"_s);
}

TEST_P(CliSacemHoldingTest, PutsAWorkAsideAndBack)
{
    const CliRun aside = run({u"ext-work-state"_s, u"--id"_s, u"1"_s, u"--state"_s, u"aside"_s});
    EXPECT_EQ(aside.exitCode, 0) << aside.err.toStdString();
    EXPECT_EQ(aside.out, u"Oeuvre 1 : De côté\n"_s);
    EXPECT_EQ(db().scalar(u"SELECT numexport FROM extoe WHERE id = 1"_s).toInt(), 0);
    EXPECT_EQ(run({u"ext-work-state"_s, u"--id"_s, u"1"_s, u"--state"_s, u"exportable"_s}).out,
              u"Oeuvre 1 : A exporter\n"_s);
    EXPECT_TRUE(db().scalar(u"SELECT numexport FROM extoe WHERE id = 1"_s).isNull());

    const CliRun missing = run({u"ext-work-state"_s, u"--id"_s, u"99"_s, u"--state"_s, u"aside"_s});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(u"Aucune oeuvre en attente"_s)) << missing.err.toStdString();
    EXPECT_EQ(run({u"ext-work-state"_s, u"--id"_s, u"1"_s, u"--state"_s, u"sent"_s}).exitCode, 2);
}

TEST_P(CliSacemHoldingTest, DeletesAnImportOnlyWhenConfirmed)
{
    const CliRun unconfirmed = run({u"ext-delete-import"_s, u"1"_s});
    EXPECT_EQ(unconfirmed.exitCode, 1);
    EXPECT_TRUE(unconfirmed.err.contains(u"Effacer l'import N°1 supprimera aussi"_s)) << unconfirmed.err.toStdString();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM extoe"_s).toInt(), 3);

    const CliRun deleted = run({u"ext-delete-import"_s, u"1"_s, u"--yes"_s});
    EXPECT_EQ(deleted.exitCode, 0) << deleted.err.toStdString();
    EXPECT_EQ(deleted.out, u"Oeuvres supprimées : 2\nPourcentages supprimés : 2\nAyants droit supprimés : 1\n"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM extad WHERE \"type\" = 'SOUSED'"_s).toInt(), 1);

    EXPECT_EQ(run({u"ext-delete-import"_s, u"1"_s, u"--yes"_s}).exitCode, 1) << "already gone";
    EXPECT_EQ(run({u"ext-delete-import"_s, u"--yes"_s}).exitCode, 2);
}

LIRADO_ON_EVERY_ENGINE(CliSacemHoldingTest);
