// The sales imports: the Europa workbook, the commercial-rights workbook and
// the one-off transat closing, on every engine.

#include "core/Prompter.h"
#include "distributions/CommercialRightsImport.h"
#include "distributions/EuropaImport.h"
#include "distributions/SalesCells.h"
#include "distributions/TransatClosing.h"
#include "support/CurrentDatabaseTest.h"
#include "support/WorkbookWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kRightsXls = QStringLiteral(LIRADO_TEST_FIXTURES "/droits_commerciaux.xls");

// Base fixture for the three import suites. Its helpers insert depots and products, set the Europa
// configuration, write throwaway workbooks into a temporary directory, and read the Mvts rows back
// in insertion order so a whole import can be compared at once.
class SalesImportsTest : public CurrentDatabaseTest {
protected:
    // Returns the new depot's id. The rights test relies on ids being given in insertion order, so
    // that the second depot inserted is number 2.
    int depot(const QString& name, const QString& code)
    {
        return int(db().insertReturningId(u"INSERT INTO Depots (Nom, code) VALUES (?, ?)"_s, {name, code},
                                          u"Depots"_s, u"id"_s));
    }
    // Every product gets the same cocv, "W1". Only the Cotage differs, and the test expectations
    // match each reference against it.
    int product(const QString& cotage)
    {
        return int(db().insertReturningId(u"INSERT INTO Produits (Cotage, cocv) VALUES (?, ?)"_s,
                                          {cotage, u"W1"_s}, u"Produits"_s, u"id"_s));
    }
    // All three Config columns are written together, so a test can set any one of them to NULL or
    // to a stale id and provoke the missing-settings refusal.
    void europaSettings(const QVariant& type, const QVariant& from, const QVariant& to)
    {
        db().exec(u"UPDATE Config SET TypeVenteEuropa = ?, DepotFromEuropa = ?, DepotToEuropa = ?"_s,
                  {type, from, to});
    }
    // Each call writes a new numbered file, so several workbooks in one test never overwrite each
    // other. firstRow and firstColumn offset the table inside the sheet, counted from 0. A failed
    // write is reported without stopping the test.
    QString workbook(const QList<QVariantList>& rows, int firstRow = 0, int firstColumn = 0)
    {
        const QString path = m_dir.filePath(QString::number(++m_files) + u".xlsx"_s);
        EXPECT_TRUE(writeXlsx(path, rows, firstRow, firstColumn));
        return path;
    }
    // A Europa workbook: three heading rows, then the rows given.
    QString europaBook(const QList<QVariantList>& rows, int firstRow = 0, int firstColumn = 0)
    {
        // These three rows come before the sales. With no offset the first sale sits on
        // spreadsheet row 4, which is why the memos below say "Ligne 4".
        QList<QVariantList> all{{u"VENTES EUROPA"_s}, {u"Période"_s}, {u"Réf"_s, u"Réf 2"_s}};
        all += rows;
        return workbook(all, firstRow, firstColumn);
    }
    // The two references go in the first two columns, then four empty columns, then quantity and
    // amount in the seventh and eighth. Columns are counted from firstColumn.
    static QVariantList sale(const QVariant& first, const QVariant& second, int quantity, double amount)
    {
        return {first, second, {}, {}, {}, {}, quantity, amount};
    }
    // One Mvts row as the tests compare it. The defaulted == compares every field, and amounts are
    // compared exactly as doubles.
    struct Movement {
        QDate date;
        int from, to, product, type, quantity;
        double amount;
        QString label;
        bool operator==(const Movement&) const = default;
    };
    // Movements are returned in id order, which is the order the import wrote them.
    QList<Movement> movements()
    {
        QList<Movement> all;
        QSqlQuery q = db().select(u"SELECT datemvt, IdDepotD, IdDepotA, IdProduit, TypeMvt, Qt, MontantTot, Libelle "
                                  "FROM Mvts ORDER BY id"_s);
        while (q.next()) {
            const QVariant when = q.value(0);
            // When the driver hands datemvt back as text, for example "2025-03-31 00:00:00", only
            // the first ten characters are parsed as an ISO date. This makes every engine yield
            // the same QDate.
            const QDate day = when.typeId() == QMetaType::QString ? QDate::fromString(when.toString().left(10), Qt::ISODate)
                                                                  : when.toDate();
            all.append({day, q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                        q.value(5).toInt(), q.value(6).toDouble(), q.value(7).toString()});
        }
        return all;
    }
    // Takes the single value of the query's first row as an int, which gives 0 when there is no
    // value.
    int count(const QString& sql) { return db().scalar(sql).toInt(); }

    QTemporaryDir m_dir;
    int m_files = 0;
};

// Each Europa test starts with two depots, Stock (departure) and Europa (arrival), and with sale
// type 1 stored in Config.
class EuropaImportTest : public SalesImportsTest {
protected:
    void SetUp() override
    {
        SalesImportsTest::SetUp();
        // When the base SetUp skipped the test, nothing is inserted.
        if (IsSkipped())
            return;
        from = depot(u"Stock"_s, u"STK"_s);
        to = depot(u"Europa"_s, u"EUR"_s);
        europaSettings(1, from, to);
    }
    // Every run dates its movements 31 March 2025. ignoreErrors stands for the box the user ticks
    // to write the correct rows despite errors.
    EuropaOutcome run(const QString& path, EuropaImport::Mode mode = EuropaImport::Mode::Import,
                      bool ignoreErrors = false)
    {
        return EuropaImport(db()).run(path, QDate(2025, 3, 31), mode, ignoreErrors);
    }
    int from = 0;
    int to = 0;
};

} // namespace

TEST_P(EuropaImportTest, FindsEachRowsProductFromItsTwoReferences)
{
    const int exact = product(u"LIV-0042"_s);
    const int inside = product(u"ED 12345 B"_s);
    const int liv = product(u"TJLI1669"_s);
    const int first = product(u"AB-77 X"_s);
    // This Cotage is the second candidate for the AB-77 reference. The warning lists both
    // products, and the movement uses the first one by id.
    product(u"ab-77 y"_s);
    // With offsets 2 and 1 the headings fill spreadsheet rows 3 to 5 and the sales rows 6 to 10.
    // The fourth sale is therefore "Ligne 9".
    const QString path = europaBook({
        sale(u"LIV-0042"_s, {}, 2, 30.5),     // exact, case as typed
        sale(u"REF12345"_s, {}, 1, 10),       // digits found inside a Cotage
        sale({}, u"TRDIV"_s, 3, 9),           // the miscellaneous line
        sale(u"zz"_s, u"AB-77"_s, 4, 8),      // two candidates: the first, with a warning
        sale(12345, {}, 5, 7),                // a number as reference
    }, 2, 1);

    const EuropaOutcome outcome = run(path);
    ASSERT_TRUE(outcome.refusal.isEmpty()) << outcome.refusal.toStdString();
    EXPECT_EQ(outcome.correct, 5);
    EXPECT_EQ(outcome.errors, 0);
    EXPECT_EQ(outcome.memo, (QStringList{
                                u"Warn: Ligne 9 : Il y a plusieurs produits pour ce code : AB-77 : AB-77 X - ab-77 y - "_s,
                                u"5 correcte(s), 0 erreur(s)"_s}))
        << "rows are numbered as the spreadsheet shows them";
    const QDate day(2025, 3, 31);
    // The numeric 12345 resolves to the same product as REF12345, and TRDIV goes to the TJLI1669
    // product. Every movement uses the configured depots and type 1.
    EXPECT_EQ(movements(), (QList<Movement>{{day, from, to, exact, 1, 2, 30.5, u"Ventes Europa"_s},
                                            {day, from, to, inside, 1, 1, 10, u"Ventes Europa"_s},
                                            {day, from, to, liv, 1, 3, 9, u"Ventes Europa"_s},
                                            {day, from, to, first, 1, 4, 8, u"Ventes Europa"_s},
                                            {day, from, to, inside, 1, 5, 7, u"Ventes Europa"_s}}));
}

TEST_P(EuropaImportTest, TheExactMatchKeepsItsCase)
{
    const int first = product(u"ED-0042"_s);
    product(u"LIV-0042"_s);
    // "liv-0042" is no Cotage as typed: its digits are searched, found in
    // both, and the first by id is used.
    const EuropaOutcome outcome = run(europaBook({sale(u"liv-0042"_s, {}, 1, 1)}));
    EXPECT_EQ(outcome.correct, 1);
    EXPECT_EQ(outcome.memo.first(),
              u"Warn: Ligne 4 : Il y a plusieurs produits pour ce code : 0042 : ED-0042 - LIV-0042 - "_s);
    ASSERT_EQ(movements().size(), 1);
    EXPECT_EQ(movements().first().product, first);
}

TEST_P(EuropaImportTest, ErrorsAreReportedAndWrittenOnlyWhenTheUserSaysSo)
{
    product(u"LIV-0042"_s);
    const QString path = europaBook({sale(u"LIV-0042"_s, {}, 1, 5), sale(u"INCONNU"_s, u"XX"_s, 1, 5),
                                     sale({}, {}, 1, 5), sale(u"LIV-0042"_s, {}, 2, 6)});
    // The four sales fill spreadsheet rows 4 to 7, so INCONNU is row 5 and the row without
    // references is row 6.
    const QStringList expectedMemo{u"Err: Ligne 5 : Référence \"INCONNU\" (XX) inconnue"_s,
                                   u"Err: Ligne 6 : Référence \"\" () inconnue"_s, u"2 correcte(s), 1 erreur(s)"_s};

    const EuropaOutcome simulated = run(path, EuropaImport::Mode::Simulate);
    EXPECT_EQ(simulated.memo, expectedMemo) << "a row without references counts neither way";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Mvts"_s), 0) << "a simulation writes nothing";

    // Import mode with the box unticked gives the same memo as the simulation and writes nothing.
    const EuropaOutcome refused = run(path);
    EXPECT_EQ(refused.memo, expectedMemo);
    EXPECT_EQ(refused.written, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Mvts"_s), 0) << "errors stop the import without the box ticked";

    // With the box ticked, only the two LIV-0042 rows are written. The unknown row and the blank
    // row are dropped.
    const EuropaOutcome forced = run(path, EuropaImport::Mode::Import, true);
    EXPECT_EQ(forced.written, 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Mvts"_s), 2) << "the correct rows, once the box is ticked";
}

TEST_P(EuropaImportTest, RefusesBeforeReadingWithoutDateOrSettings)
{
    product(u"LIV-0042"_s);
    const QString path = europaBook({sale(u"LIV-0042"_s, {}, 1, 5)});
    // An empty QDate is refused on its own, with the settings and the file both in order.
    EXPECT_EQ(EuropaImport(db()).run(path, {}, EuropaImport::Mode::Import, false).refusal,
              u"Il FAUT renseigner la date !"_s);

    // A null int QVariant, stored as SQL NULL in Config.
    const QVariant none(QMetaType::fromType<int>());
    // Each case breaks one setting. 99 is an id no type or depot row has, which stands for one
    // deleted after it was chosen.
    const struct {
        const char* name;
        QVariant type, from, to;
    } cases[] = {
        {"type unset", none, from, to},
        {"departure unset", 1, none, to},
        {"arrival unset", 1, from, none},
        {"type deleted since", 99, from, to},
        {"arrival deleted since", 1, from, 99},
    };
    for (const auto& c : cases) {
        europaSettings(c.type, c.from, c.to);
        const EuropaOutcome outcome = run(path);
        EXPECT_EQ(outcome.refusal, EuropaImport::missingSettings()) << c.name;
        EXPECT_TRUE(outcome.memo.isEmpty()) << c.name;
    }
    // The settings are restored, so the only fault left is the missing file. The refusal names the
    // path with native separators.
    europaSettings(1, from, to);
    EXPECT_EQ(run(m_dir.filePath(u"absent.xlsx"_s)).refusal,
              u"Impossible d'ouvrir le fichier "_s + QDir::toNativeSeparators(m_dir.filePath(u"absent.xlsx"_s)) + u"."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Mvts"_s), 0);
}

TEST_P(SalesImportsTest, TheRightsWorkbookGivesTheSameMovementsAsXlsAndAsXlsx)
{
    const int dep1 = depot(u"Stock"_s, u"DEP1"_s);
    const int dep2 = depot(u"Libraire"_s, u"DEP2"_s);
    ASSERT_EQ(dep2, 2) << "the fixture names the arrival depot by its number";
    const int liv = product(u"LIV-0042"_s);
    const int abc = product(u"ABC-7"_s);
    const int num = product(u"12345"_s);
    // After the heading row, the three rows are typed the way partners type them. Depots appear by
    // code or by number, and references in lower case or as a number. Dates come as a cell date,
    // blank, or dd/mm/yyyy text. Amounts come as a number, or as text using either a space and a
    // comma or a plain dot.
    const QList<QVariantList> rows{
        {u"Type"_s, u"Date"_s, u"Départ"_s, u"Arrivée"_s, u"Référence"_s, u"Titre"_s, u"Qté"_s, u"Montant"_s,
         u"Libellé"_s},
        {1, QDate(2024, 3, 15), u"DEP1"_s, u"DEP2"_s, u"LIV-0042"_s, u"Automne"_s, 3, -15.0, u"Retour libraire"_s},
        {1, {}, 2, u"DEP2"_s, u"abc-7"_s, {}, {}, u"1 234,50"_s, u"Vente salon"_s},
        {4, u"15/06/2024"_s, u"DEP1"_s, 2, 12345, {}, 2, u"10.5"_s, u"Droits repro"_s},
    };
    const QDate fallback(2024, 12, 31);
    // The negative amount of the first row goes with a quantity of -3. The blank date of the
    // second row takes the fallback date, and its blank quantity becomes 1.
    const QList<Movement> expected{
        {QDate(2024, 3, 15), dep1, dep2, liv, 1, -3, -15.0, u"Retour libraire"_s},
        {fallback, dep2, dep2, abc, 1, 1, 1234.5, u"Vente salon"_s},
        {QDate(2024, 6, 15), dep1, dep2, num, 4, 2, 10.5, u"Droits repro"_s},
    };

    SilentProgress progress;
    // The same run is made over the .xls fixture and over an .xlsx built from the rows. Mvts is
    // emptied before each run, so both compare against one expected list.
    for (const QString& path : {kRightsXls, workbook(rows)}) {
        db().exec(u"DELETE FROM Mvts"_s);
        const RightsImportOutcome outcome = CommercialRightsImport(db(), progress).run(path, fallback);
        EXPECT_TRUE(outcome.refusal.isEmpty()) << outcome.refusal.toStdString();
        EXPECT_EQ(outcome.memo, QStringList{});
        EXPECT_EQ(outcome.conclusion, u"Import des droits terminé."_s);
        EXPECT_EQ(movements(), expected) << path.toStdString();
    }
}

TEST_P(SalesImportsTest, OneBadRowAmongAHundredLeavesTheWholeFileOut)
{
    depot(u"Stock"_s, u"DEP1"_s);
    depot(u"Libraire"_s, u"DEP2"_s);
    product(u"LIV-0042"_s);
    QList<QVariantList> rows;
    // The label is longer than the column: the server would refuse it whole.
    const QString longLabel = QString(70, u'x');
    // Index 57 is reported as "Ligne 58" because lines are counted from 1 over the rows as
    // written. It is the only unknown reference among the hundred rows.
    for (int i = 0; i < 100; ++i)
        rows.append({1, QDate(2024, 1, 2), u"DEP1"_s, u"DEP2"_s, i == 57 ? u"NOPE"_s : u"LIV-0042"_s, {}, 1, 2.0,
                     longLabel});
    // This one row gives two messages: type 9 is unknown and DEP3 is no depot.
    rows.append({9, QDate(2024, 1, 2), u"DEP1"_s, u"DEP3"_s, u"LIV-0042"_s, {}, 1, 2.0, u"x"_s});
    // A text date that does not parse as a date.
    rows.append({1, u"demain"_s, u"DEP1"_s, u"DEP2"_s, u"LIV-0042"_s, {}, 1, 2.0, u"x"_s});

    SilentProgress progress;
    const QString path = workbook(rows);
    const RightsImportOutcome outcome = CommercialRightsImport(db(), progress).run(path, QDate(2024, 1, 1));
    EXPECT_EQ(outcome.conclusion, u"Erreurs trouvées, import annulé."_s);
    EXPECT_EQ(outcome.memo, (QStringList{u"ERREUR: Ligne 58 : Réf produit inconnue NOPE"_s,
                                         u"ERREUR: Ligne 101 : Type de mouvement inconnu 9"_s,
                                         u"ERREUR: Ligne 101 : N°/Code dépôt d'arrivée incorrect"_s,
                                         u"ERREUR: Ligne 102 : Date incorrecte demain"_s}));
    // A single faulty row keeps all 102 rows out, the 99 correct ones included.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Mvts"_s), 0);

    // Without the faulty rows the file goes in whole, labels cut to the column.
    rows.remove(100, 2);
    // Repairs the reference of the row at index 57.
    rows[57][4] = u"LIV-0042"_s;
    const RightsImportOutcome clean = CommercialRightsImport(db(), progress).run(workbook(rows), QDate(2024, 1, 1));
    EXPECT_EQ(clean.conclusion, u"Import des droits terminé."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Mvts"_s), 100);
    // The 70-character labels are stored as their first 50.
    EXPECT_EQ(db().scalar(u"SELECT MAX(Libelle) FROM Mvts"_s).toString(), QString(50, u'x'));
}

TEST(SalesCellsTest, ReadsReferencesAmountsAndDatesAsPartnersTypeThem)
{
    // A whole number reads without a decimal part, any other number as it prints, and text keeps
    // its surrounding spaces.
    EXPECT_EQ(salescells::text(SheetCell::ofNumber(12345)), u"12345"_s);
    EXPECT_EQ(salescells::text(SheetCell::ofNumber(12.5)), u"12.5"_s);
    EXPECT_EQ(salescells::text(SheetCell::ofText(u" AB "_s)), u" AB "_s);
    // Keeps the text from its first digit onwards, or returns an empty string when there is no
    // digit.
    EXPECT_EQ(salescells::fromFirstDigit(u"LIV-0042"_s), u"0042"_s);
    EXPECT_EQ(salescells::fromFirstDigit(u"TRDIV"_s), QString());

    const struct {
        SheetCell cell;
        std::optional<double> number;
    } amounts[] = {
        {SheetCell::ofText(u"1 234,50"_s), 1234.5},
        {SheetCell::ofText(u"1\u00A0234,50"_s), 1234.5},
        {SheetCell::ofText(u"-15.00"_s), -15.0},
        {SheetCell::ofText(u"n/a"_s), std::nullopt},
        {SheetCell::ofNumber(3), 3.0},
        {SheetCell{}, std::nullopt},
    };
    for (const auto& a : amounts)
        EXPECT_EQ(salescells::number(a.cell), a.number) << a.cell.text.toStdString();

    using State = salescells::DateCell::State;
    const struct {
        SheetCell cell;
        bool dates1904;
        State state;
        QDate date;
    } dates[] = {
        {SheetCell{}, false, State::Empty, {}},
        {SheetCell::ofNumber(0), false, State::Empty, {}},
        {SheetCell::ofNumber(45366), false, State::Valid, QDate(2024, 3, 15)},
        {SheetCell::ofNumber(43904), true, State::Valid, QDate(2024, 3, 15)},
        {SheetCell::ofDate(45366), true, State::Valid, QDate(2024, 3, 15)},
        {SheetCell::ofText(u"15/03/2024"_s), false, State::Valid, QDate(2024, 3, 15)},
        {SheetCell::ofText(u"5/3/2024"_s), false, State::Valid, QDate(2024, 3, 5)},
        {SheetCell::ofText(u"2024-03-15"_s), false, State::Invalid, {}},
        {SheetCell::ofText(u"31/02/2024"_s), false, State::Invalid, {}},
    };
    for (const auto& d : dates) {
        const salescells::DateCell read = salescells::date(d.cell, d.dates1904);
        EXPECT_EQ(read.state, d.state) << d.cell.number << " " << d.cell.text.toStdString();
        EXPECT_EQ(read.date, d.date) << d.cell.number << " " << d.cell.text.toStdString();
    }
}

namespace {

// Fixture for the transat closing. holder adds an AD row and earned adds type-1 royalties with a
// 100% share to the same key. run plans the answer to the confirmation before running the closing.
class TransatClosingTest : public SalesImportsTest {
protected:
    // The key doubles as the holder's name.
    void holder(const QString& key) { db().exec(u"INSERT INTO AD (codecle, nom) VALUES (?, ?)"_s, {key, key}); }
    void earned(const QString& key, double amount)
    {
        db().exec(u"INSERT INTO tmpdroits (cocv, typedroits, montant) VALUES (?, 1, ?)"_s, {key, amount});
        db().exec(u"INSERT INTO tmpquoteparts (cocv, codecle, typedroits, qp) VALUES (?, ?, 1, 100)"_s, {key, key});
    }
    // The tests expect the number of accounts written, or nullopt when the closing is declined or
    // refused.
    std::optional<int> run(Answer answer)
    {
        prompter.planAnswer(answer);
        return TransatClosing(db(), prompter, progress).run();
    }
    // Returns Credit, Acompte, Frais, LastBrut and Societe, or an empty list when the key has no
    // Comptes row.
    QVariantList account(const QString& key)
    {
        QSqlQuery q = db().select(u"SELECT Credit, Acompte, Frais, LastBrut, Societe FROM Comptes WHERE Codecle = ?"_s,
                                  {key});
        if (!q.next())
            return {};
        return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                q.value(4).toInt()};
    }
    // Records every message shown, so a test can read back the errors.
    ScriptedPrompter prompter;
    SilentProgress progress;
};

} // namespace

TEST_P(TransatClosingTest, RebuildsEachAccountOnceConfirmed)
{
    holder(u"NS000001"_s);
    holder(u"NS000002"_s);
    holder(u"VURUVOD1"_s);
    earned(u"NS000001"_s, 100);
    earned(u"NS000002"_s, 80.004);
    earned(u"VURUVOD1"_s, 500);
    // Only this 2005 payment enters the expected advance. The 1000 dated 31 December 2004 is left
    // out.
    db().exec(u"INSERT INTO Reglements (CodeCle, Societe, DateMvt, MontantBrut) VALUES (?, 1, ?, ?)"_s,
              {u"NS000001"_s, QDate(2005, 2, 1), 150.0});
    db().exec(u"INSERT INTO Reglements (CodeCle, Societe, DateMvt, MontantBrut) VALUES (?, 1, ?, ?)"_s,
              {u"NS000001"_s, QDate(2004, 12, 31), 1000.0});
    // NS000002 starts with credit 30, advance 10 and fees 5. Credit less advance gives the 20 in
    // the expected sum.
    db().exec(u"INSERT INTO Comptes (Codecle, Societe, Credit, Acompte, Frais, LibelleFrais) VALUES (?, 2, ?, ?, ?, ?)"_s,
              {u"NS000002"_s, 30.0, 10.0, 5.0, u"Port"_s});
    // This extra credit of 7 is added to the rebuilt credit.
    db().exec(u"INSERT INTO CreditsEx (codecle, Societe, montant, libelle) VALUES (?, 2, ?, ?)"_s,
              {u"NS000002"_s, 7.0, u"Régularisation 2003"_s});

    // Answering No leaves only the Comptes row inserted above.
    EXPECT_EQ(run(Answer::No), std::nullopt);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Comptes"_s), 1) << "nothing changes without a Yes";

    // Two accounts are written. VURUVOD1 has royalties of 500 but gets no Comptes row.
    EXPECT_EQ(run(Answer::Yes), 2);
    EXPECT_EQ(account(u"NS000001"_s), (QVariantList{0.0, 50.0, 0.0, 100.0, 1}))
        << "royalties 100, payments 150: an advance of 50";
    // 20 + (80.004 - 5 fees, rounded) + 7 = 102.
    EXPECT_EQ(account(u"NS000002"_s), (QVariantList{102.0, 0.0, 0.0, 102.0, 2}));
    // The fees label is cleared along with Frais.
    EXPECT_EQ(db().scalar(u"SELECT LibelleFrais FROM Comptes WHERE Codecle = ?"_s, {u"NS000002"_s}).toString(),
              QString());
    EXPECT_TRUE(account(u"VURUVOD1"_s).isEmpty());
}

TEST_P(TransatClosingTest, RefusesWithoutACalculation)
{
    holder(u"NS000001"_s);
    // There are no tmpdroits rows, so the closing is refused with exactly one error message.
    EXPECT_EQ(run(Answer::Yes), std::nullopt);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error), QStringList{TransatClosing::noCalculation()});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Comptes"_s), 0);
}

// Each suite is instantiated once for every database engine.
LIRADO_ON_EVERY_ENGINE(SalesImportsTest);
LIRADO_ON_EVERY_ENGINE(EuropaImportTest);
LIRADO_ON_EVERY_ENGINE(TransatClosingTest);
