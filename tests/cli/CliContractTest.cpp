// Contract generation through the batch program, with the starter templates
// copied beside it and the demo catalogue.
#include "cli/CliFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class CliContractTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s, u"--demo"_s}).exitCode, 0);
    }
    QStringList command(const QString& cocv) const
    {
        return {u"contracts"_s, u"--cocv"_s, cocv, u"--out"_s, out.path()};
    }

    QTemporaryDir out;
};

} // namespace

TEST_P(CliContractTest, ACoPublishedDemoWorkGetsFiveDocumentsFromTheStarterTemplates)
{
    const CliRun first = run(command(u"1124907693"_s));
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.out + first.err);
    EXPECT_TRUE(first.out.contains(u"Attention, le contrat de co-édition DOIT être ajusté manuellement\n"_s));
    EXPECT_TRUE(first.out.contains(u"Création des documents terminée.\n"_s));
    const QStringList files = QDir(out.path()).entryList(QDir::Files);
    EXPECT_EQ(files.size(), 5) << qPrintable(files.join(u' '));
    for (const QString& name : files) {
        QFile file(QDir(out.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_TRUE(text.startsWith("{\\rtf1\\ansi\\ansicpg1252")) << qPrintable(name);
        EXPECT_FALSE(text.contains("___")) << qPrintable(name);
        // Braces balance: no value broke the document's groups.
        EXPECT_EQ(text.count('{') - text.count("\\{"), text.count('}') - text.count("\\}")) << qPrintable(name);
    }

    // Without --yes the documents already there are kept as they are.
    QFile power(QDir(out.path()).filePath(files.filter(u"_Pouvoir.rtf"_s).value(0)));
    ASSERT_TRUE(power.open(QIODevice::ReadOnly));
    const QByteArray before = power.readAll();
    power.close();
    const CliRun refused = run(command(u"1124907693"_s));
    EXPECT_NE(refused.exitCode, 0);
    ASSERT_TRUE(power.open(QIODevice::ReadOnly));
    EXPECT_EQ(power.readAll(), before);
    power.close();
    EXPECT_EQ(run(command(u"1124907693"_s) + QStringList{u"--yes"_s}).exitCode, 0);
}

TEST_P(CliContractTest, AWorkWithoutContractDateWritesNothing)
{
    const CliRun run1 = run(command(u"1067341369"_s));
    EXPECT_NE(run1.exitCode, 0);
    EXPECT_TRUE(run1.out.contains(u"La date de début du contrat n'a pas été saisie"_s)) << qPrintable(run1.out);
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

LIRADO_ON_EVERY_ENGINE(CliContractTest);
