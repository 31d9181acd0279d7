// The rights holders of the holding tables: their card, their deletion and
// the adoption of a catalogue holder.

#include "sacem/ExternalHolders.h"
#include "sacem/HoldingTablesFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ExternalHoldersTest : public HoldingTablesTest {
protected:
    void catalogueHolder(const QString& key, const QString& name, const QString& cae)
    {
        db().exec(u"INSERT INTO ad (codecle, nom, codecae) VALUES (?, ?, ?)"_s, {key, name, cae});
    }
};

} // namespace

TEST(ExternalHolderLabels, TheImportColumnTellsWhereTheHolderCameFrom)
{
    EXPECT_EQ(ExternalHolderStore::importLabel(QVariant()), u"Erreur"_s);
    EXPECT_EQ(ExternalHolderStore::importLabel(0), u"Manuel"_s);
    EXPECT_EQ(ExternalHolderStore::importLabel(8), u"N° 8"_s);
}

TEST_P(ExternalHoldersTest, TheListComputesTheImportColumnLikeTheLabel)
{
    party(u"Perdu"_s, QVariant(QMetaType::fromType<int>()));
    party(u"Saisi"_s, 0);
    party(u"Chargé"_s, 8);
    EXPECT_EQ(column(ExternalHolderStore::list(), 5), (QStringList{u"Erreur"_s, u"Manuel"_s, u"N° 8"_s}));
}

TEST_P(ExternalHoldersTest, TheCardRefusesKeysAlreadyTaken)
{
    catalogueHolder(u"NS000001"_s, u"Marchand"_s, u"123"_s);
    party(u"Lié"_s, 0, u"Composer"_s, u"SA000001"_s);
    const int loaded = party(u"Chargé"_s, 4);
    db().exec(u"UPDATE extad SET codemaestro = 'M77' WHERE id = ?"_s, {loaded});
    struct Case {
        const char* name;
        QString nom;
        QString key;
        QString unique;
        QString refusal;
    };
    const QList<Case> cases{
        {"no name", u" "_s, {}, {}, u"Le nom de l'ayant droit est obligatoire."_s},
        {"key of another holding holder", u"Neuf"_s, u"SA000001"_s, {}, u"Ce CodeClé Unique existe déjà en externe."_s},
        {"key of the catalogue", u"Neuf"_s, u"NS000001"_s, {}, u"Ce CodeClé existe déjà dans Lirado."_s},
        {"unique code of a loaded holder", u"Neuf"_s, {}, u"M77"_s, u"Ce Code Unique existe déjà."_s},
        {"free", u"Neuf"_s, u"XX000001"_s, u"M78"_s, QString()},
    };
    for (const Case& c : cases) {
        ExternalHolderRecord record;
        record.setValue(u"nom"_s, c.nom);
        record.setValue(u"CodeCle"_s, c.key);
        record.setValue(u"CodeMaestro"_s, c.unique);
        EXPECT_EQ(ExternalHolderStore(db()).save(record), c.refusal) << c.name;
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extad WHERE nom = 'Neuf' AND numimport = 0"_s), 1)
        << "only the free holder is stored, as entered by hand";
}

TEST_P(ExternalHoldersTest, AnAdoptedHolderIsReusedAndStaysSavable)
{
    catalogueHolder(u"NS000001"_s, u"Éditions Roux"_s, u"00456"_s);
    catalogueHolder(u"NS000002"_s, u"Marchand"_s, u"00123"_s);
    db().exec(u"INSERT INTO oad (cocv, codecle, categorie) VALUES ('C1', 'NS000001', 'SE')"_s);
    db().exec(u"INSERT INTO oad (cocv, codecle, categorie) VALUES ('C1', 'NS000002', 'CA')"_s);
    ExternalHolderStore store(db());
    const std::optional<qint64> publisher = store.adopt(u"NS000001"_s);
    const std::optional<qint64> writer = store.adopt(u"NS000002"_s);
    ASSERT_TRUE(publisher && writer);
    EXPECT_EQ(store.adopt(u"NS000001"_s), publisher) << "dropped twice, one holding row";
    EXPECT_FALSE(store.adopt(u"NS999999"_s));
    EXPECT_EQ(column(u"SELECT nom || '|' || \"type\" || '|' || codecae || '|' || codecle FROM extad ORDER BY id"_s),
              (QStringList{u"Éditions Roux|Publisher|00456|NS000001"_s, u"Marchand|Composer|00123|NS000002"_s}));

    std::optional<ExternalHolderRecord> record = store.load(int(*publisher));
    ASSERT_TRUE(record);
    EXPECT_EQ(ExternalHolderStore::importLabel(record->value(u"NumImport"_s)), u"Manuel"_s);
    record->setDepositor(true);
    EXPECT_EQ(store.save(*record), QString()) << "its catalogue key was not typed here";
    EXPECT_EQ(column(u"SELECT \"type\" FROM extad WHERE id = ?"_s, {*publisher}), QStringList{u"SOUSED"_s});
}

TEST_P(ExternalHoldersTest, AHolderStillUsedIsNotDeleted)
{
    const int used = party(u"Marchand"_s, 0);
    const int w = work(u"Valse"_s, 0);
    share(w, used, 0);
    share(w, used, 0, u"A"_s);
    const int company = party(u"Roux"_s, 0);
    db().exec(u"INSERT INTO societes (nom, idextad) VALUES ('Roux', ?)"_s, {company});
    const int free = party(u"Libre"_s, 0);
    db().exec(u"INSERT INTO extmatch (codecontrat, idad) VALUES ('1', ?)"_s, {free});

    ExternalHolderStore store(db());
    EXPECT_EQ(store.remove(used),
              u"Cet ayant droit a 2 part(s) dans des oeuvres en attente : il ne peut pas être supprimé."_s);
    EXPECT_EQ(store.remove(company),
              u"Cet ayant droit est l'ayant droit d'import de 1 société(s) : il ne peut pas être supprimé."_s);
    EXPECT_EQ(store.remove(free), QString());
    EXPECT_EQ(column(u"SELECT nom FROM extad ORDER BY id"_s), (QStringList{u"Marchand"_s, u"Roux"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extmatch"_s), 0);
}

LIRADO_ON_EVERY_ENGINE(ExternalHoldersTest);
