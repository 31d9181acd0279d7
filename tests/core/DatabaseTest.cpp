/*
 * Tests the Database wrapper on each engine the parameterized fixture supplies, plus
 * engine-independent checks on opening and schema translation. Each test starts with an Essai
 * table created through execSchema, whose schema words are translated into the engine's own types.
 * Values bound through QVariant lists and through SqlValues must store and read identically.
 * Transaction guards roll back unless committed, and a failed inner guard cancels the outer one.
 * Other tests cover the layout of DatabaseError messages, the value of numbering columns after
 * insert, row reading through forEachRow, and dates that match those written by the Qt driver.
 */
#include "core/SqlRow.h"
#include "support/ScratchDatabase.h"

#include <QDate>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class DatabaseTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        db().execSchema(u"CREATE TABLE Essai ( id AUTOINC, nom SHORTSTRING(40), montant REAL )"_s);
    }
    int rows() { return db().scalar(u"SELECT COUNT(*) FROM Essai"_s).toInt(); }
};

} // namespace

TEST_P(DatabaseTest, BoundValuesAreNeverReadAsSql)
{
    // The text holds a quote, a statement separator and a comment marker. It is read back equal,
    // and the later SELECT finds the table still there.
    const QString hostile = u"O'Brien'); DROP TABLE Essai; --"_s;
    db().exec(u"INSERT INTO Essai (nom) VALUES (?)"_s, {hostile});
    EXPECT_EQ(db().scalar(u"SELECT nom FROM Essai WHERE nom = ?"_s, {hostile}).toString(), hostile);
}

TEST_P(DatabaseTest, TransactionGuardRollsBackUnlessCommitted)
{
    {
        // Leaving scope without commit() rolls the insert back. The second block commits and keeps
        // its row.
        Transaction t(db());
        db().exec(u"INSERT INTO Essai (nom) VALUES (?)"_s, {u"annulé"_s});
    }
    EXPECT_EQ(rows(), 0);
    {
        Transaction t(db());
        db().exec(u"INSERT INTO Essai (nom) VALUES (?)"_s, {u"gardé"_s});
        t.commit();
    }
    EXPECT_EQ(rows(), 1);
}

TEST_P(DatabaseTest, FailedInnerUnitCancelsTheOuterTransaction)
{
    Transaction outer(db());
    db().exec(u"INSERT INTO Essai (nom) VALUES (?)"_s, {u"premier"_s});
    {
        // The inner guard is destroyed without commit, so the outer commit throws. Both rows,
        // outer and inner, are gone.
        Transaction inner(db());
        db().exec(u"INSERT INTO Essai (nom) VALUES (?)"_s, {u"second"_s});
        // leaves without commit, as when an exception passes through
    }
    EXPECT_THROW(outer.commit(), DatabaseError);
    EXPECT_EQ(rows(), 0);
}

TEST_P(DatabaseTest, ErrorNamesTheStatementAfterAnEmptyLine)
{
    try {
        db().select(u"SELECT nothing FROM nowhere"_s);
        FAIL() << "the statement should have been refused";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.engineText().isEmpty());
        // The message ends with an empty line followed by the refused SQL text, exactly as
        // written.
        EXPECT_TRUE(e.message().endsWith(u"\n\nSELECT nothing FROM nowhere"_s)) << qPrintable(e.message());
    }
}

// What the engine says, often in English, comes after a French sentence that
// tells the user what happened; the same sentence on both engines.
TEST_P(DatabaseTest, AnEngineRefusalStartsWithAFrenchSentence)
{
    // The unique index makes a second 'un' a duplicate, whether the value is bound or written into
    // the SQL text.
    db().exec(u"CREATE UNIQUE INDEX essai_nom ON Essai (nom)"_s);
    db().exec(u"INSERT INTO Essai (nom) VALUES (?)"_s, {u"un"_s});
    struct Case {
        std::function<void()> refused;
        QString sentence;
    };
    // Only Postgres is expected to give the missing-table sentence. The other engine gets the
    // general refusal sentence.
    const Case cases[] = {
        {[this] { db().exec(u"INSERT INTO Essai (nom) VALUES (?)"_s, {u"un"_s}); },
         u"Cette valeur existe déjà : la base de données refuse un doublon."_s},
        {[this] { db().exec(u"INSERT INTO Essai (nom) VALUES ('un')"_s); },
         u"Cette valeur existe déjà : la base de données refuse un doublon."_s},
        {[this] { db().select(u"SELECT nothing FROM nowhere"_s); },
         GetParam() == SqlEngine::Postgres ? u"Une table manque dans la base de données."_s
                                           : u"La base de données a refusé l'opération."_s},
    };
    for (const Case& c : cases) {
        try {
            c.refused();
            ADD_FAILURE() << "the statement should have been refused";
        } catch (const DatabaseError& e) {
            const QStringList lines = e.message().split(u'\n');
            ASSERT_GE(lines.size(), 4) << qPrintable(e.message());
            EXPECT_EQ(lines.at(0), c.sentence) << qPrintable(e.message());
            EXPECT_EQ(lines.at(1), e.engineText().section(u'\n', 0, 0));
            EXPECT_TRUE(e.message().endsWith(u"\n\n"_s + e.sql()));
        }
    }
    // A refusal the program words itself is shown as it is.
    EXPECT_EQ(DatabaseError(u"La transaction a été annulée."_s, u"COMMIT"_s).message(),
              u"La transaction a été annulée.\n\nCOMMIT"_s);
}

TEST_P(DatabaseTest, GivesTheIdOfTheLastInsertedRow)
{
    db().exec(u"INSERT INTO Essai (nom) VALUES (?)"_s, {u"un"_s});
    db().exec(u"INSERT INTO Essai (nom) VALUES (?)"_s, {u"deux"_s});
    // Read right after the second insert, the id must be that of 'deux', not of the first row.
    const qint64 id = db().lastInsertId(u"Essai"_s, u"id"_s);
    EXPECT_EQ(db().scalar(u"SELECT nom FROM Essai WHERE id = ?"_s, {id}).toString(), u"deux"_s);
}

TEST_P(DatabaseTest, InsertGivesBackTheValueOfItsNumberingColumn)
{
    db().exec(u"INSERT INTO Essai (nom) VALUES (?)"_s, {u"un"_s});
    const qint64 id = db().insertReturningId(u"INSERT INTO Essai (nom) VALUES (?)"_s, {u"deux"_s}, u"Essai"_s, u"id"_s);
    EXPECT_EQ(db().scalar(u"SELECT nom FROM Essai WHERE id = ?"_s, {id}).toString(), u"deux"_s);

    // A numbering column that is not the table's own key (as an upgrade adds
    // to an existing table) gives its own value, not the row's position.
    db().execSchema(u"CREATE TABLE Numerotee ( code SHORTSTRING(5), num INT )"_s);
    // num is not an autoincrement column. The value inserted, 555, must come back rather than a
    // row position such as 1.
    const qint64 num = db().insertReturningId(u"INSERT INTO Numerotee (code, num) VALUES (?, ?)"_s, {u"a"_s, 555},
                                              u"Numerotee"_s, u"num"_s);
    EXPECT_EQ(num, 555);
}

TEST_P(DatabaseTest, BoundTextsComeBackAsTheyWereGiven)
{
    // A lone high surrogate is not valid UTF-16. It is stored as '?', so its row is looked up as
    // a?b.
    const QString loneHalf = u"a"_s + QChar(0xD800) + u"b"_s;
    const struct {
        QString given;
        QString stored;
    } cases[] = {
        {u""_s, u""_s},
        {u"Éditions du Verger"_s, u"Éditions du Verger"_s},
        {u"« 5 € » — ½ œuvre"_s, u"« 5 € » — ½ œuvre"_s},
        {u"chanson \U0001F3B5 fin"_s, u"chanson \U0001F3B5 fin"_s}, // outside the basic plane
        {loneHalf, u"a?b"_s},
        {QString(40, u'é'), QString(40, u'é')},
    };
    // The 40-character accented text exactly fills SHORTSTRING(40), though it takes 80 bytes in
    // UTF-8.
    for (const auto& c : cases) {
        db().exec(u"DELETE FROM Essai"_s);
        // Several texts in one statement, so that they share the way to the engine.
        db().exec(u"INSERT INTO Essai (nom, montant) VALUES (?, ?)"_s, {c.given, 1.5});
        const auto row = db().firstRow(u"SELECT nom, montant FROM Essai WHERE nom = ? AND montant = ?"_s,
                                       {c.stored, 1.5});
        ASSERT_TRUE(row.has_value()) << qPrintable(c.stored);
        EXPECT_EQ(row->at(0).toString(), c.stored);
        // An empty text must come back empty, not as NULL.
        EXPECT_FALSE(row->at(0).isNull());
    }
    db().exec(u"DELETE FROM Essai"_s);
    // A null QString binds as NULL, unlike the empty text above.
    db().exec(u"INSERT INTO Essai (nom, montant) VALUES (?, ?)"_s, {QString(), QVariant()});
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Essai WHERE nom IS NULL AND montant IS NULL"_s).toInt(), 1);
}

TEST_P(DatabaseTest, ValuesBoundWhereTheyLieStoreWhatTheirVariantsStore)
{
    db().execSchema(u"CREATE TABLE Liaison ( id AUTOINC, passage INT, texte SHORTSTRING(40), cle SHORTSTRING(10), "
                    "entier INT, grand BIGINT, reel REAL, oui BOOLEAN, rien SHORTSTRING(5) )"_s);
    // Each case is inserted twice: from a QVariantList with passage n, and through SqlValues with
    // passage n+100. The same SELECT must give identical rows for both, down to the IS NULL flags.
    const QString insert =
        u"INSERT INTO Liaison (passage, texte, cle, entier, grand, reel, oui, rien) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const QString nullText;
    const QString emptyText = u""_s;
    const QString accented = u"« Œuvre » \U0001F3B5 é"_s;
    const QString key = u"0123456789"_s;
    struct Case {
        const QString* text;
        const QString* keyText; // bound as '' when null
        int integer;
        qint64 large;
        double real;
        bool yes;
    };
    const Case cases[] = {
        {&accented, &key, -7, 9000000000LL, 12.345, true},
        {&emptyText, &nullText, 0, -1, -0.01, false},
        {&nullText, &emptyText, 2147483647, 0, 0.0, true},
    };
    int passage = 0;
    for (const Case& c : cases) {
        ++passage;
        // A null key text is bound as an empty string here, which orEmpty must reproduce on the
        // SqlValues side.
        db().exec(insert, {passage, c.text ? QVariant(*c.text) : QVariant(),
                           c.keyText->isNull() ? QVariant(u""_s) : QVariant(*c.keyText), c.integer, c.large, c.real,
                           c.yes, QVariant()});
        SqlValues values;
        values << (passage + 100) << *c.text;
        values.orEmpty(*c.keyText) << c.integer << c.large << c.real << c.yes;
        // The last column, rien, is bound as NULL to match the QVariant() in the list.
        values.null();
        // execWith returns the number of affected rows, 1 for a single insert.
        EXPECT_EQ(db().execWith(insert, values), 1);
        const QString read = u"SELECT texte, cle, entier, grand, reel, oui, rien, texte IS NULL, cle IS NULL, "
                             "rien IS NULL FROM Liaison WHERE passage = ?"_s;
        const auto byVariants = db().firstRow(read, {passage});
        SqlValues asked;
        const int boundPassage = passage + 100;
        asked << boundPassage;
        // The passage is bound through SqlValues here as well, so reading with SqlValues is
        // checked against reading with a list.
        const auto bound = db().firstRowWith(read, asked);
        ASSERT_TRUE(byVariants && bound) << passage;
        EXPECT_EQ(*bound, *byVariants) << passage;
    }
    // The numbering column of a row inserted that way.
    SqlValues values;
    values << 999 << accented;
    values.orEmpty(key) << 1 << qint64(2) << 3.0 << false;
    values.null();
    // insertReturningIdWith must give the id of the row it inserted, the one whose passage is 999.
    const qint64 id = db().insertReturningIdWith(insert, values, u"Liaison"_s, u"id"_s);
    EXPECT_EQ(db().scalar(u"SELECT passage FROM Liaison WHERE id = ?"_s, {id}).toInt(), 999);
}

TEST_P(DatabaseTest, StatementsBuiltAtRunTimeAreNeverMistakenForOneAnother)
{
    db().exec(u"INSERT INTO Essai (nom, montant) VALUES (?, ?)"_s, {u"un"_s, 10.0});
    // Texts of the same length built and freed one after the other: each
    // must run as written, wherever its characters happen to lie.
    for (int round = 0; round < 3; ++round) {
        for (int factor = 1; factor <= 9; ++factor) {
            // All nine texts have the same length and differ in one digit. Each must yield 10.0
            // times its own factor, e.g. 30 for factor 3, never an earlier statement's result.
            const QString sql = u"SELECT montant * "_s + QString::number(factor) + u" FROM Essai WHERE nom = ?"_s;
            EXPECT_EQ(db().firstRow(sql, {u"un"_s})->at(0).toDouble(), 10.0 * factor);
        }
    }
}

// Rows read one by one through forEachRow() give what the driver's values give.
TEST_P(DatabaseTest, RowsHandedOverReadAsTheDriversValues)
{
    db().execSchema(u"CREATE TABLE Valeurs ( id AUTOINC, texte SHORTSTRING(40), nombre REAL, entier INTEGER, "
                    u"jour DATE )"_s);
    const QVariantList rows[] = {
        {u"Éditions « 5 € »"_s, 12.5, 7, QDate(2024, 3, 1)},
        {u""_s, -0.25, 0, QDate(1600, 1, 1)},
        {QString(), QVariant(), QVariant(), QVariant()},
        {u"42"_s, 1e-7, -3, QDate(9999, 12, 31)},
    };
    for (const QVariantList& row : rows)
        db().exec(u"INSERT INTO Valeurs (texte, nombre, entier, jour) VALUES (?, ?, ?, ?)"_s, row);
    // Each column read as each kind, so that a number read as a text and the like are covered too.
    const QString sql = u"SELECT texte, nombre, entier, jour, texte || 'x' FROM Valeurs WHERE id > ? ORDER BY id"_s;
    QList<QVariantList> expected;
    // Expected values come straight from QSqlQuery: each of the 5 columns converted by QVariant to
    // text, double and date.
    for (QSqlQuery query = db().select(sql, {0}); query.next();) {
        QVariantList values;
        for (int c = 0; c < 5; ++c)
            values << query.value(c).toString() << query.value(c).toDouble() << query.value(c).toDate();
        expected << values;
    }
    ASSERT_EQ(expected.size(), 4);
    QList<QVariantList> read;
    // forEachRow must give the same 4 rows of 15 values through SqlRow's text, real and date
    // readers.
    db().forEachRow(sql, {0}, [&read](const SqlRow& row) {
        QVariantList values;
        for (int c = 0; c < 5; ++c)
            values << row.text(c) << row.real(c) << row.date(c);
        read << values;
    });
    EXPECT_EQ(read, expected);

    // A reader that gives up leaves the query ready to run again.
    int seen = 0;
    // The exception thrown on the second row leaves forEachRow and reaches the caller unchanged.
    EXPECT_THROW(db().forEachRow(sql, {0},
                                 [&seen](const SqlRow&) {
                                     if (++seen == 2)
                                         throw DatabaseError(u"arrêt"_s, QString());
                                 }),
                 DatabaseError);
    seen = 0;
    // Run again with id > 2, the same SQL sees the last 2 rows, so the abandoned query did not
    // block a new run.
    db().forEachRow(sql, {2}, [&seen](const SqlRow&) { ++seen; });
    EXPECT_EQ(seen, 2);
}

// The embedded engine writes dates itself: it must write them as the driver
// does, or a date stored by one would not be found by the other.
TEST_P(DatabaseTest, BoundDatesAreStoredAsTheDriverStoresThem)
{
    // The list includes a three-digit year, a five-digit year and a negative year, where text
    // forms of dates differ most.
    const QDate dates[] = {QDate(2024, 3, 1), QDate(1600, 1, 1), QDate(999, 12, 31), QDate(9999, 12, 31),
                           QDate(10000, 1, 1), QDate(-44, 3, 15)};
    for (const QDate& date : dates) {
        db().exec(u"DELETE FROM Essai"_s);
        // montant 1 marks the wrapper's insert and 2 the driver's. The stored texts of both must
        // be equal for each date.
        db().exec(u"INSERT INTO Essai (nom, montant) VALUES (?, 1)"_s, {date});
        QSqlQuery driver(db().connection());
        ASSERT_TRUE(driver.prepare(u"INSERT INTO Essai (nom, montant) VALUES (?, 2)"_s));
        driver.addBindValue(date);
        ASSERT_TRUE(driver.exec());
        const QString ours = db().scalar(u"SELECT nom FROM Essai WHERE montant = 1"_s).toString();
        EXPECT_EQ(ours, db().scalar(u"SELECT nom FROM Essai WHERE montant = 2"_s).toString()) << date.year();
    }
}

LIRADO_ON_EVERY_ENGINE(DatabaseTest);

TEST(DatabaseOpening, UnreachableServerIsAClearFailure)
{
    PostgresTarget target;
    target.host = u"127.0.0.1"_s;
    target.port = 1; // nothing listens there
    target.databaseName = u"Lirado"_s;
    target.password = u"secret-de-test"_s;
    try {
        Database::openPostgres(target);
        FAIL() << "no server listens on port 1";
    } catch (const DatabaseError& e) {
        // A connection failure must still produce a non-empty message.
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_FALSE(e.message().contains(u"secret-de-test"_s)) << "a password never reaches a message";
    }
}

TEST(DatabaseOpening, SchemaWordsBecomeEachEnginesTypes)
{
    const auto sqlite = makeSqlDialect(SqlEngine::Sqlite);
    const auto postgres = makeSqlDialect(SqlEngine::Postgres);
    // The odd spacing and the column named realcocv check that spacing is kept and that REAL is
    // not replaced inside a longer word.
    const QString create = u"CREATE TABLE T (  id AUTOINC  ,Date DATETIME  ,m REAL ,c CHAR ,b BYTE, realcocv SHORTSTRING(10))"_s;
    EXPECT_EQ(sqlite->translateSchemaStatement(create).first(),
              u"CREATE TABLE T (  id INTEGER PRIMARY KEY AUTOINCREMENT  ,Date DATETIME  ,m REAL ,c VARCHAR(1) "
              u",b SMALLINT, realcocv VARCHAR(10))"_s);
    EXPECT_EQ(postgres->translateSchemaStatement(create).first(),
              u"CREATE TABLE T (  id SERIAL  ,Date TIMESTAMP  ,m DOUBLE PRECISION ,c VARCHAR(1) ,b SMALLINT, "
              u"realcocv VARCHAR(10))"_s);
    // The dotted index name becomes table__index in lower case, with keywords upper-cased. The
    // Postgres CREATE INDEX gets the same naming and normalized spacing.
    EXPECT_EQ(sqlite->translateSchemaStatement(u"DROP INDEX if exists disques.inom"_s),
              QStringList{u"DROP INDEX IF EXISTS disques__inom"_s});
    EXPECT_EQ(postgres->translateSchemaStatement(u"CREATE INDEX IDXoad on ExtOAD(idoe,idad)"_s),
              QStringList{u"CREATE INDEX extoad__idxoad ON ExtOAD (idoe, idad)"_s});
}
