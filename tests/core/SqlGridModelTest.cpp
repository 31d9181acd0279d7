// The lazy grid model over a SELECT: counting, reading page by page in a
// total order, sorting, filtering with bound values, and SQL footers.

#include "core/grid/SqlGridModel.h"
#include "support/ScratchDatabase.h"

#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

const QString baseSelect = u"SELECT id, nom, groupe, montant, jour FROM gridrows WHERE id > ?"_s;

QList<GridColumn> gridColumns()
{
    return {
        {u"id"_s, u"N°"_s, 50, Qt::AlignRight | Qt::AlignVCenter, u"0"_s, true, {}},
        {u"nom"_s, u"Nom"_s, 200, Qt::AlignLeft | Qt::AlignVCenter, {}, true, {}},
        {u"groupe"_s, u"Groupe"_s, 60, Qt::AlignRight | Qt::AlignVCenter, {}, true, {}},
        {u"montant"_s, u"Montant"_s, 90, Qt::AlignRight | Qt::AlignVCenter, u"### ##0.00"_s, true, {}},
        {u"jour"_s, u"Date"_s, 90, Qt::AlignLeft | Qt::AlignVCenter, u"dd/MM/yyyy"_s, true, {}},
    };
}

std::string str(const QStringList& texts)
{
    return texts.join(u" | "_s).toStdString();
}

class SqlGridModelTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        db().dialect().ensureFoldFunction(db());
        db().execSchema(u"CREATE TABLE gridrows ( id INTEGER, nom SHORTSTRING(40), groupe INTEGER, "
                        u"montant REAL, jour DATETIME )"_s);
    }

    // Rows 1..count: groupe cycles through 0, 1, 2 so that sorting on it
    // gives long runs of equal values; montant is id × 1.5.
    void fill(int count)
    {
        db().exec(u"INSERT INTO gridrows (id, nom, groupe, montant) "
                  u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  u"SELECT i, 'Ligne ' || CAST(i AS VARCHAR), i % 3, i * 1.5 FROM n"_s,
                  {count});
    }

    void insert(int id, const QString& nom, const QVariant& montant = 0.0, const QVariant& jour = {})
    {
        db().exec(u"INSERT INTO gridrows (id, nom, groupe, montant, jour) VALUES (?, ?, 0, ?, ?)"_s,
                  {id, nom, montant, jour});
    }

    std::unique_ptr<SqlGridModel> open(int pageSize = 200)
    {
        auto model = std::make_unique<SqlGridModel>(db());
        model->setPageSize(pageSize);
        model->setQuery(baseSelect, {0}, gridColumns(), {u"id"_s});
        return model;
    }

    static QList<int> ids(const SqlGridModel& model)
    {
        QList<int> result;
        for (int row = 0; row < model.rowCount(); ++row)
            result << model.index(row, 0).data(Qt::UserRole).toInt();
        return result;
    }

    // The names shown, sorted, as one readable text for the failure messages.
    static std::string names(const SqlGridModel& model)
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row)
            result << model.index(row, 1).data().toString();
        result.sort();
        return result.join(u" | "_s).toStdString();
    }
};

} // namespace

TEST_P(SqlGridModelTest, CountsWithTheBoundParametersOfTheBaseSelect)
{
    fill(120);
    auto model = std::make_unique<SqlGridModel>(db());
    model->setQuery(baseSelect, {100}, gridColumns(), {u"id"_s});
    EXPECT_EQ(model->rowCount(), 20);
    EXPECT_EQ(model->columnCount(), 5);
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), u"Montant"_s);
    EXPECT_EQ(model->index(0, 0).data(Qt::UserRole).toInt(), 101);
}

TEST_P(SqlGridModelTest, ReadsEveryRowOnceInKeyOrderPageByPage)
{
    fill(50);
    auto model = open(7);
    EXPECT_EQ(model->rowCount(), 50);
    EXPECT_EQ(model->pagesFetched(), 0) << "counting must not read rows";

    QList<int> expected;
    for (int i = 1; i <= 50; ++i)
        expected << i;
    EXPECT_EQ(ids(*model), expected);
    EXPECT_EQ(model->pagesFetched(), 8); // 50 rows in pages of 7

    // A row far down reads its own page only.
    auto fresh = open(7);
    EXPECT_EQ(fresh->index(45, 0).data(Qt::UserRole).toInt(), 46);
    EXPECT_EQ(fresh->pagesFetched(), 1);
    EXPECT_EQ(fresh->index(43, 1).data().toString(), u"Ligne 44"_s);
    EXPECT_EQ(fresh->pagesFetched(), 1) << "rows 42..48 share one page";
}

TEST_P(SqlGridModelTest, FormatsTheDisplayAndKeepsTheRawValue)
{
    insert(1, u"Un"_s, 1234.5, QDate(2025, 1, 31));
    insert(2, u"Deux"_s, QVariant(), QVariant());
    auto model = open();
    EXPECT_EQ(model->index(0, 3).data().toString(), u"1 234,50"_s);
    EXPECT_DOUBLE_EQ(model->index(0, 3).data(Qt::UserRole).toDouble(), 1234.5);
    EXPECT_EQ(model->index(0, 4).data().toString(), u"31/01/2025"_s);
    EXPECT_EQ(model->index(1, 3).data().toString(), QString());
    EXPECT_TRUE(model->index(1, 3).data(Qt::UserRole).isNull());
    EXPECT_EQ(Qt::Alignment(model->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>()),
              Qt::AlignRight | Qt::AlignVCenter);
}

TEST_P(SqlGridModelTest, SortsBothWaysAndBackToTheKeyOrder)
{
    fill(30);
    auto model = open(4);
    model->sort(3, Qt::DescendingOrder);
    EXPECT_EQ(model->sortColumn(), 3);
    EXPECT_EQ(model->index(0, 0).data(Qt::UserRole).toInt(), 30);
    EXPECT_EQ(model->index(29, 0).data(Qt::UserRole).toInt(), 1);

    model->sort(3, Qt::AscendingOrder);
    EXPECT_EQ(model->index(0, 0).data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(model->index(29, 0).data(Qt::UserRole).toInt(), 30);

    model->sort(-1);
    EXPECT_EQ(model->sortColumn(), -1);
    EXPECT_EQ(model->index(0, 0).data(Qt::UserRole).toInt(), 1);
}

TEST_P(SqlGridModelTest, TextsSortIgnoringCaseAndAccents)
{
    const QStringList shuffled = {u"Zoé"_s, u"émile"_s, u"Anne"_s, u"Éric"_s, u"bernard"_s};
    for (int i = 0; i < shuffled.size(); ++i)
        insert(i + 1, shuffled.at(i));
    insert(9, QString()); // stored as an empty text, not a null
    db().exec(u"UPDATE gridrows SET nom = NULL WHERE id = 9"_s);
    auto model = open(2);
    model->sort(1, Qt::AscendingOrder);
    QStringList seen;
    for (int row = 0; row < model->rowCount(); ++row)
        seen << model->index(row, 1).data().toString();
    EXPECT_EQ(str(seen), str({QString(), u"Anne"_s, u"bernard"_s, u"émile"_s, u"Éric"_s, u"Zoé"_s}));

    model->sort(1, Qt::DescendingOrder);
    seen.clear();
    for (int row = 0; row < model->rowCount(); ++row)
        seen << model->index(row, 1).data().toString();
    EXPECT_EQ(str(seen), str({u"Zoé"_s, u"Éric"_s, u"émile"_s, u"bernard"_s, u"Anne"_s, QString()}));
}

TEST_P(SqlGridModelTest, EqualSortValuesAcrossPagesNeitherRepeatNorVanish)
{
    fill(40);
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        auto model = open(3);
        model->sort(2, order); // groupe: 0, 1, 2 only
        const QList<int> seen = ids(*model);
        ASSERT_EQ(seen.size(), 40);
        EXPECT_EQ(QSet<int>(seen.begin(), seen.end()).size(), 40);
        for (int row = 1; row < seen.size(); ++row) {
            const int before = seen.at(row - 1) % 3;
            const int here = seen.at(row) % 3;
            if (order == Qt::AscendingOrder) {
                ASSERT_LE(before, here) << "row " << row;
            } else {
                ASSERT_GE(before, here) << "row " << row;
            }
            if (before == here) { // ties keep the key order
                ASSERT_LT(seen.at(row - 1), seen.at(row)) << "row " << row;
            }
        }
    }
}

TEST_P(SqlGridModelTest, ContainsFilterIgnoresCaseAndAccents)
{
    const QStringList all = {u"Éléonore"_s, u"eleonore dupont"_s, u"Hélène"_s, u"HELENE MARTIN"_s,
                             u"Marc"_s,     u"L'Été indien"_s,    u"Taux 50%"_s, u"Taux 500"_s,
                             u"Cœur"_s,     u"a_b"_s,             u"axb"_s};
    for (int i = 0; i < all.size(); ++i)
        insert(i + 1, all.at(i));

    const struct {
        QString typed;
        QStringList found;
    } cases[] = {
        {u"é"_s,
         {u"eleonore dupont"_s, u"Éléonore"_s, u"HELENE MARTIN"_s, u"Hélène"_s, u"L'Été indien"_s, u"Cœur"_s}},
        {u"ÉLÉO"_s, {u"eleonore dupont"_s, u"Éléonore"_s}},
        {u"hél"_s, {u"HELENE MARTIN"_s, u"Hélène"_s}},
        {u"l'été"_s, {u"L'Été indien"_s}},
        {u"50%"_s, {u"Taux 50%"_s}},
        {u"a_b"_s, {u"a_b"_s}},
        {u"coeur"_s, {u"Cœur"_s}},
        {u"zzz"_s, {}},
    };
    auto model = open();
    for (const auto& c : cases) {
        model->setFilters({GridFilter::contains(u"nom"_s, c.typed)});
        QStringList expected = c.found;
        expected.sort();
        EXPECT_EQ(names(*model), expected.join(u" | "_s).toStdString()) << qPrintable(c.typed);
        EXPECT_EQ(model->rowCount(), expected.size()) << qPrintable(c.typed);
    }
    model->setFilters({});
    EXPECT_EQ(model->rowCount(), all.size());
}

TEST_P(SqlGridModelTest, EqualsFilterBindsItsValue)
{
    insert(1, u"O'Brien"_s, 10.0);
    insert(2, u"O'Brien"_s, 20.0);
    insert(3, u"OBrien"_s, 30.0);
    insert(4, u"x' OR '1'='1"_s, QVariant());
    auto model = open();

    model->setFilters({GridFilter::equals(u"nom"_s, u"O'Brien"_s)});
    EXPECT_EQ(ids(*model), (QList<int>{1, 2}));

    model->setFilters({GridFilter::equals(u"nom"_s, u"x' OR '1'='1"_s)});
    EXPECT_EQ(ids(*model), (QList<int>{4}));

    // A null value asks for the empty cells; several conditions all apply.
    model->setFilters({GridFilter::equals(u"montant"_s, QVariant())});
    EXPECT_EQ(ids(*model), (QList<int>{4}));
    model->setFilters({GridFilter::contains(u"nom"_s, u"brien"_s), GridFilter::equals(u"montant"_s, 20.0)});
    EXPECT_EQ(ids(*model), (QList<int>{2}));
}

TEST_P(SqlGridModelTest, SummariesCoverTheFilteredRows)
{
    fill(10); // montant 1.5, 3.0 ... 15.0
    auto model = open();
    using K = GridSummary::Kind;
    const QList<std::pair<int, K>> requests = {{3, K::Sum}, {3, K::Count}, {3, K::Min},
                                               {3, K::Max}, {3, K::Average}, {1, K::None}};
    QVariantList v = model->summaries(requests);
    ASSERT_EQ(v.size(), 6);
    EXPECT_DOUBLE_EQ(v[0].toDouble(), 82.5);
    EXPECT_EQ(v[1].toInt(), 10);
    EXPECT_DOUBLE_EQ(v[2].toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(v[3].toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(v[4].toDouble(), 8.25);
    EXPECT_TRUE(v[5].isNull());

    model->setFilters({GridFilter::equals(u"groupe"_s, 0)}); // ids 3, 6, 9
    v = model->summaries(requests);
    EXPECT_DOUBLE_EQ(v[0].toDouble(), 27.0);
    EXPECT_EQ(v[1].toInt(), 3);
    EXPECT_DOUBLE_EQ(v[2].toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(v[3].toDouble(), 13.5);

    model->setFilters({GridFilter::contains(u"nom"_s, u"rien"_s)});
    v = model->summaries(requests);
    EXPECT_TRUE(v[0].isNull());
    EXPECT_EQ(v[1].toInt(), 0);
}

TEST_P(SqlGridModelTest, FindsAKeptRowAgainAfterARefresh)
{
    fill(20);
    auto model = open(5);
    model->sort(3, Qt::DescendingOrder);
    const QVariantList key = model->rowKey(4); // id 16
    ASSERT_EQ(key, (QVariantList{16}));

    insert(100, u"Nouvelle"_s, 1000.0);
    db().exec(u"DELETE FROM gridrows WHERE id = 20"_s);
    model->refresh();
    EXPECT_EQ(model->rowCount(), 20);
    EXPECT_EQ(model->findRow(key), 4); // one row more above, one less
    EXPECT_EQ(model->index(4, 0).data(Qt::UserRole).toInt(), 16);

    db().exec(u"DELETE FROM gridrows WHERE id = 16"_s);
    model->refresh();
    EXPECT_EQ(model->findRow(key), std::nullopt);
}

TEST_P(SqlGridModelTest, ExtraFieldsAreReadWithTheRowWithoutBeingColumns)
{
    insert(7, u"Sept"_s, 7.0);
    auto model = std::make_unique<SqlGridModel>(db());
    model->setQuery(u"SELECT id, nom, groupe FROM gridrows"_s, {}, {gridColumns().at(1)}, {u"id"_s},
                    {u"groupe"_s});
    EXPECT_EQ(model->columnCount(), 1);
    EXPECT_EQ(model->rowValue(0, u"ID"_s).toInt(), 7);
    EXPECT_EQ(model->rowValue(0, u"groupe"_s).toInt(), 0);
    EXPECT_FALSE(model->rowValue(0, u"montant"_s).isValid());
}

TEST_P(SqlGridModelTest, RefusesNamesThatAreNotPlainColumns)
{
    auto model = std::make_unique<SqlGridModel>(db());
    QList<GridColumn> columns = gridColumns();
    columns[1].field = u"nom; DROP TABLE gridrows"_s;
    EXPECT_THROW(model->setQuery(baseSelect, {0}, columns), std::invalid_argument);
    EXPECT_THROW(model->setFilters({GridFilter::contains(u"nom) OR (1=1"_s, u"x"_s)}), std::invalid_argument);
    EXPECT_TRUE(db().dialect().tableExists(db(), u"gridrows"_s));
}

TEST_P(SqlGridModelTest, AFailingPageIsReportedOnceAndLeavesEmptyCells)
{
    fill(5);
    auto model = open();
    QStringList failures;
    QObject::connect(model.get(), &SqlGridModel::queryFailed, [&](const QString& m) { failures << m; });
    db().exec(u"DROP TABLE gridrows"_s);
    EXPECT_TRUE(model->index(0, 0).data().toString().isEmpty());
    EXPECT_TRUE(model->index(1, 0).data().toString().isEmpty());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(u"gridrows"_s)) << qPrintable(failures.first());
}

LIRADO_ON_EVERY_ENGINE(SqlGridModelTest);
