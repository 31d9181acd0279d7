#include "core/Cp1252.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "sacem/Hrf2ContractFlag.h"
#include "sacem/Hrf2Export.h"
#include "sacem/Hrf2ExportHistory.h"
#include "support/CurrentDatabaseTest.h"
#include "Hrf2Fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace hrf2test;

namespace {

const QDate kDeclared(2026, 3, 9);

QString sp(int n)
{
    return QString(n, u' ');
}

// "Interrompre" clicked when the export reaches its n-th work.
class StopAt final : public Progress {
public:
    explicit StopAt(qint64 at) : m_at(at) {}
    void setStep(const QString&) override {}
    void setProgress(qint64 value, qint64) override { m_value = value; }
    bool cancelRequested() const override { return m_value >= m_at; }

private:
    qint64 m_at;
    qint64 m_value = 0;
};

// Runs a statement when the export reaches its n-th work: another
// workstation acting in the middle of the export.
class ActAt final : public Progress {
public:
    ActAt(qint64 at, std::function<void()> act) : m_at(at), m_act(std::move(act)) {}
    void setStep(const QString&) override {}
    void setProgress(qint64 value, qint64) override
    {
        if (value == m_at)
            m_act();
    }

private:
    qint64 m_at;
    std::function<void()> m_act;
};

class Hrf2ExportTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"INSERT INTO nationalites (pays, code2l, code3l) VALUES ('France', 'FR', 'FRA')"_s);
        sender = holder(db(), u"Éditions du Lirado"_s, u"123456789"_s);
        lirado = company(db(), u"LIRADO"_s, sender);
        durand = holder(db(), u"DURAND, Jean"_s, u"11111"_s);
        martin = holder(db(), u"MARTIN Paul"_s, u"22222"_s);
        warner = holder(db(), u"WARNER/CHAPPELL UK"_s, u"987654"_s);
        arranger = holder(db(), u"ARRANGEUR"_s, QString());
        contract(db(), u"12345"_s, u"987654"_s, u"WARNER/CHAPPELL (UK)"_s);
        match(db(), warner, u"12345"_s);
        match(db(), durand, u""_s);
    }

    // A work whose publisher holds the contract, with valid totals.
    qint64 simpleWork(const QString& title, std::optional<int> numexport = std::nullopt)
    {
        const qint64 id = work(db(), {title, lirado, {}, {}, u"GB"_s, numexport});
        share(db(), id, martin, {u"C"_s, 50, 50, 50, 50});
        share(db(), id, warner, {u"E"_s, 50, 50, 50, 50});
        return id;
    }

    Hrf2Export::Outcome exportTo(const QString& path, int maxWorks = 450, Progress* progress = nullptr)
    {
        SilentProgress silent;
        Hrf2Export exporter(db(), prompter, progress ? *progress : silent);
        Hrf2Export::Options options;
        options.filePath = path;
        options.companyId = int(lirado);
        options.declarationDate = kDeclared;
        options.maxWorks = maxWorks;
        const Hrf2Export::Outcome outcome = exporter.run(options);
        report = exporter.report();
        exportNumber = exporter.exportNumber();
        finalMessage = exporter.finalMessage();
        return outcome;
    }

    QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList titlesInFile(const QString& path)
    {
        QStringList titles;
        for (const QByteArray& line : contents(path).split('\n')) {
            if (line.mid(8, 2) == "11" && line.mid(20, 3) == "TOR")
                titles << cp1252::decode(line.mid(23, 50)).trimmed();
        }
        return titles;
    }

    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    qint64 sender = 0, lirado = 0, durand = 0, martin = 0, warner = 0, arranger = 0;
    QList<hrf2::CheckRow> report;
    int exportNumber = 0;
    QString finalMessage;
};

TEST_P(Hrf2ExportTest, TheFileIsTheLayoutByteForByte)
{
    // Inserted in the reverse of the file's order, shares too, so that only
    // the program's order can put them right.
    const qint64 ete = work(db(), {u"L'été (live)"_s, lirado, u"Version courte"_s, {}, u"FRA"_s});
    share(db(), ete, sender, {u"SE"_s, 0, 25, 0, 50});
    share(db(), ete, warner, {u"E"_s, 50, 25, 50, 25, false, u"Z"_s});
    share(db(), ete, arranger, {u"ARR"_s, 0, 16.67, 0, 0});
    share(db(), ete, durand, {u"CA"_s, 50, 33.33, 50, 25, true});
    const qint64 ebene = work(db(), {u"Ébène"_s, lirado, u"   "_s, u"1234567890"_s, u"GB"_s});
    share(db(), ebene, martin, {u"A"_s, 60, 60, 60, 60});
    share(db(), ebene, warner, {u"E"_s, 30, 30, 40, 40});
    ASSERT_EQ(ete, 1);
    ASSERT_EQ(ebene, 2);
    // Neither put aside, nor without contract, nor of another company is sent.
    simpleWork(u"A côté"_s, 0);
    const qint64 without = work(db(), {u"Sans contrat"_s, lirado});
    share(db(), without, durand, {u"E"_s, 100, 100, 100, 100});
    work(db(), {u"Autre société"_s, company(db(), u"AUTRE"_s)});

    const QString path = dir.filePath(u"Hrf2Sacem_09-03-2026.txt"_s);
    ASSERT_EQ(exportTo(path), Hrf2Export::Outcome::Exported);

    const QStringList records{
        u"00000000000000000000HRF2"_s + u"Éditions du Lirado"_s + sp(12) + u"0123456789"_s + u"00000000"_s
            + u"20260309"_s + u"00000000"_s + sp(32),
        u"0000000110000001"_s + sp(4) + sp(14) + u"2"_s + sp(13) + u"1234567890"_s + sp(5) + u"0000 CHTGB  NN"_s
            + sp(43),
        u"0000000211000001"_s + sp(4) + u"TOR"_s + u"Ébène"_s + sp(45) + sp(47),
        u"0000000320000001"_s + sp(4) + u"A  MARTIN Paul"_s + sp(19) + u"0000022222"_s + sp(3)
            + u"06000100000600010000"_s + sp(3) + u"06000000600000 0000000000"_s + sp(6),
        u"0000000420000001"_s + sp(4) + u"E  WARNER CHAPPELL UK"_s + sp(12) + u"0000987654"_s + sp(3)
            + u"03000100000300010000"_s + sp(3) + u"04000000400000 0000000000"_s + sp(6),
        u"0000000530000001"_s + sp(4) + u"0000123450000987654000000000 20200101"_s + sp(8)
            + u"WARNER CHAPPELL  UK "_s + sp(10) + sp(25),
        u"0000000610000002"_s + sp(4) + sp(14) + u"1"_s + sp(13) + sp(10) + sp(5) + u"0000 CHTFR AON"_s + sp(43),
        u"0000000711000002"_s + sp(4) + u"TOR"_s + u"L été  live "_s + sp(38) + sp(47),
        u"0000000811000002"_s + sp(4) + u"STR"_s + u"Version courte"_s + sp(36) + sp(47),
        u"0000000920000002"_s + sp(4) + u"CA DURAND  Jean"_s + sp(18) + u"0000011111"_s + sp(3)
            + u"05000100000333310000"_s + sp(3) + u"05000000250000A0000000000"_s + sp(6),
        u"0000001020000002"_s + sp(4) + u"ARRARRANGEUR"_s + sp(21) + u"0000000000"_s + sp(3)
            + u"00000000000166710000"_s + sp(3) + u"00000000000000 0000000000"_s + sp(6),
        u"0000001120000002"_s + sp(4) + u"E  WARNER CHAPPELL UK"_s + sp(12) + u"0000987654"_s + sp(3)
            + u"05000100000250010000"_s + sp(3) + u"05000000250000Z0000000000"_s + sp(6),
        u"0000001230000002"_s + sp(4) + u"0000123450000987654000000000 20200101"_s + sp(8)
            + u"WARNER CHAPPELL  UK "_s + sp(10) + sp(25),
        u"0000001320000002"_s + sp(4) + u"SE Éditions du Lirado"_s + sp(12) + u"0123456789"_s + sp(3)
            + u"00000000000250010000"_s + sp(3) + u"00000000500000 0000000000"_s + sp(6),
        u"99999999999999999999000013000002000002000000000006000000000002000000"_s + sp(52),
    };
    QByteArray expected;
    for (const QString& r : records) {
        ASSERT_EQ(r.size(), 120) << r.toStdString();
        expected += cp1252::encode(r) + "\r\n";
    }
    const QByteArray written = contents(path);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(QCryptographicHash::hash(written, QCryptographicHash::Sha256).toHex(),
              "6438a3006baa1cc0d5281ce8815998ef353691c53d6e06ed298eb443ee0d9b95");

    EXPECT_EQ(exportNumber, 1);
    EXPECT_EQ(finalMessage, u"Export N°1 terminé et validé le 09/03/2026, 2 oeuvre(s)"_s);
    ASSERT_EQ(report.size(), 1);
    EXPECT_EQ(report.at(0).idoe, ebene);
    EXPECT_EQ(report.at(0).etat, u"% invalide, fiche exportée."_s);
    EXPECT_DOUBLE_EQ(report.at(0).totpcoll, 90);
    EXPECT_DOUBLE_EQ(report.at(0).totmcoll, 100);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE numexport = 1"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM hrfexports WHERE numexport = 1 AND valide = TRUE"_s), 1);
}

TEST_P(Hrf2ExportTest, TheMaximumCountsTheWorksSent)
{
    for (const QString& title : {u"Cerise"_s, u"Abricot"_s, u"banane"_s})
        simpleWork(title);

    const QString none = dir.filePath(u"zero.txt"_s);
    ASSERT_EQ(exportTo(none, 0), Hrf2Export::Outcome::Exported);
    const QList<QByteArray> lines = contents(none).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).startsWith("00000000000000000000HRF2"));
    EXPECT_EQ(lines.at(1), "99999999999999999999000000000000000000000000000000000000000000000000" + QByteArray(52, ' ')
                               + '\r');
    EXPECT_EQ(finalMessage, u"Export N°1 terminé et validé le 09/03/2026, 0 oeuvre(s)"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM hrfexports WHERE valide = TRUE"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE numexport IS NOT NULL"_s), 0);

    const QString one = dir.filePath(u"one.txt"_s);
    ASSERT_EQ(exportTo(one, 1), Hrf2Export::Outcome::Exported);
    EXPECT_EQ(titlesInFile(one), QStringList{u"Abricot"_s});
    ASSERT_EQ(exportTo(dir.filePath(u"two.txt"_s), 5), Hrf2Export::Outcome::Exported);
    EXPECT_EQ(titlesInFile(dir.filePath(u"two.txt"_s)), (QStringList{u"banane"_s, u"Cerise"_s}));
    EXPECT_EQ(exportTo(dir.filePath(u"three.txt"_s)), Hrf2Export::Outcome::Refused);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform).last(),
              u"Aucune nouvelle oeuvre à exporter, export impossible."_s);
}

TEST_P(Hrf2ExportTest, AWorkThatCannotBeWrittenKeepsNoNumberAndIsReported)
{
    simpleWork(u"Bonne"_s);
    const qint64 longCae = work(db(), {u"Cae trop long"_s, lirado});
    share(db(), longCae, warner, {u"E"_s, 50, 50, 50, 50});
    share(db(), longCae, holder(db(), u"LONG"_s, u"12345678901"_s), {u"C"_s, 50, 50, 50, 50});
    const qint64 fine = work(db(), {u"Correcte"_s, lirado, {}, {}, u"FRA"_s});
    share(db(), fine, warner, {u"E"_s, 100, 100, 100, 100});
    const qint64 huge = work(db(), {u"Énorme"_s, lirado});
    share(db(), huge, warner, {u"E"_s, 1000, 100, 100, 100});
    const qint64 country = work(db(), {u"Pays"_s, lirado, {}, {}, u"XYZ"_s});
    share(db(), country, warner, {u"E"_s, 100, 100, 100, 100});
    const qint64 gone = work(db(), {u"Perdu"_s, lirado});
    share(db(), gone, warner, {u"E"_s, 100, 100, 100, 100});
    share(db(), gone, holder(db(), u"PARTI"_s, u"1"_s), {u"C"_s, 0, 0, 0, 0});
    db().exec(u"DELETE FROM extad WHERE nom = 'PARTI'"_s);

    const QString path = dir.filePath(u"h.txt"_s);
    ASSERT_EQ(exportTo(path), Hrf2Export::Outcome::Exported);
    EXPECT_EQ(titlesInFile(path), (QStringList{u"Bonne"_s, u"Correcte"_s}));
    QStringList reasons;
    for (const hrf2::CheckRow& r : report)
        reasons << r.nomoe + u": "_s + r.etat;
    EXPECT_EQ(reasons, (QStringList{u"Cae trop long: Code CAE de plus de 10 chiffres : LONG"_s,
                                    u"Énorme: Quote-part négative ou de 1000 % et plus : WARNER/CHAPPELL UK"_s,
                                    u"Pays: Nationalité inconnue : XYZ"_s, u"Perdu: Ayant droit introuvable"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE numexport IS NOT NULL"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE numexport IS NULL AND id = ?"_s, {longCae}), 1);
}

TEST_P(Hrf2ExportTest, AFailureLeavesTheExistingFileAndNoExportRow)
{
    for (const QString& title : {u"Un"_s, u"Deux"_s, u"Trois"_s})
        simpleWork(title);
    const QString path = dir.filePath(u"existant.txt"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ancien contenu\r\n");
    }

    // Refused replacement.
    EXPECT_EQ(exportTo(path), Hrf2Export::Outcome::Cancelled);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).last(),
              u"Le fichier "_s + path + u" existe déjà. Voulez-vous le remplacer ?"_s);

    // Interrupted at the second work.
    prompter.planAnswer(Answer::Ok);
    StopAt stop(2);
    EXPECT_EQ(exportTo(path, 450, &stop), Hrf2Export::Outcome::Interrupted);

    // A database failure at the third work.
    prompter.planAnswer(Answer::Ok);
    ActAt breakTable(3, [this] { db().exec(u"DROP TABLE extoe"_s); });
    EXPECT_EQ(exportTo(path, 450, &breakTable), Hrf2Export::Outcome::Failed);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);

    EXPECT_EQ(contents(path), "ancien contenu\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"existant.txt"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM hrfexports"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE numexport IS NOT NULL"_s), 0);
}

TEST_P(Hrf2ExportTest, TwoExportsNeverSendTheSameWork)
{
    simpleWork(u"Un"_s);
    const qint64 two = simpleWork(u"Deux"_s);
    // Another workstation sends "Un" while this export is on "Deux".
    ActAt other(1, [&] { db().exec(u"UPDATE extoe SET numexport = 77 WHERE titre = 'Un'"_s); });
    const QString path = dir.filePath(u"a.txt"_s);
    ASSERT_EQ(exportTo(path, 450, &other), Hrf2Export::Outcome::Exported);
    EXPECT_EQ(titlesInFile(path), QStringList{u"Deux"_s});
    EXPECT_EQ(finalMessage, u"Export N°1 terminé et validé le 09/03/2026, 1 oeuvre(s)"_s);
    EXPECT_EQ(count(u"SELECT numexport FROM extoe WHERE titre = 'Un'"_s), 77);
    EXPECT_EQ(count(u"SELECT numexport FROM extoe WHERE id = ?"_s, {two}), 1);
}

TEST_P(Hrf2ExportTest, StopsBeforeWritingWhenThereIsNothingToSendOrNoOneToSendIt)
{
    const QString path = dir.filePath(u"x.txt"_s);
    EXPECT_EQ(exportTo(path), Hrf2Export::Outcome::Refused);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform),
              QStringList{u"Aucune nouvelle oeuvre à exporter, export impossible."_s});

    simpleWork(u"Un"_s);
    db().exec(u"UPDATE societes SET idextad = NULL"_s);
    EXPECT_EQ(exportTo(path), Hrf2Export::Outcome::Cancelled);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).last().startsWith(
        u"Cette société n'a pas d'ayant droit externe émetteur"_s));
    prompter.planAnswer(Answer::Yes);
    ASSERT_EQ(exportTo(path), Hrf2Export::Outcome::Exported);
    EXPECT_EQ(contents(path).left(64), "00000000000000000000HRF2" + QByteArray(30, ' ') + "0000000000");

    db().exec(u"DELETE FROM extcg"_s);
    EXPECT_EQ(exportTo(dir.filePath(u"y.txt"_s)), Hrf2Export::Outcome::Refused);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"Il n'y a aucun contrat, export impossible."_s});
    EXPECT_FALSE(QFile::exists(dir.filePath(u"y.txt"_s)));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM hrfexports"_s), 1);
}

TEST_P(Hrf2ExportTest, InvalidatingMakesTheWorksExportableAgain)
{
    simpleWork(u"Zèbre"_s);
    simpleWork(u"abeille"_s);
    ASSERT_EQ(exportTo(dir.filePath(u"a.txt"_s)), Hrf2Export::Outcome::Exported);
    Hrf2ExportHistory history(db());
    QStringList titles;
    for (const Hrf2ExportHistory::SentWork& w : history.works(1))
        titles << w.titre;
    EXPECT_EQ(titles, (QStringList{u"abeille"_s, u"Zèbre"_s}));
    ASSERT_EQ(history.exports().size(), 1);
    EXPECT_TRUE(history.exports().at(0).valide);
    EXPECT_EQ(history.exports().at(0).dateexport, kDeclared);

    EXPECT_EQ(history.invalidate(1), 2);
    EXPECT_FALSE(history.exports().at(0).valide);
    EXPECT_TRUE(history.works(1).isEmpty());
    ASSERT_EQ(exportTo(dir.filePath(u"b.txt"_s)), Hrf2Export::Outcome::Exported);
    EXPECT_EQ(exportNumber, 2);
    EXPECT_EQ(history.works(2).size(), 2);
}

TEST_P(Hrf2ExportTest, TheContractFlagFollowsThePublishersAndTheParticularContract)
{
    struct Case {
        const char* category;
        bool particular;
        bool flagged;
    };
    const Case cases[] = {
        {"E", false, true}, {"E", true, true}, {"ES", false, false}, {"ES", true, true},
        {"SE", true, false}, {"C", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + (c.particular ? " particular" : ""));
        db().exec(u"DELETE FROM extoe"_s);
        db().exec(u"DELETE FROM extoad"_s);
        WorkValues values{u"W"_s, lirado};
        values.contratparticulier = c.particular;
        const qint64 id = work(db(), values);
        share(db(), id, warner, {QString::fromLatin1(c.category), 100, 100, 100, 100});
        share(db(), id, durand, {u"E"_s, 0, 0, 0, 0}); // a publisher whose contract number is empty
        hrf2contractflag::recompute(db());
        EXPECT_EQ(db().scalar(u"SELECT hascontrats FROM extoe WHERE id = ?"_s, {id}).toBool(), c.flagged);
    }
    // A null particular-contract flag reads as false.
    db().exec(u"UPDATE extoe SET contratparticulier = NULL"_s);
    db().exec(u"UPDATE extoad SET categorie = 'ES' WHERE idad = ?"_s, {warner});
    hrf2contractflag::recompute(db());
    EXPECT_FALSE(db().scalar(u"SELECT hascontrats FROM extoe"_s).toBool());
}

LIRADO_ON_EVERY_ENGINE(Hrf2ExportTest);

} // namespace
