// The balance of the accounts of a period, from the last statement
// calculation, the accounts, the payments and the sheet-music sales, on
// every engine; its listing and its spreadsheet carry the period's year.

#include "core/Database.h"
#include "core/Progress.h"
#include "core/report/ReportRenderer.h"
#include "statements/AccountBalance.h"
#include "support/CurrentDatabaseTest.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> zipMember(const QString& zip, const QString& member)
{
    const QString unzip = QStandardPaths::findExecutable(u"unzip"_s);
    if (unzip.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(unzip, {u"-p"_s, zip, member});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

class AccountBalanceTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        holder(u"NS000001"_s, u"Dupont"_s, false);
        holder(u"NS000002"_s, u"Martin"_s, true);
        holder(u"NS000003"_s, u"Zoé"_s, false);
        holder(u"VURUVOD1"_s, u"Vuruvod"_s, false);
        holder(u"NS000004"_s, u"Sans rien"_s, false);

        account(u"NS000001"_s, 1, 100.0, 10.0);
        // Two companies: both accounts count.
        account(u"NS000002"_s, 1, 20.0, QVariant());
        account(u"NS000002"_s, 2, 30.0, QVariant());

        // The last calculation, whatever range it covered.
        amount(u"W1"_s, 1, 200.0);
        amount(u"W1"_s, 2, 100.0);
        amount(u"W2"_s, 3, 50.0);
        amount(u"W3"_s, 1, 0.5);
        share(u"W1"_s, u"NS000001"_s, 1, 50);
        share(u"W1"_s, u"NS000001"_s, 2, 25);
        share(u"W1"_s, u"NS000002"_s, 1, 50);
        share(u"W2"_s, u"NS000002"_s, 3, 100);
        share(u"W3"_s, u"NS000003"_s, 1, 25);
        share(u"W1"_s, u"VURUVOD1"_s, 2, 75);

        payment(u"NS000001"_s, QDate(2025, 1, 1), 40.0);
        payment(u"NS000001"_s, QDate(2025, 6, 30), 10.0);
        payment(u"NS000001"_s, QDate(2025, 7, 1), 1000.0);
        payment(u"NS000001"_s, QDate(2024, 12, 31), 500.0);

        db().exec(u"INSERT INTO produits (cotage, cocv) VALUES (?, ?)"_s, {u"EL 1"_s, u"W1"_s});
        const qint64 product = db().lastInsertId(u"produits"_s, u"id"_s);
        sale(product, 1, QDateTime(QDate(2025, 3, 1), QTime(10, 0)), 1000.0);
        sale(product, 1, QDateTime(QDate(2025, 7, 1), QTime(0, 0)), 999.0); // the day after the last is left out
        sale(product, 2, QDateTime(QDate(2025, 3, 1), QTime(0, 0)), 777.0);  // not a sale
        sale(product, 1, QDateTime(QDate(2024, 12, 31), QTime(0, 0)), 555.0);
        db().exec(u"INSERT INTO oad (cocv, codecle, qppartitions) VALUES (?, ?, ?)"_s, {u"W1"_s, u"NS000001"_s, 60.0});
        db().exec(u"INSERT INTO oad (cocv, codecle, qppartitions) VALUES (?, ?, ?)"_s, {u"W1"_s, u"NS000002"_s, 40.0});
    }

    void holder(const QString& key, const QString& name, bool managed)
    {
        db().exec(u"INSERT INTO ad (codecle, nom, gereparlirado) VALUES (?, ?, ?)"_s, {key, name, managed});
    }
    void account(const QString& key, int company, double lastBrut, const QVariant& fees)
    {
        db().exec(u"INSERT INTO comptes (codecle, societe, lastbrut, frais) VALUES (?, ?, ?, ?)"_s,
                  {key, company, lastBrut, fees.isValid() ? fees : QVariant(QMetaType::fromType<double>())});
    }
    void amount(const QString& cocv, int type, double montant)
    {
        db().exec(u"INSERT INTO tmpdroits (cocv, typedroits, montant, periode) VALUES (?, ?, ?, ?)"_s,
                  {cocv, type, montant, u"0601"_s});
    }
    void share(const QString& cocv, const QString& key, int type, double qp)
    {
        db().exec(u"INSERT INTO tmpquoteparts (cocv, codecle, typedroits, qp) VALUES (?, ?, ?, ?)"_s,
                  {cocv, key, type, qp});
    }
    void payment(const QString& key, const QDate& day, double gross)
    {
        db().exec(u"INSERT INTO reglements (codecle, societe, datemvt, montantbrut) VALUES (?, ?, ?, ?)"_s,
                  {key, 1, day, gross});
    }
    void sale(qint64 product, int type, const QDateTime& when, double total)
    {
        db().exec(u"INSERT INTO mvts (idproduit, typemvt, datemvt, montanttot) VALUES (?, ?, ?, ?)"_s,
                  {product, type, when, total});
    }

    accountperiods::Period period(int year)
    {
        db().exec(u"INSERT INTO periodes (repartmin, repartmax, datemin, datemax, libelle, annee, seamarepartir) "
                  u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                  {669, 670, QDate(2025, 1, 1), QDate(2025, 6, 30), u"1er semestre"_s, year, 1000.0});
        return *accountperiods::find(db(), int(db().lastInsertId(u"periodes"_s, u"id_periode"_s)));
    }

    accountbalance::Balance balance(int year = 2025)
    {
        SilentProgress progress;
        return accountbalance::compute(db(), period(year), progress);
    }

    static const accountbalance::Line* lineOf(const accountbalance::Balance& b, const QString& key)
    {
        for (const accountbalance::Line& l : b.lines)
            if (l.codeCle == key)
                return &l;
        return nullptr;
    }
};

} // namespace

TEST_P(AccountBalanceTest, EachHolderHisCreditEarningsPaymentsAndSalesShare)
{
    const accountbalance::Balance b = balance();
    QStringList keys;
    for (const accountbalance::Line& l : b.lines)
        keys << l.codeCle;
    EXPECT_EQ(keys, (QStringList{u"NS000001"_s, u"NS000002"_s, u"NS000003"_s, u"NS000004"_s}))
        << "by code, VURUVOD1 left out";

    const accountbalance::Line* dupont = lineOf(b, u"NS000001"_s);
    ASSERT_NE(dupont, nullptr);
    EXPECT_EQ(dupont->nom, u"Dupont"_s);
    EXPECT_DOUBLE_EQ(dupont->credit, 100.0);
    EXPECT_DOUBLE_EQ(dupont->montant, 115.0) << "200 x 50 % + 100 x 25 %, less the fees of 10";
    EXPECT_DOUBLE_EQ(dupont->reglement, 50.0) << "payments from the first to the last day, both included";
    EXPECT_DOUBLE_EQ(dupont->solde, 165.0);
    EXPECT_DOUBLE_EQ(dupont->ventes, 600.0);
    EXPECT_NEAR(dupont->partSeam, 1000.0, 1e-9);

    const accountbalance::Line* martin = lineOf(b, u"NS000002"_s);
    ASSERT_NE(martin, nullptr);
    EXPECT_DOUBLE_EQ(martin->credit, 50.0);
    EXPECT_DOUBLE_EQ(martin->montant, 150.0);
    EXPECT_DOUBLE_EQ(martin->solde, 200.0);
    EXPECT_DOUBLE_EQ(martin->ventes, 400.0) << "a holder the program manages still has his sales";
    EXPECT_NEAR(martin->partSeam, 666.6666666, 1e-6);
    EXPECT_DOUBLE_EQ(b.totalVentes, 600.0) << "sales shares of managed holders are left out of the total";

    const accountbalance::Line* zoe = lineOf(b, u"NS000003"_s);
    ASSERT_NE(zoe, nullptr);
    EXPECT_DOUBLE_EQ(zoe->montant, 0.13) << "0.125 rounds half up";
    const accountbalance::Line* none = lineOf(b, u"NS000004"_s);
    ASSERT_NE(none, nullptr);
    EXPECT_DOUBLE_EQ(none->solde, 0.0);
    EXPECT_DOUBLE_EQ(none->partSeam, 0.0);
}

TEST_P(AccountBalanceTest, NoSalesGiveNoSeamShare)
{
    db().exec(u"DELETE FROM mvts"_s);
    const accountbalance::Balance b = balance();
    EXPECT_DOUBLE_EQ(b.totalVentes, 0.0);
    for (const accountbalance::Line& l : b.lines)
        EXPECT_DOUBLE_EQ(l.partSeam, 0.0) << qPrintable(l.codeCle);
}

TEST_P(AccountBalanceTest, ListingAndSpreadsheetCarryThePeriodsYear)
{
    const accountbalance::Balance b = balance(2031);
    const TableReport table = accountbalance::table(b);
    EXPECT_EQ(table.title, u"Balance 2031"_s);
    QStringList captions;
    for (const TableColumn& c : table.columns)
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{u"Nom de l'ayant droit"_s, u"Code clé"_s, u"Crédit"_s, u"Crédits 2031"_s,
                                     u"Débits 2031"_s, u"Solde 2031"_s, u"Ventes"_s, u"Part SEAM"_s}));
    const QString subtitles = table.subtitles.join(u'|');
    EXPECT_TRUE(subtitles.contains(u"SEAM à répartir : 1 000,00 €"_s)) << qPrintable(subtitles);
    EXPECT_TRUE(subtitles.contains(u"Total ventes : 600,00 €"_s));
    EXPECT_TRUE(table.shadeAlternateLines);
    for (int i = 2; i < table.columns.size(); ++i)
        EXPECT_TRUE(table.columns.at(i).total) << qPrintable(table.columns.at(i).caption);

    const QList<QStringList> pages = ReportRenderer::pageTexts(table.toReport());
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.first().contains(u"Solde 2031"_s));
    EXPECT_FALSE(pages.first().join(u'|').contains(u"2004"_s));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"balance.xlsx"_s);
    QString error;
    ASSERT_TRUE(accountbalance::exportXlsx(b, path, &error)) << qPrintable(error);
    const std::optional<QString> strings = zipMember(path, u"xl/sharedStrings.xml"_s);
    if (!strings)
        GTEST_SKIP() << "unzip is needed to read the spreadsheet back";
    EXPECT_TRUE(strings->contains(u"Crédits 2031"_s)) << qPrintable(*strings);
    EXPECT_TRUE(strings->contains(u"Débits 2031"_s));
    EXPECT_TRUE(strings->contains(u"Solde 2031"_s));
    EXPECT_FALSE(strings->contains(u"2004"_s));
}

LIRADO_ON_EVERY_ENGINE(AccountBalanceTest);
