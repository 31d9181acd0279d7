// The conversion window as a user runs it.
#include "core/Database.h"
#include "core/Prompter.h"
#include "partners/ui/TFConvertFromLirado3.h"
#include "support/CurrentDatabaseTest.h"
#include "support/OldDataFiles.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ConversionWindowTest : public CurrentDatabaseTest {};

TEST_P(ConversionWindowTest, StartListsTheMessagesWithTheCountsLast)
{
    QTemporaryDir dir;
    // The test expects 4 rights holders and 6 works to be taken from the old catalogue written
    // here.
    olddatafiles::writeCatalogue(dir.path(), olddatafiles::generate(3, 4, 6));
    ScriptedPrompter prompter;
    TFConvertFromLirado3 window(db(), prompter);
    window.show();
    EXPECT_EQ(window.windowTitle(), u"Conversion Lirado3 -> Lirado4"_s);
    // The directory field opens on this default before the user points it at the temporary
    // directory.
    EXPECT_EQ(window.directoryField()->text(), u"C:\\LiradoK"_s);
    window.directoryField()->setText(dir.path());
    window.startButton()->click();
    QListWidget* list = window.messageList();
    // The first run lists four messages, beginning with the holder count and then the work count.
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), u"Ayants droit repris : 4, non repris : 0."_s);
    EXPECT_EQ(list->item(1)->text(), u"Oeuvres reprises : 6, non reprises : 0."_s);
    EXPECT_TRUE(window.startButton()->isEnabled());
    // A run that succeeds sends nothing through the prompter.
    EXPECT_TRUE(prompter.entries().isEmpty());

    window.startButton()->click();
    // Everything is already in the database on the second run, so nothing is added and OEU still
    // holds 6 works.
    EXPECT_EQ(list->count(), 4 + 6 + 4) << "a second run lists every record it left out, the list started afresh";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OEU"_s).toInt(), 6);
}

} // namespace

LIRADO_ON_EVERY_ENGINE(ConversionWindowTest);
