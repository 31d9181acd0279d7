// The Config row as the settings window edits it, and the import code given
// to a company, on every engine.

#include "core/Prompter.h"
#include "core/Progress.h"
#include "core/schema/NewDatabase.h"
#include "core/settings/CompanyImportCode.h"
#include "core/settings/ConfigSession.h"
#include "core/settings/SettingsLookups.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SettingsTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"UPDATE Config SET DecAgessa = ?, DecCSGI = ?, DecAssCsgI = ?, DecSeuil = ?, "
                  u"DecPeriodeReelle = ?, TypeVenteEuropa = ?"_s,
                  {1.1, 2.4, 98.25, 15.0, false, 2});
    }

    QVariant stored(const QString& field) { return db().scalar(u"SELECT "_s + field + u" FROM Config"_s); }

    struct ExtCgRow {
        QString code;
        QString codecess;
        QString nomcess;
    };
    QList<ExtCgRow> extCg()
    {
        QList<ExtCgRow> rows;
        QSqlQuery q = db().select(u"SELECT Code, CodeCess, NomCess FROM ExtCG ORDER BY COALESCE(Code, ''), NomCess"_s);
        while (q.next())
            rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
        return rows;
    }

    ScriptedPrompter prompter;
};

const QString kNoCae = u"Donnez d'abord un code Cae à cette société"_s;
const QString kAlreadyImported =
    u"Cette société a déjà un numéro d'import\r\nModifier son code ?\r\nCette opération est dangereuse et irréversible"_s;

} // namespace

TEST_P(SettingsTest, PostWritesTheEditedCopyOfConfig)
{
    ConfigSession session(db(), prompter);
    EXPECT_DOUBLE_EQ(session.value(ConfigField::DecAgessa).toDouble(), 1.1);
    EXPECT_FALSE(session.isModified());

    ASSERT_TRUE(session.setValue(ConfigField::DecAgessa, 1.15));
    ASSERT_TRUE(session.setValue(ConfigField::DecPeriodeReelle, true));
    ASSERT_TRUE(session.setValue(ConfigField::DepotToEuropa, 3));
    ASSERT_TRUE(session.setValue(ConfigField::DecSeuil, QVariant()));
    EXPECT_TRUE(session.isModified());
    // Nothing reaches the database before the window says Ok.
    EXPECT_DOUBLE_EQ(stored(u"DecAgessa"_s).toDouble(), 1.1);

    ASSERT_TRUE(session.post());
    EXPECT_DOUBLE_EQ(stored(u"DecAgessa"_s).toDouble(), 1.15);
    EXPECT_TRUE(stored(u"DecPeriodeReelle"_s).toBool());
    EXPECT_EQ(stored(u"DepotToEuropa"_s).toInt(), 3);
    EXPECT_TRUE(stored(u"DecSeuil"_s).isNull());
    EXPECT_DOUBLE_EQ(stored(u"DecCSGI"_s).toDouble(), 2.4);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Config"_s).toInt(), 1);
    EXPECT_TRUE(prompter.entries().isEmpty());
}

TEST_P(SettingsTest, CancelLeavesTheStoredConfigUnchanged)
{
    ConfigSession session(db(), prompter);
    ASSERT_TRUE(session.setValue(ConfigField::DecCSGI, 9.9));
    ASSERT_TRUE(session.setValue(ConfigField::DecAssCsgI, 50.0));
    session.cancel();
    EXPECT_FALSE(session.isModified());
    EXPECT_DOUBLE_EQ(session.value(ConfigField::DecCSGI).toDouble(), 2.4);
    // A post after the cancel has nothing left to write.
    ASSERT_TRUE(session.post());
    EXPECT_DOUBLE_EQ(stored(u"DecCSGI"_s).toDouble(), 2.4);
    EXPECT_DOUBLE_EQ(stored(u"DecAssCsgI"_s).toDouble(), 98.25);
}

TEST_P(SettingsTest, PostKeepsWhatAnotherWorkstationChangedInFieldsLeftAlone)
{
    ConfigSession session(db(), prompter);
    ASSERT_TRUE(session.setValue(ConfigField::DecAgessa, 1.2));

    auto other = scratch->reopen();
    other->exec(u"UPDATE Config SET DecRDS = ?"_s, {0.6});

    ASSERT_TRUE(session.post());
    EXPECT_DOUBLE_EQ(stored(u"DecAgessa"_s).toDouble(), 1.2);
    EXPECT_DOUBLE_EQ(stored(u"DecRDS"_s).toDouble(), 0.6);
}

TEST_P(SettingsTest, AssietteAcceptsOneToOneHundredOnly)
{
    struct Case {
        double value;
        bool accepted;
    };
    const Case cases[] = {{0.0, false}, {101.0, false}, {0.99, false}, {100.01, false}, {-5.0, false},
                          {1.0, true},  {100.0, true},  {98.25, true}, {50.0, true}};
    for (ConfigField field : {ConfigField::DecAssCsgI, ConfigField::DecAssCsgNI, ConfigField::DecAssRds}) {
        for (const Case& c : cases) {
            ConfigSession session(db(), prompter);
            const QVariant before = session.value(field);
            EXPECT_EQ(session.setValue(field, c.value), c.accepted)
                << qPrintable(configfields::name(field)) << " = " << c.value;
            if (c.accepted) {
                EXPECT_DOUBLE_EQ(session.value(field).toDouble(), c.value);
            } else {
                EXPECT_EQ(session.value(field), before) << qPrintable(configfields::name(field)) << " = " << c.value;
            }
        }
    }
    // The rule is the Assiette's alone: a rate may well be 0.
    ConfigSession session(db(), prompter);
    EXPECT_TRUE(session.setValue(ConfigField::DecRDS, 0.0));
    EXPECT_TRUE(session.setValue(ConfigField::DecAssRds, QVariant()));
}

TEST_P(SettingsTest, ARefusedAssietteNeverReachesTheDatabase)
{
    ConfigSession session(db(), prompter);
    EXPECT_FALSE(session.setValue(ConfigField::DecAssCsgI, 0.0));
    EXPECT_FALSE(session.setValue(ConfigField::DecAssCsgI, 101.0));
    ASSERT_TRUE(session.post());
    EXPECT_DOUBLE_EQ(stored(u"DecAssCsgI"_s).toDouble(), 98.25);
}

TEST_P(SettingsTest, ImportCodeNeedsACaeNumberFirst)
{
    for (const QVariant& cae : {QVariant(), QVariant(u""_s), QVariant(u"   "_s)}) {
        ScriptedPrompter p;
        EXPECT_EQ(CompanyImportCode(db(), p).assign(cae, u"Éditions du Lac"_s),
                  CompanyImportCode::Outcome::MissingCae);
        EXPECT_EQ(p.texts(ScriptedPrompter::Kind::Inform), QStringList{kNoCae});
        EXPECT_TRUE(p.texts(ScriptedPrompter::Kind::Ask).isEmpty());
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM ExtCG"_s).toInt(), 0);
}

TEST_P(SettingsTest, ImportCodeAddsTheCompanyAsAnAssignee)
{
    db().exec(u"INSERT INTO ExtCG (Code, CodeCed, CodeCess, NomCed, NomCess) VALUES (?, ?, ?, ?, ?)"_s,
              {u"000000001"_s, u"111"_s, u"222"_s, u"Cédant"_s, u"Autre éditeur"_s});

    EXPECT_EQ(CompanyImportCode(db(), prompter).assign(u"00123456789"_s, u"L'Écho d'Or"_s),
              CompanyImportCode::Outcome::Added);

    EXPECT_TRUE(prompter.entries().isEmpty());
    const QList<ExtCgRow> rows = extCg();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.at(0).code.isEmpty());
    EXPECT_EQ(rows.at(0).codecess, u"00123456789"_s);
    EXPECT_EQ(rows.at(0).nomcess, u"L'Écho d'Or"_s);
    EXPECT_EQ(rows.at(1).nomcess, u"Autre éditeur"_s);
}

TEST_P(SettingsTest, ImportCodeAlreadyThereIsRewrittenOnlyOnYes)
{
    struct Case {
        Answer answer;
        CompanyImportCode::Outcome outcome;
        QString expectedName;
    };
    const Case cases[] = {{Answer::Yes, CompanyImportCode::Outcome::Rewritten, u"Les Œuvres d'Aujourd'hui"_s},
                          {Answer::No, CompanyImportCode::Outcome::Kept, u"ANCIEN NOM"_s}};
    for (const Case& c : cases) {
        db().exec(u"DELETE FROM ExtCG"_s);
        db().exec(u"INSERT INTO ExtCG (CodeCess, NomCess) VALUES (?, ?)"_s, {u"00999"_s, u"ANCIEN NOM"_s});
        ScriptedPrompter p;
        p.planAnswer(c.answer);

        EXPECT_EQ(CompanyImportCode(db(), p).assign(u"00999"_s, u"Les Œuvres d'Aujourd'hui"_s), c.outcome);

        EXPECT_EQ(p.texts(ScriptedPrompter::Kind::Ask), QStringList{kAlreadyImported});
        const QList<ExtCgRow> rows = extCg();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.at(0).codecess, u"00999"_s);
        EXPECT_EQ(rows.at(0).nomcess, c.expectedName);
    }
}

TEST_P(SettingsTest, ImportCodeRewritesOneRowWhenSeveralContractsNameTheCompany)
{
    for (const QString& code : {u"000000001"_s, u"000000002"_s}) {
        db().exec(u"INSERT INTO ExtCG (Code, CodeCess, NomCess) VALUES (?, ?, ?)"_s,
                  {code, u"00999"_s, u"CONTRAT"_s});
    }
    prompter.planAnswer(Answer::Yes);
    ASSERT_EQ(CompanyImportCode(db(), prompter).assign(u"00999"_s, u"Nouveau nom"_s),
              CompanyImportCode::Outcome::Rewritten);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM ExtCG WHERE NomCess = ?"_s, {u"Nouveau nom"_s}).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM ExtCG WHERE NomCess = ?"_s, {u"CONTRAT"_s}).toInt(), 1);
}

TEST_P(SettingsTest, DropDownListsComeInLabelOrder)
{
    db().exec(u"DELETE FROM Depots"_s);
    for (const QString& nom : {u"Stock Paris"_s, u"Entrepôt Lyon"_s, u"Atelier"_s})
        db().exec(u"INSERT INTO Depots (Nom) VALUES (?)"_s, {nom});
    QStringList names;
    for (const LookupItem& item : settingslookups::depots(db())) {
        names << item.label;
        EXPECT_EQ(db().scalar(u"SELECT Nom FROM Depots WHERE id = ?"_s, {item.key}).toString(), item.label);
    }
    EXPECT_EQ(names, (QStringList{u"Atelier"_s, u"Entrepôt Lyon"_s, u"Stock Paris"_s}));

    const QList<LookupItem> types = settingslookups::movementTypes(db());
    ASSERT_FALSE(types.isEmpty());
    for (qsizetype i = 1; i < types.size(); ++i)
        EXPECT_LE(types.at(i - 1).label, types.at(i).label);
}

LIRADO_ON_EVERY_ENGINE(SettingsTest);
