// The dialogs that edit one record of a work (sub-publishing contract,
// authorisation): "OK" stores what was typed, and a record another
// workstation removed meanwhile is reported instead of being written again.

#include "catalogue/WorkDetailRecords.h"
#include "catalogue/ui/TFSaisieAutorisations.h"
#include "catalogue/ui/TFSaisieSousEd.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/schema/NewDatabase.h"
#include "support/CurrentDatabaseTest.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kCocv = u"1000000001"_s;

class WorkDetailDialogTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {kCocv, u"La Mer"_s});
    }

    QStringList stored(const QString& sql)
    {
        QStringList values;
        QSqlQuery query = db().select(sql, {kCocv});
        while (query.next())
            values.append(query.value(0).toString());
        return values;
    }

    ScriptedPrompter prompter;
};

TEST_P(WorkDetailDialogTest, OkAddsTheTypedRecordToTheWork)
{
    WorkDetailRecord contract = WorkDetailStore(db(), workdetails::subPublishing()).blank();
    TFSaisieSousEd subPublishing(db(), prompter, kCocv, contract);
    EXPECT_EQ(subPublishing.windowTitle(), u"Ajout/Visu d'une sous-édition"_s);
    subPublishing.findChild<QLineEdit*>(u"NomSousEd"_s)->setText(u"Peer Music"_s);
    subPublishing.accept();
    EXPECT_EQ(subPublishing.result(), QDialog::Accepted);
    EXPECT_FALSE(contract.isNew());

    WorkDetailRecord authorisation = WorkDetailStore(db(), workdetails::authorisations()).blank();
    TFSaisieAutorisations authorisations(db(), prompter, kCocv, authorisation);
    EXPECT_EQ(authorisations.windowTitle(), u"Ajout/visu d'une autorisation"_s);
    authorisations.findChild<QLineEdit*>(u"Societe"_s)->setText(u"Canal Images"_s);
    authorisations.accept();
    EXPECT_EQ(authorisations.result(), QDialog::Accepted);

    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.allTexts().join(u'\n').toStdString();
    EXPECT_EQ(stored(u"SELECT nomsoused FROM soused WHERE cocv = ?"_s), QStringList{u"Peer Music"_s});
    EXPECT_EQ(stored(u"SELECT societe FROM autorisations WHERE cocv = ?"_s), QStringList{u"Canal Images"_s});
}

TEST_P(WorkDetailDialogTest, ARecordRemovedElsewhereIsReportedAndTheDialogStaysOpen)
{
    struct Case {
        const WorkDetailTable* table;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {&workdetails::subPublishing(), "NomSousEd",
         "Cette sous-édition n'existe plus : un autre poste l'a supprimée ou modifiée."},
        {&workdetails::authorisations(), "Societe",
         "Cette autorisation n'existe plus : un autre poste l'a supprimée ou modifiée."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        WorkDetailStore store(db(), *c.table);
        WorkDetailRecord record = store.blank();
        record.setValue(QString::fromLatin1(c.field), u"Avant"_s);
        ASSERT_TRUE(store.save(kCocv, record));

        ScriptedPrompter seen;
        std::unique_ptr<QDialog> dialog;
        if (c.table == &workdetails::subPublishing())
            dialog = std::make_unique<TFSaisieSousEd>(db(), seen, kCocv, record);
        else
            dialog = std::make_unique<TFSaisieAutorisations>(db(), seen, kCocv, record);
        auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), u"Avant"_s);

        store.remove(record.locator);
        edit->setText(u"Après"_s);
        dialog->accept();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(seen.texts(ScriptedPrompter::Kind::Error), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM "_s + c.table->table + u" WHERE cocv = ?"_s, {kCocv}).toInt(),
                  0);
    }
}

} // namespace

LIRADO_ON_EVERY_ENGINE(WorkDetailDialogTest);
