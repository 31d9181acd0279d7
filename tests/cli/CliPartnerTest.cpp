// The exchanges with partner publishers, as a script drives them.
#include "cli/CliFixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CliPartnerTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s, u"--demo"_s}).exitCode, 0);
        ASSERT_EQ(run({u"sql"_s, u"INSERT INTO tiers (id, nom) VALUES (90, 'Partenaire d''essai')"_s}).exitCode, 0);
    }

    static QByteArray digest(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    }
};

TEST_P(CliPartnerTest, CodesOfWorksAreCreatedAddedAndListed)
{
    const CliRun added = run({u"coroe-add"_s, u"--tiers"_s, u"90"_s, u"--cocv"_s, u"1014382207"_s, u"--num"_s,
                              u"0000002"_s});
    ASSERT_EQ(added.exitCode, 0) << qPrintable(added.err);
    const CliRun refused = run({u"coroe-add"_s, u"--tiers"_s, u"90"_s, u"--cocv"_s, u"1014382318"_s, u"--num"_s,
                                u"123"_s});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(u"Le numéro doit avoir 7 chiffres"_s)) << qPrintable(refused.err);

    const CliRun created = run({u"coroe-create"_s, u"--tiers"_s, u"90"_s});
    ASSERT_EQ(created.exitCode, 0) << qPrintable(created.err);
    EXPECT_TRUE(created.out.startsWith(u"Création de "_s)) << qPrintable(created.out);
    const CliRun listed = run({u"coroe-list"_s, u"--tiers"_s, u"90"_s});
    ASSERT_EQ(listed.exitCode, 0);
    const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.first(), u"cocv,num"_s);
    EXPECT_TRUE(lines.contains(u"1014382207,0000002"_s));
    EXPECT_FALSE(listed.out.contains(u",2\n"_s)) << "the number taken as 0000002 is not given again";

    const CliRun again = run({u"coroe-create"_s, u"--tiers"_s, u"90"_s});
    EXPECT_EQ(again.out, u"Toutes les oeuvres ont déjà une correspondance pour ce tiers\n"_s);
}

TEST_P(CliPartnerTest, TheShipmentOfAFixedDateIsTheSameFileOnEveryRun)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(u"premier.txt"_s);
    const QStringList command{u"export-catship"_s, u"--company"_s, u"1"_s, u"--tiers"_s, u"90"_s,
                              u"--date"_s, u"2026-12-01"_s};
    const CliRun written = run(command + QStringList{first});
    ASSERT_EQ(written.exitCode, 0) << qPrintable(written.err);
    EXPECT_TRUE(written.out.startsWith(u"Catalog Shipment créé : "_s)) << qPrintable(written.out);

    const QString second = dir.filePath(u"second.txt"_s);
    const CliRun rewritten = run(command + QStringList{second});
    ASSERT_EQ(rewritten.exitCode, 0) << qPrintable(rewritten.err);
    EXPECT_TRUE(rewritten.out.contains(u"0 nouveau(x) code(s) d'oeuvre, 0 nouveau(x)"_s)) << qPrintable(rewritten.out);
    EXPECT_EQ(digest(first), digest(second));

    const CliRun kept = run(command + QStringList{first});
    EXPECT_EQ(kept.exitCode, 1) << "an existing file is replaced only with --yes";
    EXPECT_EQ(run(command + QStringList{u"--yes"_s, first}).exitCode, 0);
}

} // namespace

LIRADO_ON_EVERY_ENGINE(CliPartnerTest);
