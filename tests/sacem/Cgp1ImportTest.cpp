#include "Cgp1Lines.h"
#include "core/Prompter.h"
#include "sacem/Cgp1Import.h"
#include "support/CurrentDatabaseTest.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace cgp1test;

namespace {

class Cgp1ImportTest : public CurrentDatabaseTest {
protected:
    QString writeFile(const QList<QByteArray>& lines, const QByteArray& eol = "\r\n")
    {
        const QString path = dir.filePath(u"contrats%1.txt"_s.arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QByteArray& line : lines)
            file.write(line + eol);
        return path;
    }

    bool import(const QString& path)
    {
        SilentProgress progress;
        Cgp1Import importer(db(), prompter, progress);
        const bool done = importer.run(path);
        counters = importer.counters();
        finalMessage = importer.finalMessage();
        return done;
    }

    // code|codeced|codecess|datedeb|datefin|nomced|nomcess of every contract.
    QStringList contracts()
    {
        QStringList rows;
        QSqlQuery q = db().select(u"SELECT Code, CodeCed, CodeCess, DateDeb, DateFin, NomCed, NomCess FROM ExtCG"_s);
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < 7; ++i)
                fields << q.value(i).toString();
            rows << fields.join(u'|');
        }
        rows.sort();
        return rows;
    }

    // codecae|nom|numimport of every external holder.
    QStringList holders()
    {
        QStringList rows;
        QSqlQuery q = db().select(u"SELECT CodeCAE, nom, NumImport FROM ExtAD"_s);
        while (q.next())
            rows << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
        rows.sort();
        return rows;
    }

    QTemporaryDir dir;
    int files = 0;
    ScriptedPrompter prompter;
    Cgp1Import::Counters counters;
    QString finalMessage;
};

TEST_P(Cgp1ImportTest, ContractsAndTheirUnknownPartiesAreStored)
{
    db().exec(u"INSERT INTO ExtAD (CodeCAE, nom, NumImport) VALUES ('000222222', 'Nom gardé', 3)"_s);
    ContractLine first;
    ContractLine second;
    second.code = u"000005678"_s;
    second.assignorCae = u"000333333"_s;
    second.assignorName = u"MUSIC ORIGINAL LTD"_s;
    second.start = u"00000000"_s;
    second.end = u"20301231"_s;
    ContractLine noParty; // SACEM's zeros and blanks name nobody
    noParty.code = u"000009999"_s;
    noParty.assignorCae = u"000000000"_s;
    noParty.assigneeCae = u"         "_s;

    ASSERT_TRUE(import(writeFile({header(), first.bytes(), second.bytes(), noParty.bytes(), "99999999 FIN"})));
    EXPECT_EQ(contracts(), (QStringList{
                               u"000001234|000111111|000222222|20200101||EDITIONS ORIGINE|EDITIONS DU LIRADO"_s,
                               u"000005678|000333333|000222222||20301231|MUSIC ORIGINAL LTD|EDITIONS DU LIRADO"_s,
                               u"000009999|000000000||20200101||EDITIONS ORIGINE|EDITIONS DU LIRADO"_s,
                           }));
    // The assignee was known: neither added again nor renamed.
    EXPECT_EQ(holders(), (QStringList{u"000111111|EDITIONS ORIGINE|0"_s, u"000222222|Nom gardé|3"_s,
                                      u"000333333|MUSIC ORIGINAL LTD|0"_s}));
    EXPECT_EQ(counters.contractsRead, 3);
    EXPECT_EQ(counters.contractsAdded, 3);
    EXPECT_EQ(counters.contractsReplaced, 0);
    EXPECT_EQ(counters.holdersAdded, 2);
    EXPECT_EQ(counters.linesIgnored, 0);
    EXPECT_EQ(finalMessage, u"Import Terminé."_s);
    EXPECT_TRUE(prompter.allTexts().isEmpty());
}

TEST_P(Cgp1ImportTest, ImportingAgainReplacesByCodeAndKeepsAbsentContracts)
{
    ContractLine kept;
    kept.code = u"000000077"_s;
    ContractLine changed;
    ASSERT_TRUE(import(writeFile({header(), kept.bytes(), changed.bytes()})));

    changed.end = u"20251231"_s;
    changed.assigneeName = u"LIRADO EDITIONS"_s;
    ASSERT_TRUE(import(writeFile({header(), changed.bytes()}, "\n")));
    EXPECT_EQ(contracts(), (QStringList{
                               u"000000077|000111111|000222222|20200101||EDITIONS ORIGINE|EDITIONS DU LIRADO"_s,
                               u"000001234|000111111|000222222|20200101|20251231|EDITIONS ORIGINE|LIRADO EDITIONS"_s,
                           }));
    EXPECT_EQ(counters.contractsRead, 1);
    EXPECT_EQ(counters.contractsAdded, 0);
    EXPECT_EQ(counters.contractsReplaced, 1);
    EXPECT_EQ(counters.holdersAdded, 0);
    EXPECT_EQ(holders().size(), 2);
}

TEST_P(Cgp1ImportTest, LinesLookingLikeContractsThatCannotBeReadAreCountedAndNamed)
{
    ContractLine shortLine;
    shortLine.tail.clear(); // 144 characters
    ContractLine noCode;
    noCode.code = u"000000000"_s;
    ContractLine good;
    good.code = u"000004321"_s;
    ASSERT_TRUE(import(writeFile({header(), shortLine.bytes(), noCode.bytes(), good.bytes(), "12 autre chose"})));
    EXPECT_EQ(counters.contractsRead, 1);
    EXPECT_EQ(counters.linesIgnored, 2);
    EXPECT_EQ(contracts().size(), 1);
    EXPECT_EQ(finalMessage,
              u"Import Terminé.\r\n2 lignes ressemblant à des contrats ont été ignorées "
              u"(trop courtes ou sans numéro de contrat)."_s);
}

TEST_P(Cgp1ImportTest, BadFilesAreRefusedInFrenchAndWriteNothing)
{
    const QString noHeader = writeFile({ContractLine().bytes()});
    const QString shortHeader = writeFile({"0000000000000000    CGP", ContractLine().bytes()});
    const QString empty = writeFile({}, {});
    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {dir.filePath(u"absent.txt"_s), u"Aucun Ficher à importer !"_s},
        {QString(), u"Aucun Ficher à importer !"_s},
        {noHeader, u"Ce fichier n'est pas au format CG1 Correct."_s},
        {shortHeader, u"Ce fichier n'est pas au format CG1 Correct."_s},
        {empty, u"Ce fichier n'est pas au format CG1 Correct."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        prompter = {};
        EXPECT_FALSE(import(c.path));
        EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error), QStringList{c.message});
    }
    EXPECT_TRUE(contracts().isEmpty());
    EXPECT_TRUE(holders().isEmpty());
}

TEST_P(Cgp1ImportTest, AFailureHalfWayLeavesTheTablesAsTheyWere)
{
    ContractLine first;
    first.assigneeCae = u"000000000"_s;
    ContractLine second;
    second.code = u"000000002"_s;
    second.assignorCae = u"000444444"_s;
    const QString path = writeFile({header(), first.bytes(), second.bytes()});
    // The first contract is stored, the second one's new holder cannot be.
    db().exec(u"CREATE UNIQUE INDEX cgp1_refuse ON ExtAD(NumImport)"_s);
    EXPECT_FALSE(import(path));
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
    EXPECT_TRUE(contracts().isEmpty());
    EXPECT_TRUE(holders().isEmpty());
}

LIRADO_ON_EVERY_ENGINE(Cgp1ImportTest);

} // namespace
