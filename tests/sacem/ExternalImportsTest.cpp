// Deleting a loaded partner catalogue from the holding tables.

#include "sacem/ExternalImports.h"
#include "sacem/HoldingTablesFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ExternalImportsTest : public HoldingTablesTest {};

} // namespace

TEST_P(ExternalImportsTest, DeletingAnImportKeepsWhatOthersStillUse)
{
    const int first = importRow();
    const int second = importRow();
    const int subPublisher = party(u"Sous-éditions Lirado"_s, first, u"SOUSED"_s);
    const int onlyHere = party(u"Marchand"_s, first);
    const int sharedLater = party(u"Lefebvre"_s, first);
    const int company = party(u"Éditions Roux"_s, first, u"Publisher"_s);
    db().exec(u"INSERT INTO societes (nom, idextad) VALUES ('Roux', ?)"_s, {company});
    db().exec(u"INSERT INTO extmatch (codecontrat, idad) VALUES ('123456789', ?)"_s, {onlyHere});
    db().exec(u"INSERT INTO extmatch (codecontrat, idad) VALUES ('987654321', ?)"_s, {sharedLater});

    const int gone = work(u"La Valse"_s, first);
    share(gone, onlyHere, first);
    share(gone, sharedLater, first);
    share(gone, subPublisher, first, u"SE"_s);
    share(gone, company, 0, u"E"_s); // added by hand on the card: goes with its work
    const int kept = work(u"Le Tango"_s, second);
    share(kept, sharedLater, second);
    share(kept, subPublisher, second, u"SE"_s);

    ExternalImports imports(db());
    ASSERT_TRUE(imports.exists(first));
    const ExternalImports::Removed removed = imports.remove(first);
    EXPECT_EQ(removed.works, 1);
    EXPECT_EQ(removed.shares, 4);
    EXPECT_EQ(removed.parties, 1);

    EXPECT_FALSE(imports.exists(first));
    EXPECT_TRUE(imports.exists(second));
    EXPECT_EQ(column(u"SELECT titre FROM extoe ORDER BY id"_s), QStringList{u"Le Tango"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoad WHERE idoe = ?"_s, {kept}), 2);
    EXPECT_EQ(column(u"SELECT nom FROM extad ORDER BY id"_s),
              (QStringList{u"Sous-éditions Lirado"_s, u"Lefebvre"_s, u"Éditions Roux"_s}))
        << "the sub-publisher, a party of the other import's works and a company's party stay";
    EXPECT_EQ(column(u"SELECT codecontrat FROM extmatch"_s), QStringList{u"987654321"_s});
}

TEST_P(ExternalImportsTest, TheListNamesTheSenderAndTheQuestionTheNumber)
{
    const int sender = int(db().insertReturningId(u"INSERT INTO tiers (nom, idsociete) VALUES ('Peer', 1)"_s, {},
                                                  u"tiers"_s, u"id"_s));
    const int n = importRow(sender);
    const SqlSelect list = ExternalImports::list();
    EXPECT_EQ(column(list, 0), QStringList{QString::number(n)});
    EXPECT_EQ(column(list, 3), QStringList{u"Peer"_s});
    EXPECT_EQ(ExternalImports::removeQuestion(12),
              u"Effacer l'import N°12 supprimera aussi :\r\nSes Oeuvres, Ayants Droits, Pourcentages etc ... "
              u"Continuer ?"_s);
}

LIRADO_ON_EVERY_ENGINE(ExternalImportsTest);
