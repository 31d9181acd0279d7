#include "core/OperationLock.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "sacem/cwr/CwrExport.h"

#include "core/OperationLock.h"
#include "support/CurrentDatabaseTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kCreated(QDate(2026, 3, 9), QTime(10, 30, 0));

// Pieces of the records expected, written here from the published layouts
// rather than from the program's own table.
QString a(const QString& text, int width)
{
    return text.leftJustified(width, u' ', true);
}
QString n(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}
QString sp(int width)
{
    return QString(width, u' ');
}
QString head(const QString& type, int transaction, int record)
{
    return type + n(transaction, 8) + n(record, 8);
}

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = QString::fromLatin1(bytes).split(u"\r\n"_s);
    lines.removeLast();
    return lines;
}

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

struct ShareRow {
    QString codecle;
    QString categorie;
    double dep;
    double drm;
};

class CwrExportTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"INSERT INTO societes (nom, codecae, cisaccode) VALUES (?, ?, ?)"_s,
                  {u"Éditions du Lirado"_s, u"481205769"_s, u"LIR"_s});
        companyId = db().scalar(u"SELECT MAX(id) FROM societes"_s).toInt();
        holder(u"NS000001"_s, u"Éditions du Lirado"_s, u"481205769"_s, u"SACE"_s, true);
        holder(u"NS000002"_s, u"Girard, Sophie"_s, u"205118708"_s, u"SACE"_s, false);
        holder(u"NS000003"_s, u"Lefebvre Antoine"_s, QString(), u"SABA"_s, false);
        holder(u"NS000004"_s, u"Harbour Lane Music Ltd"_s, u"736205456"_s, u"MCPS"_s, false);
        work(u"N000000001"_s, u"Café de l'été"_s, u"La valse"_s, u"T0345246801"_s, u"Zoé Martin"_s, u"3'45"_s,
             {{u"NS000002"_s, u"A"_s, 33.33, 25},
              {u"NS000003"_s, u"C"_s, 33.33, 25},
              {u"NS000001"_s, u"E"_s, 16.67, 25},
              {u"NS000004"_s, u"SE"_s, 16.67, 25}});
        work(u"N000000002"_s, u"Nuit blanche"_s, {}, {}, {}, {},
             {{u"NS000002"_s, u"CA"_s, 66.66, 50}, {u"NS000001"_s, u"E"_s, 33.34, 50}});
        db().exec(u"INSERT INTO disques (nom, artiste, refprefixe, refsuffixe, isrc, ean, marque) "
                  u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                  {u"Premier album"_s, u"Zoé"_s, u"LR"_s, u"001"_s, u"FRZ031400123"_s, u"4006381333931"_s,
                   u"Lirado Records"_s});
        db().exec(u"INSERT INTO doeu (refprefixe, refsuffixe, cocv, nboccurences) VALUES ('LR', '001', ?, 1)"_s,
                  {u"N000000002"_s});
    }

    void holder(const QString& key, const QString& name, const QString& cae, const QString& society, bool managed)
    {
        db().exec(u"INSERT INTO ad (codecle, nom, codecae, societede, societedr, gereparlirado) "
                  u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                  {key, name, cae, society, society, managed});
    }

    void work(const QString& cocv, const QString& title, const QString& subtitle, const QString& iswc,
              const QString& performer, const QString& duration, const QList<ShareRow>& shares)
    {
        db().exec(u"INSERT INTO oeu (cocv, titresacem, titrelong, soustitre, iswc, interprete, duree, societe) "
                  u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {cocv, title, title, subtitle, iswc, performer, duration, companyId});
        for (const ShareRow& s : shares)
            db().exec(u"INSERT INTO oad (cocv, codecle, categorie, qpdepsacem, qpdrmsacem) VALUES (?, ?, ?, ?, ?)"_s,
                      {cocv, s.codecle, s.categorie, s.dep, s.drm});
    }

    CwrExport::Outcome run(cwr::Version version, bool all = false, Progress* progress = nullptr)
    {
        SilentProgress silent;
        CwrExport exporter(db(), prompter, progress ? *progress : silent);
        const CwrExport::Outcome outcome =
            exporter.run({companyId, version, u"058"_s, std::nullopt, all, dir.path(), kCreated});
        filePath = exporter.filePath();
        heldBack = exporter.heldBack();
        return outcome;
    }

    int count(const QString& table) { return db().scalar(u"SELECT COUNT(*) FROM "_s + table).toInt(); }

    int companyId = 0;
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    QString filePath;
    QList<CwrExport::HeldBack> heldBack;
};

// The records of the small catalogue in version 2.1, field by field.
QStringList expected21()
{
    const QString lirado = a(u"EDITIONS DU LIRADO"_s, 45);
    const QString liradoSpu = n(1, 2) + a(u"NS000001"_s, 9) + lirado + sp(1) + a(u"E"_s, 2) + sp(9) + u"00481205769"_s
        + sp(14);
    return {
        u"HDRPB481205769"_s + lirado + u"01.10"_s + u"20260309"_s + u"103000"_s + u"20260309"_s + sp(15),
        u"GRHNWR0000102.10"_s + sp(10) + sp(2),
        // Café de l'été: a controlled publisher, a sub-publisher that is not,
        // two writers the publisher represents, a subtitle and a performer.
        head(u"NWR"_s, 0, 0) + a(u"CAFE DE L'ETE"_s, 60) + sp(2) + a(u"N000000001"_s, 14) + u"T0345246801"_s + sp(8)
            + sp(12) + u"POP"_s + u"000345"_s + u"U"_s + sp(3) + sp(3) + u"ORI"_s + sp(3 + 3 + 3 + 30 + 10 + 2 + 1 + 3
            + 8 + 1 + 25 + 25 + 1),
        head(u"SPU"_s, 0, 1) + liradoSpu + u"058016670580250005802500"_s + sp(1 + 1 + 1 + 13 + 14 + 14 + 2 + 1),
        head(u"SPT"_s, 0, 2) + a(u"NS000001"_s, 9) + sp(6) + u"016670250002500"_s + u"I2136"_s + sp(1) + u"001"_s,
        head(u"OPU"_s, 0, 3) + n(1, 2) + a(u"NS000004"_s, 9) + a(u"HARBOUR LANE MUSIC LTD"_s, 45) + sp(1)
            + u"SE"_s + sp(9) + u"00736205456"_s + sp(14) + u"044016670440250004402500"_s
            + sp(1 + 1 + 1 + 13 + 14 + 14 + 2 + 1),
        head(u"SWR"_s, 0, 4) + a(u"NS000002"_s, 9) + a(u"GIRARD"_s, 45) + a(u"SOPHIE"_s, 30) + sp(1) + a(u"A"_s, 2)
            + sp(9) + u"00205118708"_s + u"058033330580250005802500"_s + sp(1 + 1 + 1 + 1 + 13 + 12 + 1),
        head(u"SWT"_s, 0, 5) + a(u"NS000002"_s, 9) + u"033330250002500"_s + u"I2136"_s + sp(1) + u"001"_s,
        head(u"PWR"_s, 0, 6) + a(u"NS000001"_s, 9) + lirado + sp(14) + sp(14) + a(u"NS000002"_s, 9),
        head(u"SWR"_s, 0, 7) + a(u"NS000003"_s, 9) + a(u"LEFEBVRE ANTOINE"_s, 45) + sp(30) + sp(1) + a(u"C"_s, 2)
            + sp(9) + sp(11) + u"055033330550250005502500"_s + sp(1 + 1 + 1 + 1 + 13 + 12 + 1),
        head(u"SWT"_s, 0, 8) + a(u"NS000003"_s, 9) + u"033330250002500"_s + u"I2136"_s + sp(1) + u"001"_s,
        head(u"PWR"_s, 0, 9) + a(u"NS000001"_s, 9) + lirado + sp(14) + sp(14) + a(u"NS000003"_s, 9),
        head(u"ALT"_s, 0, 10) + a(u"LA VALSE"_s, 60) + u"AT"_s + sp(2),
        head(u"PER"_s, 0, 11) + a(u"ZOE MARTIN"_s, 45) + sp(30) + sp(11) + sp(13),
        // Nuit blanche: one writer-composer, a record with its ISRC.
        head(u"NWR"_s, 1, 0) + a(u"NUIT BLANCHE"_s, 60) + sp(2) + a(u"N000000002"_s, 14) + sp(11) + sp(8) + sp(12)
            + u"POP"_s + u"000000"_s + u"Y"_s + sp(3) + sp(3) + u"ORI"_s + sp(3 + 3 + 3 + 30 + 10 + 2 + 1 + 3 + 8
            + 1 + 25 + 25 + 1),
        head(u"SPU"_s, 1, 1) + liradoSpu + u"058033340580500005805000"_s + sp(1 + 1 + 1 + 13 + 14 + 14 + 2 + 1),
        head(u"SPT"_s, 1, 2) + a(u"NS000001"_s, 9) + sp(6) + u"033340500005000"_s + u"I2136"_s + sp(1) + u"001"_s,
        head(u"SWR"_s, 1, 3) + a(u"NS000002"_s, 9) + a(u"GIRARD"_s, 45) + a(u"SOPHIE"_s, 30) + sp(1) + u"CA"_s
            + sp(9) + u"00205118708"_s + u"058066660580500005805000"_s + sp(1 + 1 + 1 + 1 + 13 + 12 + 1),
        head(u"SWT"_s, 1, 4) + a(u"NS000002"_s, 9) + u"066660500005000"_s + u"I2136"_s + sp(1) + u"001"_s,
        head(u"PWR"_s, 1, 5) + a(u"NS000001"_s, 9) + lirado + sp(14) + sp(14) + a(u"NS000002"_s, 9),
        head(u"REC"_s, 1, 6) + sp(8) + sp(60) + sp(6) + sp(5) + a(u"PREMIER ALBUM"_s, 60) + a(u"LIRADO RECORDS"_s, 60)
            + a(u"LR001"_s, 18) + u"4006381333931"_s + u"FRZ031400123"_s + sp(1 + 1 + 3),
        u"GRT00001"_s + n(2, 8) + n(21, 8) + sp(3) + sp(10),
        u"TRL00001"_s + n(2, 8) + n(23, 8),
    };
}

} // namespace

TEST_P(CwrExportTest, Version21FieldByField)
{
    ASSERT_EQ(run(cwr::Version::V21), CwrExport::Outcome::Exported) << prompter.allTexts().join(u'\n').toStdString();
    EXPECT_EQ(QFileInfo(filePath).fileName(), u"CW260001LIR_058.V21"_s);
    const QStringList lines = linesOf(filePath);
    const QStringList expected = expected21();
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines.at(i), expected.at(i)) << "record " << i;
    EXPECT_TRUE(heldBack.isEmpty());
}

// 2.2 lengthens the header, names the publisher's chain in PWR and describes
// the recording further; every other record is the same.
TEST_P(CwrExportTest, Version22AddsItsFields)
{
    ASSERT_EQ(run(cwr::Version::V22), CwrExport::Outcome::Exported);
    EXPECT_EQ(QFileInfo(filePath).fileName(), u"CW260001LIR_058.V22"_s);
    const QStringList lines = linesOf(filePath);
    QStringList expected = expected21();
    ASSERT_EQ(lines.size(), expected.size());
    expected[0] += u"2.2"_s + u"002"_s + a(u"LE LIRADO"_s, 30) + a(u"7.73"_s, 30);
    expected[1].replace(u"02.10"_s, u"02.20"_s);
    for (const int pwr : {8, 11, 19})
        expected[pwr] += u"01"_s;
    expected[20] += a(u"NUIT BLANCHE"_s, 60) + sp(60) + a(u"ZOE"_s, 60) + a(u"LIRADO RECORDS"_s, 60) + sp(20) + sp(14);
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines.at(i), expected.at(i)) << "record " << i;
}

// Once the society accepted a work, sending it again is a revision, in a
// group of its own whose transactions are numbered from 0 again. Without
// "all", a second run has nothing left to send.
TEST_P(CwrExportTest, RevisionAfterRegistrationAndNothingSentTwice)
{
    ASSERT_EQ(run(cwr::Version::V21), CwrExport::Outcome::Exported);
    EXPECT_EQ(run(cwr::Version::V21), CwrExport::Outcome::Refused);
    EXPECT_EQ(count(u"cwrexports"_s), 1);

    db().exec(u"INSERT INTO cwrenregistrements (cocv, societe, statut) VALUES ('N000000001', '058', 'RA')"_s);
    ASSERT_EQ(run(cwr::Version::V21, true), CwrExport::Outcome::Exported);
    EXPECT_EQ(QFileInfo(filePath).fileName(), u"CW260002LIR_058.V21"_s);
    const QStringList lines = linesOf(filePath);
    ASSERT_EQ(lines.size(), 25);
    EXPECT_EQ(lines.at(1), u"GRHNWR0000102.10"_s + sp(12));
    EXPECT_TRUE(lines.at(2).startsWith(head(u"NWR"_s, 0, 0) + a(u"NUIT BLANCHE"_s, 60)));
    EXPECT_EQ(lines.at(9), u"GRT00001"_s + n(1, 8) + n(9, 8) + sp(13));
    EXPECT_EQ(lines.at(10), u"GRHREV0000202.10"_s + sp(12));
    EXPECT_TRUE(lines.at(11).startsWith(head(u"REV"_s, 0, 0) + a(u"CAFE DE L'ETE"_s, 60)));
    EXPECT_EQ(lines.at(11).size(), 260);
    EXPECT_EQ(lines.at(23), u"GRT00002"_s + n(1, 8) + n(14, 8) + sp(13));
    EXPECT_EQ(lines.at(24), u"TRL00002"_s + n(2, 8) + n(25, 8));

    QSqlQuery q = db().select(u"SELECT e.sequence, e.fichier, e.version, e.nboeuvres, o.cocv, o.typetransaction, "
                              u"o.numtransaction FROM cwroeuvres o JOIN cwrexports e ON e.numexport = o.numexport "
                              u"ORDER BY e.sequence, o.typetransaction, o.cocv"_s);
    QStringList rows;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < 7; ++c)
            row << q.value(c).toString();
        rows << row.join(u',');
    }
    EXPECT_EQ(rows, (QStringList{u"1,CW260001LIR_058.V21,2.1,2,N000000001,NWR,0"_s,
                                 u"1,CW260001LIR_058.V21,2.1,2,N000000002,NWR,1"_s,
                                 u"2,CW260002LIR_058.V21,2.1,2,N000000002,NWR,0"_s,
                                 u"2,CW260002LIR_058.V21,2.1,2,N000000001,REV,0"_s}));
}

// A support whose reference suffix was left NULL is the one a link names
// with an empty suffix; a support without ISRC gives no REC.
TEST_P(CwrExportTest, RecordsOfSupportsFoundWhateverTheEmptyPartOfTheirReference)
{
    db().exec(u"INSERT INTO disques (nom, refprefixe, refsuffixe, isrc) VALUES ('Single', 'LR2', NULL, "
              u"'FRZ031400124'), ('Sans ISRC', 'LR3', '', NULL)"_s);
    db().exec(u"INSERT INTO doeu (refprefixe, refsuffixe, cocv, nboccurences) VALUES ('LR2', '', 'N000000001', 1), "
              u"('LR3', NULL, 'N000000001', 1)"_s);
    ASSERT_EQ(run(cwr::Version::V21), CwrExport::Outcome::Exported);
    const QStringList lines = linesOf(filePath);
    ASSERT_EQ(lines.size(), 24);
    EXPECT_TRUE(lines.at(13).startsWith(head(u"PER"_s, 0, 11)));
    EXPECT_EQ(lines.at(14), head(u"REC"_s, 0, 12) + sp(8 + 60 + 6 + 5) + a(u"SINGLE"_s, 60) + sp(60)
                                + a(u"LR2"_s, 18) + sp(13) + u"FRZ031400124"_s + sp(5));
    EXPECT_TRUE(lines.at(2).mid(135, 1) == u"Y"_s) << "recorded indicator";
}

TEST_P(CwrExportTest, WorksThatCannotBeRegisteredAreHeldBackWithTheirReason)
{
    holder(u"NS000005"_s, u"Faux IPI"_s, u"014107339"_s, u"SACE"_s, false);
    struct Case {
        QString cocv;
        QString title;
        QString iswc;
        QList<ShareRow> shares;
        QString reason;
    };
    const QList<Case> cases{
        {u"N000000010"_s, u"Sans auteur"_s, {}, {{u"NS000001"_s, u"E"_s, 100, 100}}, u"aucun auteur ni compositeur"_s},
        {u"N000000011"_s, u"Parts exécution"_s, {},
         {{u"NS000002"_s, u"A"_s, 33.33, 50}, {u"NS000001"_s, u"E"_s, 33.34, 50}},
         u"total des parts d'exécution (PR) : 66,67 % au lieu de 100 %"_s},
        {u"N000000012"_s, u"Parts mécaniques"_s, {},
         {{u"NS000002"_s, u"A"_s, 66.66, 50}, {u"NS000001"_s, u"E"_s, 33.34, 49.9}},
         u"total des parts de reproduction mécanique (MR, SR) : 99,90 % au lieu de 100 %"_s},
        {u"N000000013"_s, u"ISWC faux"_s, u"T0345246802"_s,
         {{u"NS000002"_s, u"CA"_s, 66.66, 50}, {u"NS000001"_s, u"E"_s, 33.34, 50}}, u"ISWC T0345246802 invalide"_s},
        {u"N000000014"_s, u"IPI faux"_s, {},
         {{u"NS000005"_s, u"CA"_s, 66.66, 50}, {u"NS000001"_s, u"E"_s, 33.34, 50}}, u"numéro IPI de Faux IPI invalide"_s},
        {u"N000000015"_s, u"東京"_s, {},
         {{u"NS000002"_s, u"CA"_s, 66.66, 50}, {u"NS000001"_s, u"E"_s, 33.34, 50}},
         u"titre : caractères hors du jeu CWR (« 東京 »)"_s},
        {u"N000000016"_s, u"Sans éditeur de la société"_s, {},
         {{u"NS000002"_s, u"CA"_s, 66.66, 50}, {u"NS000004"_s, u"E"_s, 33.34, 50}},
         u"aucun éditeur administré par la société"_s},
    };
    for (const Case& c : cases)
        work(c.cocv, c.title, {}, c.iswc, {}, {}, c.shares);

    ASSERT_EQ(run(cwr::Version::V21), CwrExport::Outcome::Exported);
    ASSERT_EQ(heldBack.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(heldBack.at(i).cocv, cases.at(i).cocv);
        EXPECT_EQ(heldBack.at(i).titre, cases.at(i).title);
        EXPECT_TRUE(heldBack.at(i).motif.startsWith(cases.at(i).reason)) << heldBack.at(i).motif.toStdString();
    }
    EXPECT_EQ(linesOf(filePath).last(), u"TRL00001"_s + n(2, 8) + n(23, 8));
    EXPECT_EQ(db().scalar(u"SELECT nbretenues FROM cwrexports"_s).toInt(), cases.size());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM cwroeuvres WHERE cocv >= 'N000000010'"_s).toInt(), 0);
}

TEST_P(CwrExportTest, MissingSubmitterCodeOrCompanyIpiStopsBeforeAnythingIsWritten)
{
    const std::pair<const char*, const char*> cases[] = {
        {"UPDATE societes SET cisaccode = NULL", "n'a pas de code d'émetteur CISAC"},
        {"UPDATE societes SET cisaccode = 'LIR', codecae = ''", "n'a pas de numéro IPI"},
        {"UPDATE societes SET codecae = '481205768'", "Le numéro IPI de la société Éditions du Lirado est invalide"},
    };
    for (const auto& [change, message] : cases) {
        db().exec(QString::fromUtf8(change));
        prompter = ScriptedPrompter();
        EXPECT_EQ(run(cwr::Version::V21), CwrExport::Outcome::Refused) << change;
        ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
        EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).first().contains(QString::fromUtf8(message)))
            << prompter.texts(ScriptedPrompter::Kind::Error).first().toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(count(u"cwrexports"_s), 0);
    EXPECT_EQ(count(u"cwroeuvres"_s), 0);
}

TEST_P(CwrExportTest, InterruptedExportLeavesNoFileAndNoRow)
{
    StopAt stop(2);
    EXPECT_EQ(run(cwr::Version::V21, false, &stop), CwrExport::Outcome::Interrupted);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(count(u"cwrexports"_s), 0);
    EXPECT_EQ(count(u"cwroeuvres"_s), 0);
    EXPECT_EQ(run(cwr::Version::V21), CwrExport::Outcome::Exported);
    EXPECT_EQ(QFileInfo(filePath).fileName(), u"CW260001LIR_058.V21"_s);
}

// Two workstations exporting at once would give their files the same number.
TEST_P(CwrExportTest, AnExportRunningOnAnotherWorkstationHoldsTheNumbering)
{
    if (db().engine() != SqlEngine::Postgres)
        GTEST_SKIP() << "the embedded engine lets one connection write at a time";
    const std::unique_ptr<Database> other = scratch->reopen();
    {
        Transaction exporting(*other);
        ASSERT_TRUE(OperationLock::tryTakeUntilCommit(*other, CwrExport::lockName()));
        EXPECT_EQ(run(cwr::Version::V21), CwrExport::Outcome::Refused);
        EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
                  QStringList{u"Un autre poste exporte un fichier CWR en ce moment ; réessayez dans un instant."_s});
        EXPECT_EQ(count(u"cwrexports"_s), 0);
    }
    EXPECT_EQ(run(cwr::Version::V21), CwrExport::Outcome::Exported);
}

LIRADO_ON_EVERY_ENGINE(CwrExportTest);
