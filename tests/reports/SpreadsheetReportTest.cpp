// The analyses' workbooks: a former file is replaced only on "Oui", and a
// failure never says the file was made.
#include "core/Prompter.h"
#include "reports/SpreadsheetReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace spreadsheetreport;

namespace {

// Builds a one-row, two-column table, which is enough to make a workbook.
TableReport smallTable()
{
    TableReport table;
    table.title = u"HIT PARADE"_s;
    table.addColumn(u"Titre"_s);
    table.addColumn(u"Montant"_s);
    table.addRow({u"BALLADE"_s, 12.5});
    return table;
}

// Returns an empty array when the file cannot be opened, so an absent file never matches expected
// content.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On failure the assertion leaves only this helper, not the calling test.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(SpreadsheetReportTest, WritesAWorkbookAndSaysSo)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"Toutes - Répart. 669 à 672.xlsx"_s);
    ScriptedPrompter prompter;
    EXPECT_EQ(write(smallTable(), path, prompter), Outcome::Written);
    // An xlsx workbook is a zip archive, which begins with PK.
    EXPECT_TRUE(contents(path).startsWith("PK"));
    EXPECT_EQ(prompter.allTexts(), QStringList{u"Fichier "_s + QDir::toNativeSeparators(path) + u" créé"_s});
    // Nothing is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

TEST(SpreadsheetReportTest, AFormerFileIsReplacedOnlyOnYes)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"hit.xlsx"_s);
    writeText(path, "ancien");

    ScriptedPrompter refusing;
    refusing.planAnswer(Answer::No);
    // On No the former file stays byte for byte, one question is asked, and nothing is announced.
    EXPECT_EQ(write(smallTable(), path, refusing), Outcome::Declined);
    EXPECT_EQ(contents(path), "ancien");
    EXPECT_EQ(refusing.texts(ScriptedPrompter::Kind::Ask), QStringList{u"Remplacer le fichier existant ?"_s});
    EXPECT_TRUE(refusing.texts(ScriptedPrompter::Kind::Inform).isEmpty());

    ScriptedPrompter accepting;
    accepting.planAnswer(Answer::Yes);
    EXPECT_EQ(write(smallTable(), path, accepting), Outcome::Written);
    EXPECT_TRUE(contents(path).startsWith("PK"));
    // The replacing file is readable by others.
    EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
}

TEST(SpreadsheetReportTest, AFailureSaysNothingWasMade)
{
    const QTemporaryDir dir;
    // The parent folder does not exist, so writing fails: no file is made, one error is shown, and
    // nothing is announced.
    const QString path = dir.filePath(u"absent/hit.xlsx"_s);
    ScriptedPrompter prompter;
    EXPECT_EQ(write(smallTable(), path, prompter), Outcome::Failed);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Inform).isEmpty());
}
