// The catalogue checks on small fixtures computed by hand, on every engine.
#include "core/Database.h"
#include "reports/CatalogueChecks.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cataloguechecks;

namespace {

class CatalogueChecksTest : public CurrentDatabaseTest {
protected:
    // The work code is a QVariant so that a line can carry a NULL work; DEP and DRM can also be
    // NULL this way.
    void dg(const QVariant& cocv, int number, const QString& account, const QVariant& dep, const QVariant& drm)
    {
        db().exec(u"INSERT INTO repartdg (numrepart, cocv, codead, montantdep, montantdrm) VALUES (?, ?, ?, ?, ?)"_s,
                  {number, cocv, account, dep, drm});
    }
    void phono(const QString& cocv, int number, const QString& account, double amount)
    {
        db().exec(u"INSERT INTO repartphono (numrepart, cocv, adapayer, montant) VALUES (?, ?, ?, ?)"_s,
                  {number, cocv, account, amount});
    }
};

} // namespace

TEST_P(CatalogueChecksTest, WorksThatNeverEarnedEvenWithALineWithoutWork)
{
    db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES ('W1', 'ZÉPHYR'), ('W2', 'AUBADE'), ('W3', 'BALLADE'), "
              u"('W4', NULL)"_s);
    // W1 earns DEP and W3 earns phono, which leaves W2 and W4 as the works that never earned.
    dg(u"W1"_s, 670, u"000111111"_s, 1.0, 0.0);
    phono(u"W3"_s, 670, u"000111111"_s, 2.0);
    // A line with no work code must not empty the list.
    dg(QVariant(QMetaType::fromType<QString>()), 670, u"000111111"_s, 1.0, 0.0);

    QStringList found;
    for (const WorkTitle& w : worksWithoutRights(db()))
        found << w.cocv + u'|' + w.titre;
    // W4, whose title is NULL, comes back with an empty title and is listed ahead of W2.
    EXPECT_EQ(found, (QStringList{u"W4|"_s, u"W2|AUBADE"_s}));
    const TableReport listing = worksWithoutRightsReport(worksWithoutRights(db()));
    EXPECT_EQ(listing.title, u"OEUVRES N'AYANT GENERE AUCUN DROIT SACEM"_s);
    EXPECT_TRUE(listing.subtitles.contains(u"Nombre d'oeuvres sans droits SACEM: 2"_s));
}

TEST_P(CatalogueChecksTest, ProportionalAttributionsPerAccountOfTheRange)
{
    db().exec(u"INSERT INTO ad (codecle, nom) VALUES ('SA123456', 'ÉDITIONS ZÈBRE'), ('SA222222', 'ARPÈGES')"_s);
    // Lines with this work code are counted as attached to no work, unlike the W1 line below,
    // which is left out.
    const QString none = u"0000000000"_s;
    dg(none, 670, u"000123456"_s, 10.0, 5.0);
    dg(none, 671, u"000123456"_s, 1.0, QVariant(QMetaType::fromType<double>())); // NULL DRM
    dg(none, 680, u"000123456"_s, 99.0, 99.0);                                   // outside the range
    dg(u"W1"_s, 670, u"000123456"_s, 50.0, 50.0);                                // attached to a work
    dg(none, 670, u"000222222"_s, 0.0, 3.0);
    phono(none, 670, u"000222222"_s, 4.5);
    phono(none, 670, u"000999999"_s, 2.0); // an account no holder has

    // For account 000123456: DEP is 10 + 1 = 11 and DRM is 5, since the NULL DRM adds nothing and
    // the 680 and W1 lines are left out, so the total is 16. For 000222222: DRM 3 and phono 4.5
    // give 7.50. For 000999999: phono 2 gives 2.00.
    QStringList found;
    for (const Attribution& a : proportionalAttributions(db(), 670, 671))
        found << u"%1|%2|%3|%4|%5|%6"_s.arg(a.code, a.nom)
                     .arg(a.dep, 0, 'f', 2)
                     .arg(a.drm, 0, 'f', 2)
                     .arg(a.phono, 0, 'f', 2)
                     .arg(a.total(), 0, 'f', 2);
    // Holder codes are SA followed by the account's last six digits, and the account no holder has
    // gets an empty name. Rows run from the smallest total to the largest.
    EXPECT_EQ(found, (QStringList{u"SA999999||0.00|0.00|2.00|2.00"_s, u"SA222222|ARPÈGES|0.00|3.00|4.50|7.50"_s,
                                  u"SA123456|ÉDITIONS ZÈBRE|11.00|5.00|0.00|16.00"_s}));
    const TableReport listing = proportionalAttributionsReport(proportionalAttributions(db(), 670, 671), 670, 671);
    EXPECT_EQ(listing.grandTotalCaption, u"TOTAUX"_s);
    // Column 4 adds up the totals: 2 + 7.5 + 16 = 25.50.
    EXPECT_NEAR(listing.total(4), 25.50, 1e-9);
}

LIRADO_ON_EVERY_ENGINE(CatalogueChecksTest);
