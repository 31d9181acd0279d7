/*
 * Runs ContractGenerator on one work, W1, with two authors and two publishers. Each test reads
 * back the RTF files, the outcome and the report. SetUp writes minimal templates into a temporary
 * folder, each made only of the placeholders the generator must replace. A ScriptedPrompter
 * supplies the answer to the overwrite question, and every run uses a fresh generator whose report
 * is kept for the assertions.
 */
#include "catalogue/ContractGenerator.h"
#include "core/Prompter.h"
#include "support/CurrentDatabaseTest.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Placeholders put into every main template, so that the absence of "___" in an output proves each
// was replaced.
const QStringList kCommon = {u"___TERRIT___"_s, u"___AUTS___"_s, u"___EDIS___"_s, u"___PAETMU___"_s,
                             u"___SIGNATAIRES___"_s, u"___DATE___"_s, u"___OEU___"_s, u"___NEX___"_s,
                             u"___NCTR___"_s};

class ContractGeneratorTest : public CurrentDatabaseTest {
protected:
    // When the engine is skipped, SetUp returns before creating folders or rows.
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        folders = {root.filePath(u"contrats_templates"_s), root.filePath(u"contrats"_s)};
        QDir().mkpath(folders.templates);
        QDir().mkpath(folders.output);
        QStringList declaration = kCommon;
        // The declaration template has sixteen numbered publisher slots and sixteen numbered
        // author slots.
        for (int n = 1; n <= 16; ++n)
            declaration << u"___EDI%1___ ___EDIP%1___"_s.arg(n) << u"___LA%1___ ___AAUT%1___"_s.arg(n);
        writeTemplate(u"B_declar_sacem.rtf"_s, declaration);
        writeTemplate(u"C_coed.rtf"_s, kCommon + QStringList{u"___EDI___"_s, u"avec ___COEDI___"_s, u"___ED1N___"_s,
                                                             u"___PARTEDI___"_s, u"___ARTI7___"_s, u"___ARTI8___"_s,
                                                             u"___DOMI___"_s, u"___SIG_ED___"_s,
                                                             u"___SIG_COED___"_s});
        writeTemplate(u"C_cession_adap_audio.rtf"_s, kCommon);
        writeTemplate(u"C_cession_edit_oeuvre.rtf"_s,
                      kCommon + QStringList{u"___QPPART___ ___QPPARTTXT___"_s, u"___QPDIV___ ___QPDIVTXT___"_s,
                                            u"___QPETR___ ___QPETRTXT___"_s, u"___ART18___"_s,
                                            u"___CONDPART___"_s});
        writeTemplate(u"Pouvoir.rtf"_s, kCommon);
        // These fragments hold no placeholders; their fixed text shows up inside other documents,
        // such as the articles in the co-edition contract.
        writeTemplate(u"cc_fragmentation.rtf"_s, {u"CLAUSE DE FRAGMENTATION"_s});
        writeTemplate(u"coed7_1.rtf"_s, {u"ARTICLE SEPT UN"_s});
        writeTemplate(u"coed8_0.rtf"_s, {u"ARTICLE HUIT ZERO"_s});

        // A1's name carries braces, a backslash and non-ASCII text to prove escaping. Its address
        // has padding spaces and an empty Adr2, and comes out as "1 rue Haute - 75001 PARIS".
        db().exec(u"INSERT INTO AD (CodeCle, Nom, Adr1, Adr2, Adr3) VALUES "
                  u"('A1', 'DUPONT {Jean}\\é€œ', ' 1 rue Haute ', '', '75001 PARIS'), "
                  u"('A2', 'MARTIN', NULL, NULL, NULL), "
                  u"('E1', 'EDITIONS UNE', 'Lyon', NULL, NULL), "
                  u"('E2', 'EDITIONS DEUX', NULL, NULL, NULL)"_s);
        // Cotage "A/B" appears as the prefix "A_B" in every output file name.
        db().exec(u"INSERT INTO OEU (Cocv, Cotage, TitreLong, SousTitre, DateContrat, ContratCoedSoused) "
                  u"VALUES ('W1', 'A/B', 'la mer', 'version longue', ?, 1)"_s,
                  {QDate(2024, 5, 2)});
        // A1 (AC) holds phono 50, divers 25 and partitions 10. E1 is the only managing publisher
        // with 30, so the publishers hold 50 phono and E1's part is 30/50 = 60%.
        share(u"A1"_s, u"AC"_s, 50, false, 25, 10);
        share(u"A2"_s, u"A"_s, 0, false, 25, 0);
        share(u"E1"_s, u"E"_s, 30, true, 0, 0);
        share(u"E2"_s, u"CE"_s, 20, false, 0, 0);
    }

    void writeTemplate(const QString& name, const QStringList& lines)
    {
        QFile file(QDir(folders.templates).filePath(name));
        // An ASSERT in a void helper ends only this helper, not the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi\\ansicpg1252\r\n" + lines.join(u"\r\n"_s).toLatin1() + "\r\n}");
    }

    // Every share belongs to W1.
    void share(const QString& key, const QString& category, double phono, bool managing, double divers,
               double partitions, double advance = 0)
    {
        db().exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, QPPhonoSacem, EstGestionnaire, QPDivers, "
                  u"QPPartitions, AvanceInitiale) VALUES ('W1', ?, ?, ?, ?, ?, ?, ?)"_s,
                  {key, category, phono, managing, divers, partitions, advance});
    }

    // A file that does not exist yields an empty array, so contains checks simply fail.
    QByteArray document(const QString& suffix)
    {
        QFile file(QDir(folders.output).filePath(u"A_B"_s + suffix));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ContractGenerator::Outcome generate()
    {
        // A new generator for each run, so nothing carries over between runs except the files on
        // disk.
        ContractGenerator generator(db(), prompter);
        const ContractGenerator::Outcome outcome = generator.run(u"W1"_s, folders);
        report = generator.report();
        return outcome;
    }

    QTemporaryDir root;
    ContractGenerator::Folders folders;
    ScriptedPrompter prompter;
    QStringList report;
};

} // namespace

TEST_P(ContractGeneratorTest, TwoPublishersWithOneManagerGiveFiveDocuments)
{
    // Five documents are written, and the report warns that the co-edition contract must be
    // adjusted by hand.
    ASSERT_EQ(generate(), ContractGenerator::Outcome::Written) << report.join(u'\n').toStdString();
    EXPECT_EQ(QDir(folders.output).entryList(QDir::Files).size(), 5);
    EXPECT_TRUE(report.contains(u"Attention, le contrat de co-édition DOIT être ajusté manuellement"_s));
    EXPECT_TRUE(report.contains(u"Création des documents terminée."_s));

    const QByteArray assignment = document(u"_ContratCession.rtf"_s);
    // Every value is escaped: the name cannot break the document.
    EXPECT_TRUE(assignment.contains("DUPONT \\{Jean\\}\\\\\\'e9\\'80\\'9c")) << assignment.toStdString();
    EXPECT_TRUE(assignment.contains("LA MER (version longue)"));
    // With Territoire unset the assignment reads "l'univers entier" and the power of attorney
    // reads "Univers entier".
    EXPECT_TRUE(assignment.contains("l'univers entier"));
    EXPECT_TRUE(assignment.contains("\r\n10,00 dix\r\n"));
    EXPECT_TRUE(assignment.contains("\r\n50,00 cinquante\r\n"));
    EXPECT_TRUE(assignment.contains("1 rue Haute - 75001 PARIS"));
    EXPECT_FALSE(assignment.contains("___"));

    const QByteArray power = document(u"_Pouvoir.rtf"_s);
    EXPECT_TRUE(power.contains("Univers entier"));
    EXPECT_TRUE(power.contains("\r\n02/05/2024\r\n"));
    EXPECT_TRUE(power.contains("\r\n5\r\n")); // two authors + two publishers + 1

    // The author-composer is lyric writer and composer, each with half his phono share.
    const QByteArray form = document(u"_BulletinSACEM.rtf"_s);
    EXPECT_TRUE(form.contains("Auteur(s) : DUPONT")) << form.toStdString();
    EXPECT_TRUE(form.contains("Compositeur(s) : DUPONT"));
    EXPECT_TRUE(form.contains("EDITIONS UNE 30,00"));
    EXPECT_FALSE(form.contains("___"));

    const QByteArray coPublishing = document(u"_CoEdition.rtf"_s);
    EXPECT_TRUE(coPublishing.contains("\r\nEDITIONS UNE - Lyon\r\n"));
    EXPECT_TRUE(coPublishing.contains("\r\navec EDITIONS DEUX - \r\n"));
    EXPECT_TRUE(coPublishing.contains("ARTICLE SEPT UN"));
    EXPECT_TRUE(coPublishing.contains("ARTICLE HUIT ZERO"));
    EXPECT_TRUE(coPublishing.contains("60,00% \\cell ")); // 30 of the publishers' 50
    EXPECT_TRUE(coPublishing.contains("soixante pour cent"));
    EXPECT_FALSE(coPublishing.contains("___"));

    // The work is left as it was.
    EXPECT_EQ(db().scalar(u"SELECT Cotage FROM OEU WHERE Cocv = 'W1'"_s).toString(), u"A/B"_s);
}

// Every missing template and missing field is reported, in this order, before the run stops, and
// nothing is written.
TEST_P(ContractGeneratorTest, MissingCotageDateOrTemplatesWriteNothing)
{
    QFile::remove(QDir(folders.templates).filePath(u"Pouvoir.rtf"_s));
    QFile::remove(QDir(folders.templates).filePath(u"coed7_1.rtf"_s));
    db().exec(u"UPDATE OEU SET Cotage = NULL, DateContrat = NULL"_s);
    EXPECT_EQ(generate(), ContractGenerator::Outcome::Stopped);
    EXPECT_EQ(report,
              (QStringList{u"Modèle de pouvoir introuvable (Pouvoir.rtf)"_s,
                           u"Modèle d'article 7 du contrat de co-édition introuvable (coed7_1.rtf)"_s,
                           u"La date de début du contrat n'a pas été saisie (onglet \"Contrat\" de la fiche oeuvre)"_s,
                           u"Vous devez indiquer un numéro de cotage (onglet \"Généralités\" de la fiche oeuvre)"_s}));
    EXPECT_TRUE(QDir(folders.output).entryList(QDir::Files).isEmpty());
}

// The second run finds all the files. It asks one question listing each existing document, and a
// "No" leaves the hand-edited file byte for byte as it was.
TEST_P(ContractGeneratorTest, ExistingDocumentsStayByteIdenticalUnlessTheUserSaysYes)
{
    ASSERT_EQ(generate(), ContractGenerator::Outcome::Written);
    QFile power(QDir(folders.output).filePath(u"A_B_Pouvoir.rtf"_s));
    ASSERT_TRUE(power.open(QIODevice::WriteOnly));
    power.write("MODIFIE A LA MAIN");
    power.close();

    prompter.planAnswer(Answer::No);
    EXPECT_EQ(generate(), ContractGenerator::Outcome::Declined);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask)
                    .value(0)
                    .startsWith(u"Le bulletin de déclaration existe déjà\r\nLe contrat de co-édition existe déjà\r\n"_s));
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).value(0).endsWith(
        u"Le pouvoir existe déjà\r\nVoulez-vous écraser les fichiers existants ?"_s));
    EXPECT_EQ(document(u"_Pouvoir.rtf"_s), QByteArray("MODIFIE A LA MAIN"));

    prompter.planAnswer(Answer::Yes);
    EXPECT_EQ(generate(), ContractGenerator::Outcome::Written);
    EXPECT_TRUE(document(u"_Pouvoir.rtf"_s).startsWith("{\\rtf1"));
}

// Two managing publishers out of two stop the run before any file is written.
TEST_P(ContractGeneratorTest, PublishersWithoutExactlyOneManagerStopEverything)
{
    db().exec(u"UPDATE OAd SET EstGestionnaire = ? WHERE CodeCle = 'E2'"_s, {true});
    EXPECT_EQ(generate(), ContractGenerator::Outcome::Stopped);
    EXPECT_EQ(report.last(), u"Il y a 2 éditeurs pour cette oeuvre et 2 gestionnaires"_s);
    EXPECT_TRUE(QDir(folders.output).entryList(QDir::Files).isEmpty());
}

// Without publishers the co-edition phono total is 0%. Two partition shares of 4 make 8% against
// the usual 10%, and these warnings open the report.
TEST_P(ContractGeneratorTest, TotalsOutsideTheUsualValuesAreWarnedAndTheAdvanceClauseNamesThePublisher)
{
    db().exec(u"DELETE FROM OAd WHERE CodeCle IN ('E1', 'E2')"_s);
    db().exec(u"UPDATE OAd SET AvanceInitiale = 100, QPPartitions = 4 WHERE Cocv = 'W1'"_s);
    db().exec(u"UPDATE OEU SET ContratFragmentation = ?, Territoire = 'France', ContratCondPartMemo = ?"_s,
              {true, u"ligne 1\r\nligne 2"_s});
    ASSERT_EQ(generate(), ContractGenerator::Outcome::Written) << report.join(u'\n').toStdString();
    EXPECT_EQ(report.mid(0, 3),
              (QStringList{u"Quote part phono totale pour le contrat de coedition : 0%."_s,
                           u"Quote part partitions :   8.00% (normalement 10%)."_s,
                           u"LES CONTRATS SERONT REDIGES AVEC CES VALEURS."_s}));
    const QByteArray assignment = document(u"_ContratCession.rtf"_s);
    // Each line of the memo becomes a paragraph.
    EXPECT_TRUE(assignment.contains("ligne 1 \\par ligne 2 \\par "));
    EXPECT_TRUE(assignment.contains("CLAUSE DE FRAGMENTATION"));
    // No publisher: the clause reads with an empty name rather than failing.
    EXPECT_TRUE(assignment.contains("consentie aux auteurs DUPONT \\{Jean\\}\\\\\\'e9\\'80\\'9c, MARTIN,  est habilit"));
    EXPECT_TRUE(assignment.contains("\r\nFrance\r\n"));
    // No publisher means no co-edition contract, so only four files are written.
    EXPECT_EQ(QDir(folders.output).entryList(QDir::Files).size(), 4);
}

TEST_P(ContractGeneratorTest, ADocumentThatCannotBeWrittenIsNamedAndEndsTheRun)
{
    // A folder where the power of attorney should go: it cannot be replaced.
    ASSERT_TRUE(QDir(folders.output).mkpath(u"A_B_Pouvoir.rtf"_s));
    prompter.planAnswer(Answer::Yes);
    EXPECT_EQ(generate(), ContractGenerator::Outcome::Stopped);
    // The failure names the path it could not write, and the completion message is never added.
    EXPECT_TRUE(report.last().startsWith(u"Impossible d'écrire le fichier "_s)) << report.last().toStdString();
    EXPECT_TRUE(report.last().contains(u"A_B_Pouvoir.rtf"_s));
    EXPECT_FALSE(report.contains(u"Création des documents terminée."_s));
    // The documents before it are whole; none after it was written, and no
    // temporary file is left behind.
    EXPECT_EQ(QDir(folders.output).entryList(QDir::Files),
              (QStringList{u"A_B_ContratAdaptationAV.rtf"_s, u"A_B_ContratCession.rtf"_s}));
}

// Instantiates every TEST_P of the fixture once for each database engine.
LIRADO_ON_EVERY_ENGINE(ContractGeneratorTest);
