// One French order of names, in memory and in the database alike.
#include "catalogue/Films.h"
#include "catalogue/RightsHolders.h"
#include "core/Database.h"
#include "core/NameOrder.h"
#include "core/settings/SettingsLookups.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QStringList kShuffled{u"Roux Élise"_s, u"éditions B"_s, u"Zoé"_s, u"Éditions du Lirado"_s, u"dupont"_s,
                            u"DUPONT"_s, u"Èze"_s, u"Abel"_s};
const QStringList kExpected{u"Abel"_s, u"DUPONT"_s, u"dupont"_s, u"éditions B"_s, u"Éditions du Lirado"_s,
                            u"Èze"_s, u"Roux Élise"_s, u"Zoé"_s};

class NameOrderTest : public CurrentDatabaseTest {};

} // namespace

TEST(NameOrder, AccentsAndCaseOnlyBreakTies)
{
    QStringList names = kShuffled;
    std::sort(names.begin(), names.end(), nameorder::less);
    EXPECT_EQ(names, kExpected);
}

TEST_P(NameOrderTest, DropDownsOfTheDatabaseFollowTheSameOrder)
{
    db().exec(u"DELETE FROM societes"_s);
    int id = 1;
    for (const QString& name : kShuffled)
        db().exec(u"INSERT INTO societes (id, nom) VALUES (?, ?)"_s, {id++, name});
    QStringList names;
    for (const LookupItem& company : settingslookups::companies(db()))
        names << company.label;
    EXPECT_EQ(names, kExpected);
}

TEST_P(NameOrderTest, CatalogueListsFollowTheSameOrder)
{
    db().exec(u"DELETE FROM films"_s);
    db().exec(u"DELETE FROM groupesadlink"_s);
    int code = 1;
    for (const QString& name : kShuffled) {
        const QString key = u"NO%1"_s.arg(code++);
        db().exec(u"INSERT INTO films (codefilm, titre) VALUES (?, ?)"_s, {key, name});
        db().exec(u"INSERT INTO ad (codecle, nom) VALUES (?, ?)"_s, {key, name});
        db().exec(u"INSERT INTO groupesadlink (codecle_groupe, codecle_link) VALUES ('NOGRP', ?)"_s, {key});
    }
    const auto namesOf = [this](const SqlSelect& select, int column) {
        QStringList names;
        QSqlQuery query = db().select(select.sql, select.params);
        while (query.next())
            names << query.value(column).toString();
        return names;
    };
    EXPECT_EQ(namesOf(FilmStore::list(), 1), kExpected);
    EXPECT_EQ(namesOf(rightsholders::groupMembers(u"NOGRP"_s), 1), kExpected);
}

LIRADO_ON_EVERY_ENGINE(NameOrderTest);
