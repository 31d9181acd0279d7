#include "core/Prompter.h"
#include "sacem/GeneralContracts.h"
#include "sacem/GeneralContractsModel.h"
#include "core/report/TableReport.h"
#include "support/CurrentDatabaseTest.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

TEST(GeneralContractChecks, TypedValuesSacemCannotReadAreRefused)
{
    struct Case {
        const char16_t* text;
        bool code;
        bool cae;
        bool date;
    };
    // Whether each check accepts the text.
    const Case cases[] = {
        {u"", true, true, true},
        {u"1", true, true, false},
        {u"123456789", true, true, false},
        {u"1234567890", false, true, false},
        {u"12345678901", false, false, false},
        {u"12A45", false, false, false},
        {u"-123", false, false, false},
        {u"20240229", true, true, true},
        {u"20230229", true, true, false}, // not a day of that year
        {u"20241301", true, true, false},
        {u"2024-01-01", false, false, false},
        {u"٣٣", false, false, false}, // digits of another script
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(generalcontracts::codeRefusal(text).isEmpty(), c.code);
        EXPECT_EQ(generalcontracts::caeRefusal(text).isEmpty(), c.cae);
        EXPECT_EQ(generalcontracts::dateRefusal(text).isEmpty(), c.date);
    }
    EXPECT_EQ(generalcontracts::dateRefusal(u"2024"_s),
              u"Les dates de contrat doivent être saisies sous la forme AAAAMMJJ"_s);
}

class GeneralContractsTest : public CurrentDatabaseTest {
protected:
    QStringList stored()
    {
        QStringList rows;
        for (const GeneralContract& c : generalcontracts::all(db()))
            rows << QStringList{c.code, c.startDate, c.endDate, c.assignorCae, c.assignorName, c.assigneeCae,
                                c.assigneeName}
                        .join(u'|');
        return rows;
    }
};

TEST_P(GeneralContractsTest, TwoIdenticalRowsOfTheKeylessTableAreEditedOneAtATime)
{
    for (int i = 0; i < 2; ++i)
        db().exec(u"INSERT INTO ExtCG (Code, CodeCed, NomCed) VALUES ('000000001', '111', 'DOUBLE')"_s);
    ScriptedPrompter prompter;
    GeneralContractsModel model(db(), prompter);
    ASSERT_EQ(model.rowCount(), 2);

    EXPECT_TRUE(model.setData(model.index(1, model.fieldColumn(u"DateDeb"_s)), u" 20240101 "_s));
    EXPECT_TRUE(model.setData(model.index(1, model.fieldColumn(u"NomCess"_s)), u"Lirado"_s));
    ASSERT_TRUE(model.post());
    EXPECT_EQ(stored(), (QStringList{u"000000001|||111|DOUBLE||"_s, u"000000001|20240101||111|DOUBLE||Lirado"_s}));

    model.reload();
    ASSERT_TRUE(model.deleteRowAsked(0) == false); // the question is answered No
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              QStringList{u"Voulez-vous vraiment supprimer ce contrat ?\r\nCette opération est irréversible."_s});
}

TEST_P(GeneralContractsTest, RefusedValuesLeaveTheRowUntouched)
{
    ScriptedPrompter prompter;
    GeneralContractsModel model(db(), prompter);
    const int row = model.appendRow();
    ASSERT_EQ(row, 0);
    EXPECT_FALSE(model.setData(model.index(row, model.fieldColumn(u"Code"_s)), u"12345678X"_s));
    EXPECT_FALSE(model.setData(model.index(row, model.fieldColumn(u"CodeCed"_s)), u"12345678901"_s));
    EXPECT_FALSE(model.setData(model.index(row, model.fieldColumn(u"DateFin"_s)), u"20251331"_s));
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              (QStringList{u"Le numéro de contrat doit comporter de 1 à 9 chiffres."_s,
                           u"Le code CAE doit comporter au plus 10 chiffres."_s,
                           u"Les dates de contrat doivent être saisies sous la forme AAAAMMJJ"_s}));
    EXPECT_TRUE(model.setData(model.index(row, model.fieldColumn(u"Code"_s)), u"42"_s));
    EXPECT_TRUE(model.setData(model.index(row, model.fieldColumn(u"CodeCed"_s)), u"1234567890"_s));
    ASSERT_TRUE(model.post());
    EXPECT_EQ(stored(), QStringList{u"42|||1234567890|||"_s});
}

TEST_P(GeneralContractsTest, TheListIsInCodeOrderOnEveryEngineAndPrintedSo)
{
    const QStringList codes{u"000000010"_s, u"00000009"_s, u"Z"_s, u"a"_s, QString()};
    for (const QString& code : codes)
        db().exec(u"INSERT INTO ExtCG (Code, NomCed) VALUES (?, ?)"_s,
                  {code.isEmpty() ? QVariant() : QVariant(code), QVariant(u"Cédant "_s + code)});
    QStringList listed;
    for (const GeneralContract& c : generalcontracts::all(db()))
        listed << c.code;
    EXPECT_EQ(listed, (QStringList{QString(), u"000000010"_s, u"00000009"_s, u"Z"_s, u"a"_s}));

    const TableReport report = generalcontracts::listing(db());
    ASSERT_EQ(report.rows.size(), 5);
    EXPECT_EQ(report.rows.at(1).at(0).toString(), u"000000010"_s);
    EXPECT_EQ(report.rows.at(1).at(4).toString(), u"Cédant 000000010"_s);
}

LIRADO_ON_EVERY_ENGINE(GeneralContractsTest);

} // namespace
