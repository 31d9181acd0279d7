// Direct rights as the entry form stores them and the list reads them, on
// every engine.

#include "core/grid/SqlGridModel.h"
#include "distributions/DirectRights.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DirectRightsTest : public CurrentDatabaseTest {
protected:
    void work(const QString& cocv, const QString& title, const QVariant& company = {})
    {
        // A null company is bound as a typed integer NULL, so societe is left empty rather than
        // given an untyped value.
        db().exec(u"INSERT INTO oeu (cocv, titrelong, societe) VALUES (?, ?, ?)"_s,
                  {cocv, title, company.isNull() ? QVariant(QMetaType::fromType<int>()) : company});
    }
    int songBook(const QString& title)
    {
        db().exec(u"INSERT INTO recueils (titre, nbo) VALUES (?, 3)"_s, {title});
        // The generated key is fetched through lastInsertId with both the table and its key column
        // named.
        return int(db().lastInsertId(u"recueils"_s, u"id_recueil"_s));
    }
    DirectRightRecord entry(const QString& kind, const QString& cocv, double amount)
    {
        // Starting from blank keeps its defaults (imputation 1, credit on, EUR, period 583) unless
        // a test overrides them.
        DirectRightRecord record = DirectRightStore::blank();
        record.setValue(u"TypeDroits"_s, kind);
        record.setValue(u"cocv"_s, cocv);
        record.setValue(u"montant"_s, amount);
        return record;
    }
    qint64 stored(DirectRightRecord record)
    {
        // save returns an empty string on success, or the refusal text. It works on this local
        // copy, and the id read next is the one save left on that copy.
        const QString why = DirectRightStore(db()).save(record);
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        // After a refusal the test fails, but whatever id the record holds is still returned.
        return record.id();
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
};

} // namespace

TEST_P(DirectRightsTest, ANewRowStartsWithItsDefaultsAndStoresThem)
{
    const DirectRightRecord blank = DirectRightStore::blank();
    EXPECT_TRUE(blank.isNew());
    // A new form that nobody touched can be closed without asking.
    EXPECT_FALSE(blank.isModified()) << "an untouched new row has nothing to store";
    EXPECT_EQ(blank.value(u"imputation"_s).toInt(), 1);
    EXPECT_TRUE(blank.value(u"Credit"_s).toBool());
    EXPECT_EQ(blank.value(u"devise"_s).toString(), u"EUR"_s);
    EXPECT_EQ(blank.value(u"periode"_s).toInt(), 583);

    work(u"1000000001"_s, u"Automne"_s);
    const qint64 id = stored(entry(u"DEP"_s, u"1000000001"_s, 120.5));
    ASSERT_GT(id, 0);
    // credit goes through CASE so that a boolean column reads back as 1 or 0 on every engine.
    QSqlQuery q = db().select(u"SELECT typedroits, cocv, montant, imputation, devise, periode, "
                              u"CASE WHEN credit THEN 1 ELSE 0 END, quantite, id_recueil FROM droitsdirects "
                              u"WHERE id = ?"_s,
                              {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"DEP"_s);
    EXPECT_EQ(q.value(1).toString(), u"1000000001"_s);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 120.5);
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toString(), u"EUR"_s);
    EXPECT_EQ(q.value(5).toInt(), 583);
    EXPECT_EQ(q.value(6).toInt(), 1);
    // Fields never set stay NULL in the table rather than becoming 0.
    EXPECT_TRUE(q.value(7).isNull());
    EXPECT_TRUE(q.value(8).isNull());

    const std::optional<DirectRightRecord> again = DirectRightStore(db()).load(id);
    ASSERT_TRUE(again);
    // A freshly loaded row starts unmodified, with the stored amount intact.
    EXPECT_FALSE(again->isModified());
    EXPECT_DOUBLE_EQ(again->value(u"montant"_s).toDouble(), 120.5);
}

TEST_P(DirectRightsTest, RowsThatWouldPayNobodyAreRefusedAndNothingIsStored)
{
    const int book = songBook(u"Chansons"_s);
    struct Case {
        const char* name;
        DirectRightRecord record;
        QString refusal;
    };
    // Each record breaks exactly one rule, so each case meets a single refusal.
    DirectRightRecord noKind = entry(QString(), u"1000000001"_s, 10);
    DirectRightRecord albumWithoutBook = entry(u"ALB"_s, u"1000000001"_s, 10);
    // A work code made only of spaces counts as no work for a work kind such as PAP.
    DirectRightRecord workWithoutWork = entry(u"PAP"_s, u"  "_s, 10);
    DirectRightRecord pastTheLastPeriod = entry(u"DEP"_s, u"1000000001"_s, 10);
    // 2001 is one past the 0..2000 range the refusal names.
    pastTheLastPeriod.setValue(u"periode"_s, 2001);
    const QList<Case> cases{
        {"no kind", noKind, u"Choisissez le type de droits : des droits sans type ne peuvent pas être enregistrés."_s},
        {"a song-book kind without its song book", albumWithoutBook,
         u"Choisissez le recueil : ces droits sont répartis sur les oeuvres d'un recueil."_s},
        {"a work kind without a work", workWithoutWork,
         u"Choisissez l'oeuvre : des droits sans oeuvre ne seraient versés à personne."_s},
        {"a period past 2000", pastTheLastPeriod, u"La période doit être un numéro de répartition de 0 à 2000."_s},
    };
    // After every refusal the record must still be new and the table empty: a refused save neither
    // writes a row nor assigns an id.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DirectRightStore(db()).save(c.record), c.refusal);
        EXPECT_TRUE(c.record.isNew());
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects"_s), 0);
    }

    // A song book without a work, and a work whose code no work holds, are stored.
    DirectRightRecord album = entry(u"ETALB"_s, QString(), 10);
    // ETALB is a song-book kind, so an empty work code is accepted once the song book is set.
    album.setValue(u"id_recueil"_s, book);
    EXPECT_GT(stored(album), 0);
    // No work holds 9999999999, yet the row is stored: only the code's presence is checked, not
    // that a work exists for it.
    EXPECT_GT(stored(entry(u"DIV"_s, u"9999999999"_s, 10)), 0);
}

TEST_P(DirectRightsTest, ADuplicateCopiesTheRowButNotItsSongBook)
{
    const int book = songBook(u"Chansons de l'Atlantique"_s);
    DirectRightRecord source = entry(u"ALB"_s, QString(), 24.9);
    source.setValue(u"id_recueil"_s, book);
    source.setValue(u"titrerecueil"_s, u"Chansons de l'Atlantique"_s);
    source.setValue(u"periode"_s, 670);
    source.setValue(u"quantite"_s, 85);
    source.setValue(u"provenance"_s, u"Ventes du semestre"_s);
    source.setValue(u"Credit"_s, false);
    source.setValue(u"imputation"_s, 2);
    source.setValue(u"devise"_s, u"CHF"_s);
    const qint64 sourceId = stored(source);
    const std::optional<DirectRightRecord> read = DirectRightStore(db()).load(sourceId);
    ASSERT_TRUE(read);

    // The copy keeps every listed field, the song-book title included, but clears id_recueil, so
    // the user has to choose the book again.
    DirectRightRecord copy = DirectRightStore::duplicateOf(*read);
    EXPECT_TRUE(copy.isNew());
    EXPECT_TRUE(copy.isModified()) << "closing the copy must ask before dropping it";
    for (const QString& field : {u"TypeDroits"_s, u"Credit"_s, u"cocv"_s, u"provenance"_s, u"imputation"_s,
                                 u"montant"_s, u"devise"_s, u"quantite"_s, u"titrerecueil"_s, u"periode"_s})
        EXPECT_EQ(copy.value(field), read->value(field)) << field.toStdString();
    EXPECT_TRUE(copy.value(u"id_recueil"_s).isNull());

    // Stored once its song book is chosen again: a second row, the source untouched.
    EXPECT_FALSE(DirectRightStore(db()).save(copy).isEmpty());
    // The first save above is refused because ALB needs a song book. Once the book is set, the
    // copy stores as a new row.
    copy.setValue(u"id_recueil"_s, book);
    const qint64 copyId = stored(copy);
    EXPECT_NE(copyId, sourceId);
    // Two rows share the title, period and book, which shows the copy did not overwrite its
    // source.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects WHERE titrerecueil = ? AND periode = 670 "
                    u"AND id_recueil = ?"_s,
                    {u"Chansons de l'Atlantique"_s, book}),
              2);
}

TEST_P(DirectRightsTest, AnEditWritesOnlyWhatChangedAndTellsWhenTheRowIsGone)
{
    work(u"1000000001"_s, u"Automne"_s);
    const qint64 id = stored(entry(u"DEP"_s, u"1000000001"_s, 100));
    std::optional<DirectRightRecord> mine = DirectRightStore(db()).load(id);
    ASSERT_TRUE(mine);

    // Another workstation changes the origin meanwhile.
    db().exec(u"UPDATE droitsdirects SET provenance = ? WHERE id = ?"_s, {u"Concert"_s, id});
    // Only montant is written. The provenance set by the concurrent UPDATE survives, so a save
    // sends just the fields that changed.
    mine->setValue(u"montant"_s, 150.0);
    EXPECT_EQ(DirectRightStore(db()).save(*mine), QString());
    EXPECT_EQ(db().scalar(u"SELECT provenance FROM droitsdirects WHERE id = ?"_s, {id}).toString(), u"Concert"_s);
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT montant FROM droitsdirects WHERE id = ?"_s, {id}).toDouble(), 150.0);

    // Once the row is removed, saving the stale record returns the refusal instead of inserting it
    // again.
    DirectRightStore(db()).remove(id);
    mine->setValue(u"montant"_s, 175.0);
    EXPECT_EQ(DirectRightStore(db()).save(*mine), u"Ces droits n'existent plus : un autre poste les a supprimés."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects"_s), 0) << "nothing is written back";
}

TEST_P(DirectRightsTest, TheListNamesKindsAndTitlesShowsEveryRowOnceAndSumsTheAmounts)
{
    // The filter at the end matches "egales" against "égales", which needs the fold function on
    // this connection.
    db().dialect().ensureFoldFunction(db());
    // A code held twice must not show the row twice. Such copies are merged
    // by the upgrade now; the index that keeps them out is dropped to make one.
    db().exec(u"DROP INDEX "_s + SqlDialect::physicalIndexName(u"OEU"_s, u"iCocvUnique"_s));
    work(u"1000000001"_s, u"Automne"_s);
    // Both works share the code 1000000001, so a join on cocv alone would show the DEP row twice.
    work(u"1000000001"_s, u"Automne (doublon)"_s);
    const int book = songBook(u"Chansons de l'Atlantique"_s);
    stored(entry(u"DEP"_s, u"1000000001"_s, 100.25));
    DirectRightRecord album = entry(u"ALB"_s, QString(), 24.5);
    album.setValue(u"id_recueil"_s, book);
    album.setValue(u"imputation"_s, 3);
    stored(album);
    DirectRightRecord lost = entry(u"ETDIV"_s, u"9999999999"_s, 1000);
    lost.setValue(u"Credit"_s, false);
    lost.setValue(u"imputation"_s, 0);
    stored(lost);

    // list yields SQL and its bound parameters; the model runs them with five columns keyed by id.
    const SqlSelect list = DirectRightStore::list();
    SqlGridModel model(db());
    QList<GridColumn> columns;
    for (const QString& field : {u"titretype"_s, u"titre"_s, u"montant"_s, u"imputation"_s, u"credit"_s}) {
        GridColumn c;
        c.field = field;
        columns << c;
    }
    model.setQuery(list.sql, list.params, columns, {u"id"_s});
    ASSERT_EQ(model.rowCount(), 3);
    const auto row = [&](int r) {
        return QStringList{model.rowValue(r, u"titretype"_s).toString(), model.rowValue(r, u"titre"_s).toString(),
                           model.rowValue(r, u"imputation"_s).toString(), model.rowValue(r, u"credit"_s).toString()};
    };
    // Imputation and credit appear as labels rather than as 0..3 and booleans. The ALB row takes
    // its title from its song book, and the ETDIV row has none because no work holds its code.
    EXPECT_EQ(row(0), (QStringList{u"DEP"_s, u"Automne"_s, u"Tous les Ayants Droit"_s, u"Oui"_s}));
    EXPECT_EQ(row(1), (QStringList{u"Recueils de partitions"_s, u"Chansons de l'Atlantique"_s,
                                   u"Editeurs à parts égales"_s, u"Oui"_s}));
    EXPECT_EQ(row(2), (QStringList{u"Droits divers (étranger)"_s, QString(), u"Personne"_s, u"Non"_s}));

    const int amount = model.columnOfField(u"montant"_s);
    // 100.25 + 24.5 + 1000 = 1124.75: the ETDIV amount is summed as stored although Credit is off.
    EXPECT_DOUBLE_EQ(model.summaries({{amount, GridSummary::Kind::Sum}}).at(0).toDouble(), 1124.75);

    // The typed filter reaches the looked-up columns too.
    model.setFilters({GridFilter::contains(u"imputation"_s, u"egales"_s)});
    // The filter runs on the looked-up label, not the stored 3, so only the album row is left and
    // the sum drops to 24.5.
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_DOUBLE_EQ(model.summaries({{amount, GridSummary::Kind::Sum}}).at(0).toDouble(), 24.5);
}

TEST_P(DirectRightsTest, ChoicesOfTheEntry)
{
    db().exec(u"INSERT INTO societes (nom) VALUES (?)"_s, {u"Tivane Musique"_s});
    // MAX(id) picks the company just inserted.
    const QVariant tivane = db().scalar(u"SELECT MAX(id) FROM societes"_s);
    work(u"1000000003"_s, u"Fête"_s, tivane);
    work(u"1000000001"_s, u"Écume"_s);
    work(u"1000000002"_s, u"Danse"_s);
    work(u"1000000004"_s, u"ecume"_s);
    db().exec(u"INSERT INTO parites (code, monnaie, taux) VALUES (?, ?, ?)"_s, {u"USD"_s, u"Dollar"_s, 0.9});
    db().exec(u"INSERT INTO parites (code, monnaie, taux) VALUES (?, ?, ?)"_s, {u"EUR"_s, u"Euro"_s, 1.0});

    DirectRightStore store(db());
    QStringList titles;
    for (const WorkChoice& w : store.works())
        titles << w.titre;
    // "Écume" and "ecume" sort between "Danse" and "Fête"; plain byte order would put the accented
    // title after every unaccented one.
    EXPECT_EQ(titles, (QStringList{u"Danse"_s, u"Écume"_s, u"ecume"_s, u"Fête"_s})) << "accents sort with their letter";
    // The last work, "Fête", returns its company's name rather than its id.
    EXPECT_EQ(store.works().last().societe, u"Tivane Musique"_s);

    const QList<LookupItem> kinds = store.kinds();
    // Kinds come as a fixed list of 20, with DEP first and ETALB at index 13.
    ASSERT_EQ(kinds.size(), 20);
    EXPECT_EQ(kinds.at(0).key.toString(), u"DEP"_s);
    EXPECT_EQ(kinds.at(6).label, u"Recueils de partitions"_s);
    EXPECT_EQ(kinds.at(13).key.toString(), u"ETALB"_s);

    const QList<LookupItem> currencies = store.currencies();
    ASSERT_EQ(currencies.size(), 2);
    // Currencies sort by name, so Dollar comes before Euro even though the code EUR sorts before
    // USD.
    EXPECT_EQ(currencies.at(0).label, u"Dollar"_s);
    EXPECT_EQ(currencies.at(1).key.toString(), u"EUR"_s);
}

LIRADO_ON_EVERY_ENGINE(DirectRightsTest);
