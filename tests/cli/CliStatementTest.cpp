// Statements through the batch program: "compute" runs "Calculer !" and prints
// the estimate, "statement" prints the totals of one holder or group.
#include "cli/CliFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class CliStatementTest : public CliTest {
protected:
    void SetUp() override
    {
        // The batch program keeps the dates of its last calculation among the
        // user's preferences: give each run a folder of its own.
        previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", preferences.path().toLocal8Bit());
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        db().exec(u"INSERT INTO Societes (Nom) VALUES (?)"_s, {u"Editions Tivane"_s});
        company = QString::number(db().lastInsertId(u"Societes"_s, u"Id"_s));
        db().exec(u"UPDATE Config SET DecAgessa = 1, DecAssCsgI = 95, DecCSGI = 5.1, DecSeuil = 50"_s);
        db().exec(u"INSERT INTO Rubriques (code, nom, scode) VALUES (777, 'RADIO TEST', '0777')"_s);
        db().exec(u"INSERT INTO OEU (Cocv, TitreLong, Societe) VALUES (?, ?, ?)"_s,
                  {u"W1"_s, u"LA CHANSON, 1"_s, company.toInt()});
        holder(u"NS000001"_s, u"DUPONT Jean"_s);
        holder(u"NS000002"_s, u"MARTIN Paul"_s);
        holder(u"NS000009"_s, u"GROUPE"_s, true);
        db().exec(u"INSERT INTO GroupesADLink (codecle_groupe, codecle_link) VALUES (?, ?)"_s,
                  {u"NS000009"_s, u"NS000002"_s});
        share(u"NS000001"_s, 50, true);
        share(u"NS000002"_s, 10, false);
        db().exec(u"INSERT INTO RepartDG (NumRepart, RepartOrigine, COCV, Rubrique, CodeAD, MontantDEP) "
                  "VALUES (?, ?, ?, ?, ?, ?)"_s,
                  {669, 669, u"W1"_s, u"0777"_s, u"000123456"_s, 2000.0});
        db().exec(u"INSERT INTO CreditsEx (codecle, Societe, datecredit, montant, libelle) VALUES (?, ?, ?, ?, ?)"_s,
                  {u"NS000001"_s, company.toInt(), QDate(2025, 3, 31), 0.25, u"Avance"_s});
    }
    void TearDown() override
    {
        CliTest::TearDown();
        qputenv("XDG_CONFIG_HOME", previousConfig);
    }
    void holder(const QString& code, const QString& name, bool group = false)
    {
        db().exec(u"INSERT INTO AD (CodeCle, Nom, IsGroupeAd) VALUES (?, ?, ?)"_s, {code, name, group});
    }
    void share(const QString& code, double percent, bool precompte)
    {
        db().exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, QPDep, Precompte) VALUES (?, ?, ?, ?, ?)"_s,
                  {u"W1"_s, code, u"A"_s, percent, precompte});
    }
    // The name=value lines of a statement.
    static QMap<QString, QString> totals(const QString& out)
    {
        QMap<QString, QString> values;
        for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
            values.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        return values;
    }

    QTemporaryDir preferences;
    QByteArray previousConfig;
    QString company;
};

} // namespace

TEST_P(CliStatementTest, ComputePrintsTheEstimateAndStatementItsTotals)
{
    const CliRun computed = run({u"compute"_s, u"--from"_s, u"669"_s, u"--to"_s, u"669"_s, u"--sales-from"_s,
                                 u"2025-01-01"_s, u"--sales-to"_s, u"2025-03-31"_s});
    ASSERT_EQ(computed.exitCode, 0) << qPrintable(computed.err);
    EXPECT_EQ(computed.out, u"societe,codecle,nom,montant\n"_s + company + u",NS000001,DUPONT Jean,1000.00\n"_s
                                + company + u",NS000002,MARTIN Paul,200.00\n"_s);

    QTemporaryDir files;
    const QString linesFile = files.filePath(u"lignes.csv"_s);
    const CliRun printed =
        run({u"statement"_s, u"--company"_s, company, u"--holder"_s, u"NS000001"_s, u"--lines"_s, linesFile});
    ASSERT_EQ(printed.exitCode, 0) << qPrintable(printed.err);
    const QStringList names = {u"totbrut"_s,  u"credit"_s,    u"acompte"_s,      u"frais"_s,     u"creditsex"_s,
                               u"seam"_s,     u"tot1"_s,      u"tvaplus"_s,      u"tvamoins"_s,  u"agessa"_s,
                               u"csgi"_s,     u"csgni"_s,     u"rds"_s,          u"netimposable"_s, u"net"_s,
                               u"charges"_s};
    QStringList printedNames;
    for (const QString& line : printed.out.split(u'\n', Qt::SkipEmptyParts))
        printedNames << line.section(u'=', 0, 0);
    EXPECT_EQ(printedNames, names);
    const auto t = totals(printed.out);
    // The credit of the last day of the sales dates counts.
    EXPECT_EQ(t.value(u"totbrut"_s), u"1000"_s);
    EXPECT_EQ(t.value(u"creditsex"_s), u"0.25"_s);
    EXPECT_EQ(t.value(u"tot1"_s), u"1000.25"_s);
    EXPECT_EQ(t.value(u"agessa"_s), u"10"_s);
    EXPECT_EQ(t.value(u"charges"_s), u"1"_s);
    // Full precision, as computed.
    EXPECT_EQ(t.value(u"tvaplus"_s).toDouble(), 1000.25 * 0.055);

    QFile file(linesFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              u"cocv,titre,type,repartorigine,provenance,quantite,montant,qp,du,codecle\n"
              "W1,\"LA CHANSON, 1\",DEP,669,RADIO TEST,0,2000,50,1000,NS000001\n"_s);
}

TEST_P(CliStatementTest, WithSalesThePhotocopyShareOfThePeriodOfTheRangeCounts)
{
    db().exec(u"INSERT INTO periodes (repartmin, repartmax, datemin, datemax, libelle, SeamARepartir) "
              "VALUES (?, ?, ?, ?, ?, ?)"_s,
              {669, 669, QDate(2025, 1, 1), QDate(2025, 4, 1), u"1er trimestre 2025"_s, 30.0});
    db().exec(u"UPDATE OAd SET QPPartitions = CASE WHEN CodeCle = ? THEN 60 ELSE 40 END"_s, {u"NS000001"_s});
    db().exec(u"INSERT INTO Produits (cocv) VALUES (?)"_s, {u"W1"_s});
    db().exec(u"INSERT INTO Mvts (datemvt, IdProduit, TypeMvt, MontantTot) VALUES (?, ?, ?, ?)"_s,
              {QDate(2025, 2, 1), db().lastInsertId(u"Produits"_s, u"id"_s), 1, 100.0});
    ASSERT_EQ(run({u"compute"_s, u"--from"_s, u"669"_s, u"--to"_s, u"669"_s, u"--sales-from"_s, u"2025-01-01"_s,
                   u"--sales-to"_s, u"2025-03-31"_s})
                  .exitCode,
              0);

    const CliRun printed =
        run({u"statement"_s, u"--company"_s, company, u"--holder"_s, u"NS000001"_s, u"--gescom"_s});
    ASSERT_EQ(printed.exitCode, 0) << qPrintable(printed.err);
    const auto t = totals(printed.out);
    // 30 shared over sales of 100 × 100 %: 60 % of 100 × 0.3.
    EXPECT_DOUBLE_EQ(t.value(u"seam"_s).toDouble(), 18);
    EXPECT_DOUBLE_EQ(t.value(u"tot1"_s).toDouble(), 1000 + 0.25 + 18);
}

TEST_P(CliStatementTest, AGroupIsPaidOnWhatTheMembersPrecompteLeaves)
{
    ASSERT_EQ(run({u"compute"_s, u"--from"_s, u"669"_s, u"--to"_s, u"669"_s}).exitCode, 0);
    db().exec(u"UPDATE Config SET DecSeuil = 200"_s);
    const CliRun printed = run({u"statement"_s, u"--company"_s, company, u"--group"_s, u"NS000009"_s});
    ASSERT_EQ(printed.exitCode, 0) << qPrintable(printed.err);
    const auto t = totals(printed.out);
    EXPECT_EQ(t.value(u"totbrut"_s), u"100"_s); // 10 % of the half left by the précompte
    EXPECT_EQ(t.value(u"net"_s), u"100"_s);     // under the threshold: paid gross
    EXPECT_EQ(t.value(u"charges"_s), u"0"_s);
}

TEST_P(CliStatementTest, WrongUsageAndWhatIsNotThereAreRefused)
{
    EXPECT_EQ(run({u"compute"_s, u"--from"_s, u"669"_s}).exitCode, 2);
    EXPECT_EQ(run({u"compute"_s, u"--from"_s, u"669"_s, u"--to"_s, u"669"_s, u"--sales-from"_s, u"2025-13-01"_s,
                   u"--sales-to"_s, u"2025-03-31"_s})
                  .exitCode,
              2);
    EXPECT_EQ(run({u"statement"_s, u"--company"_s, company}).exitCode, 2);
    EXPECT_EQ(run({u"statement"_s, u"--company"_s, company, u"--holder"_s, u"NS000001"_s, u"--group"_s,
                   u"NS000009"_s})
                  .exitCode,
              2);
    // The statement is printed as well as totalled, without any display.
    QTemporaryDir printed;
    const QString pdfPath = printed.filePath(u"decompte.pdf"_s);
    const CliRun pdf = run({u"statement"_s, u"--company"_s, company, u"--holder"_s, u"NS000001"_s, u"--pdf"_s, pdfPath});
    EXPECT_EQ(pdf.exitCode, 0) << qPrintable(pdf.err);
    EXPECT_TRUE(pdf.out.contains(u"totbrut="_s));
    EXPECT_GT(QFileInfo(pdfPath).size(), 0);
    EXPECT_FALSE(pdf.err.contains(u"XDG_RUNTIME_DIR"_s)) << "no warning of the graphical layer on stderr";
    const CliRun unknown = run({u"statement"_s, u"--company"_s, company, u"--holder"_s, u"NS404404"_s});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(u"NS404404"_s)) << qPrintable(unknown.err);
}

LIRADO_ON_EVERY_ENGINE(CliStatementTest);
