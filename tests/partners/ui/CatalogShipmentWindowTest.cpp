// The Catalog Shipment window as a user fills it.
#include "core/Database.h"
#include "core/Prompter.h"
#include "partners/ui/TFLiradoVersCatShip.h"
#include "support/CurrentDatabaseTest.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CatalogShipmentWindowTest : public CurrentDatabaseTest {};

TEST_P(CatalogShipmentWindowTest, ChoicesAreCheckedThenTheFileIsWritten)
{
    db().exec(u"INSERT INTO societes (id, nom) VALUES (1, 'Éditions du Lirado')"_s);
    db().exec(u"INSERT INTO tiers (id, nom) VALUES (7, 'Harbour Lane Music')"_s);
    db().exec(u"INSERT INTO oeu (cocv, titrelong, societe) VALUES ('1000000001', 'Une', 1)"_s);
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    TFLiradoVersCatShip window(db(), prompter);
    window.show();
    // The file goes to a temporary directory, which removes it when the test ends.
    window.fileField()->setText(dir.filePath(u"envoi.txt"_s));
    // Clicking before any company is picked must end in the refusal, which the scripted prompter
    // records instead of showing a dialog.
    window.createButton()->click();
    ASSERT_FALSE(prompter.entries().isEmpty());
    EXPECT_EQ(prompter.entries().last().text, u"Pas de société selectionnée, Export impossible"_s);

    // Picking the first entry of each list is enough for the export to go through with the one
    // work of company 1.
    window.companyField()->setCurrentIndex(0);
    window.partnerField()->setCurrentIndex(0);
    window.createButton()->click();
    // Only the start of the message is checked: it counts the single work belonging to company 1.
    EXPECT_TRUE(prompter.entries().last().text.startsWith(u"Catalog Shipment créé : 1 oeuvre(s)"_s))
        << qPrintable(prompter.entries().last().text);
    EXPECT_TRUE(QFile::exists(dir.filePath(u"envoi.txt"_s)));
    // The button is expected to be enabled again once the file is written.
    EXPECT_TRUE(window.createButton()->isEnabled());
}

} // namespace

LIRADO_ON_EVERY_ENGINE(CatalogShipmentWindowTest);
