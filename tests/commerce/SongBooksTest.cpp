// Song books and the works attached to them, on every engine.

#include "commerce/SongBooks.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture with helpers that insert works directly, store song books through SongBookStore and read
// links and lists back.
class SongBooksTest : public CurrentDatabaseTest {
protected:
    void work(const QString& cocv, const QString& title)
    {
        // Inserted straight into oeu, with only the code and the title, without going through any
        // store.
        db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {cocv, title});
    }
    // Stores a book with three works by default and 10 % paid back; save returns the refusal text,
    // which is empty when the book is stored.
    int book(const QString& title, const QVariant& works = 3)
    {
        SongBookRecord record = SongBookStore::blank();
        record.setValue(u"titre"_s, title);
        record.setValue(u"nbo"_s, works);
        record.setValue(u"pctrevers"_s, 10.0);
        const QString why = SongBookStore(db()).save(record);
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        return record.id();
    }
    // Codes of the works linked to one book in roeu, sorted, with any duplicate link kept.
    QStringList attached(int id)
    {
        QStringList cocvs;
        QSqlQuery q = db().select(u"SELECT cocv FROM roeu WHERE id_recueil = ? ORDER BY cocv"_s, {id});
        while (q.next())
            cocvs << q.value(0).toString();
        return cocvs;
    }
    // ORDER BY 2 sorts on the select's second column; column picks which value of each row is
    // collected.
    QStringList listed(const SqlSelect& select, int column)
    {
        QStringList values;
        QSqlQuery q = db().select(select.sql + u" ORDER BY 2"_s, select.params);
        while (q.next())
            values << q.value(column).toString();
        return values;
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
};

} // namespace

TEST_P(SongBooksTest, ASongBookIsStoredReadBackAndEdited)
{
    SongBookRecord record = SongBookStore::blank();
    record.setValue(u"isbn"_s, u"978-2-84938-112-0"_s);
    record.setValue(u"auteurs"_s, u"Marchand / Lefebvre"_s);
    record.setValue(u"titre"_s, u"Chansons de l'Atlantique"_s);
    record.setValue(u"pctrevers"_s, 12.5);
    EXPECT_EQ(SongBookStore(db()).save(record), QString());
    ASSERT_GT(record.id(), 0);

    std::optional<SongBookRecord> read = SongBookStore(db()).load(record.id());
    ASSERT_TRUE(read);
    // A freshly loaded record is not marked as modified.
    EXPECT_FALSE(read->isModified());
    EXPECT_EQ(read->value(u"titre"_s).toString(), u"Chansons de l'Atlantique"_s);
    EXPECT_DOUBLE_EQ(read->value(u"pctrevers"_s).toDouble(), 12.5);
    // nbo was never set, and it is read back as null rather than as a number.
    EXPECT_TRUE(read->value(u"nbo"_s).isNull()) << "left empty: counts as one work when rights are divided";

    read->setValue(u"nbo"_s, 4);
    EXPECT_EQ(SongBookStore(db()).save(*read), QString());
    EXPECT_EQ(count(u"SELECT nbo FROM recueils WHERE id_recueil = ?"_s, {record.id()}), 4);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recueils"_s), 1);
}

// Each case saves a record holding one bad value and expects the exact refusal text back, the
// record still new, and no row written.
TEST_P(SongBooksTest, NumbersThatWouldBreakTheSpreadingAreRefused)
{
    struct Case {
        const char* name;
        QString field;
        QVariant value;
        QString refusal;
    };
    const QList<Case> cases{
        {"no work to divide by", u"nbo"_s, 0,
         u"Le nombre d'oeuvres du recueil doit être d'au moins 1 : les droits du recueil sont divisés par ce "
         u"nombre."_s},
        {"a negative number of works", u"nbo"_s, -2,
         u"Le nombre d'oeuvres du recueil doit être d'au moins 1 : les droits du recueil sont divisés par ce "
         u"nombre."_s},
        {"more than the whole price", u"pctrevers"_s, 150.0,
         u"Le pourcentage reversé doit être compris entre 0 et 100 %."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SongBookRecord record = SongBookStore::blank();
        record.setValue(u"titre"_s, u"Recueil"_s);
        record.setValue(c.field, c.value);
        EXPECT_EQ(SongBookStore(db()).save(record), c.refusal);
        EXPECT_TRUE(record.isNew());
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM recueils"_s), 0);
    }
}

TEST_P(SongBooksTest, AWorkIsAttachedOnceAndDetachedWhollyTheWorksStay)
{
    work(u"1000000001"_s, u"Automne"_s);
    work(u"1000000002"_s, u"Bal"_s);
    const int id = book(u"Chansons"_s);
    const int other = book(u"Autres"_s);
    SongBookStore store(db());

    // The same work twice in one drag, then again in another: paid once.
    EXPECT_EQ(store.attachWorks(id, {u"1000000001"_s, u"1000000002"_s, u"1000000001"_s}), 2);
    EXPECT_EQ(store.attachWorks(id, {u"1000000002"_s}), 0);
    EXPECT_EQ(store.attachWorks(other, {u"1000000002"_s}), 1) << "another book may hold the work";
    EXPECT_EQ(attached(id), (QStringList{u"1000000001"_s, u"1000000002"_s}));

    // A link written twice by an older version goes with the first detach.
    db().exec(u"INSERT INTO roeu (id_recueil, cocv) VALUES (?, ?)"_s, {id, u"1000000001"_s});
    store.detachWork(id, u"1000000001"_s);
    EXPECT_EQ(attached(id), QStringList{u"1000000002"_s});
    EXPECT_EQ(attached(other), QStringList{u"1000000002"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), 2);
}

TEST_P(SongBooksTest, DeletingASongBookRemovesItsAttachmentsFirstAndKeepsTheWorks)
{
    work(u"1000000001"_s, u"Automne"_s);
    work(u"1000000002"_s, u"Bal"_s);
    const int id = book(u"Chansons"_s);
    const int other = book(u"Autres"_s);
    SongBookStore store(db());
    store.attachWorks(id, {u"1000000001"_s, u"1000000002"_s});
    store.attachWorks(other, {u"1000000001"_s});

    // Removing the book deletes its own links; the other book's link to the same work and both
    // works remain.
    store.remove(id);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recueils WHERE id_recueil = ?"_s, {id}), 0);
    EXPECT_EQ(attached(id), QStringList{});
    EXPECT_EQ(attached(other), QStringList{u"1000000001"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), 2);
}

TEST_P(SongBooksTest, ListsOfSongBooksAndOfTheirWorks)
{
    work(u"1000000001"_s, u"Automne"_s);
    work(u"1000000002"_s, u"Bal"_s);
    const int id = book(u"Valses"_s);
    book(u"Écume des jours"_s);
    book(u"Chansons"_s);
    SongBookStore store(db());
    // 1000000009 has no row in oeu; whatever attachWorks does with it, worksOf lists only the
    // titles of existing works, sorted by title.
    store.attachWorks(id, {u"1000000002"_s, u"1000000001"_s, u"1000000009"_s});

    EXPECT_EQ(listed(SongBookStore::worksOf(id), 1), (QStringList{u"Automne"_s, u"Bal"_s}))
        << "a code no work holds is not listed";
    QStringList titles;
    // The expected order puts "Écume des jours" between "Chansons" and "Valses", so choices sorts
    // titles with the accent read as a plain E.
    for (const SongBookChoice& choice : store.choices())
        titles << choice.titre;
    EXPECT_EQ(titles, (QStringList{u"Chansons"_s, u"Écume des jours"_s, u"Valses"_s}));
    // The list's SQL is wrapped as a subquery aliased l, so its rows can be counted without
    // knowing its columns.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ("_s + SongBookStore::list().sql + u") AS l"_s), 3);
}

LIRADO_ON_EVERY_ENGINE(SongBooksTest);
