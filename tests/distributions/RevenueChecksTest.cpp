// The film and work checks, the works by kind of revenue and the lost works,
// on every engine.

#include "core/Progress.h"
#include "catalogue/DepShareCheck.h"
#include "catalogue/LostWorks.h"
#include "distributions/WorksByRevenue.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One row of repartdgmatched. The defaults make a line of rubrique 0600, distribution 600 and
// indicatif 20 for film FILM1 with no DRM amount, so each test spells out only what differs.
struct Matched {
    QString cocv;
    QString codeAd;
    double qp;
    double dep;
    QString rubrique = u"0600"_s;
    int origin = 600;
    QString indicatif = u"20"_s;
    QString codeFilm = u"FILM1"_s;
    double drm = 0;
    QString adOrigine = u"000000000"_s;
};

// Helpers insert catalogue and distribution rows and share m_line, which gives every inserted line
// its own number across both tables.
class RevenueChecksTest : public CurrentDatabaseTest {
protected:
    void work(const QString& cocv, const QString& title, const QVariant& nat = u"FR"_s, int company = 1)
    {
        db().exec(u"INSERT INTO oeu (cocv, titrelong, natsacem, societe) VALUES (?, ?, ?, ?)"_s,
                  {cocv, title, nat, company});
    }
    void matched(const Matched& m)
    {
        // The title and the name of origin are fixed and qpdrm is 0. The last column takes the
        // next m_line value, so every row differs there.
        db().exec(u"INSERT INTO repartdgmatched (cocv, titreoeuvre, codead, adorigine, nomadorigine, qpdep, montantdep, "
                  u"qpdrm, montantdrm, rubrique, repartorigine, indicatifordre, codefilm, typerepart) "
                  u"VALUES (?, 'TITRE', ?, ?, 'EDITIONS ORIGINE', ?, ?, 0, ?, ?, ?, ?, ?, ?)"_s,
                  {m.cocv, m.codeAd, m.adOrigine, m.qp, m.dep, m.drm, m.rubrique, m.origin, m.indicatif, m.codeFilm,
                   ++m_line});
    }
    void line(const QString& table, int number, const QVariant& cocv, const QString& title)
    {
        // The table name is joined into the statement text; the tests pass repartdg or
        // repartphono.
        db().exec(u"INSERT INTO "_s + table
                      + u" (numrepart, cocv, titreoeuvre, signnomfic, signnumligne) VALUES (?, ?, ?, 'F', ?)"_s,
                  {number, cocv, title, ++m_line});
    }
    // Flattens the consistency verdicts into cocv/beneficiaire=state strings, in the order the
    // check returns them, so a whole result compares in one expectation.
    static QStringList states(const DepShareCheck::Result& r)
    {
        QStringList list;
        for (const auto& c : r.consistency)
            list << c.cocv + u'/' + c.beneficiaire + u'=' + c.state();
        return list;
    }

private:
    int m_line = 0;
};

} // namespace

TEST_P(RevenueChecksTest, TheFilmCheckComparesExactSharesOfTheFilmsLinkedWorks)
{
    work(u"1000000001"_s, u"Générique"_s);
    work(u"1000000002"_s, u"Poursuite"_s);
    work(u"1000000003"_s, u"Hors film"_s);
    db().exec(u"INSERT INTO films (codefilm, titre) VALUES ('FILM1', 'Le film')"_s);
    db().exec(u"INSERT INTO foeu (codefilm, cocv) VALUES ('FILM1', '1000000001'), ('FILM1', '1000000002'), "
              u"('FILM1', '1000000002')"_s);
    // Of these ten lines, only the first six count: they are FILM1's works, audiovisual, and
    // within distributions 600–601.
    matched({u"1000000001"_s, u"SA1"_s, 50, 100});
    matched({u"1000000001"_s, u"SA1"_s, 25, 40, u"0610"_s, 601});             // whole share changes: BAD
    matched({u"1000000002"_s, u"SA2"_s, 33.333, 10});
    matched({u"1000000002"_s, u"SA2"_s, 33.333, 20, u"0610"_s, 601, u"21"_s}); // same exact share: GOOD
    // The SA3 lines carry holder of origin 123456789, and the check reports that holder instead of
    // SA3. Their shares 16.6667 and 16.6669 differ by 0.0002, which is under half a thousandth, so
    // they are GOOD.
    matched({u"1000000002"_s, u"SA3"_s, 16.6667, 5, u"0600"_s, 600, u"20"_s, u"FILM1"_s, 0, u"123456789"_s});
    matched({u"1000000002"_s, u"SA3"_s, 16.6669, 5, u"0600"_s, 601, u"20"_s, u"FILM1"_s, 0, u"123456789"_s});
    matched({u"1000000003"_s, u"SA1"_s, 10, 7});                              // not linked to the film
    matched({u"1000000001"_s, u"SA1"_s, 10, 7, u"0600"_s, 600, u"20"_s, u"FILM2"_s}); // another film
    matched({u"1000000001"_s, u"SA1"_s, 10, 7, u"0600"_s, 600, u"10"_s});     // not audiovisual
    matched({u"1000000001"_s, u"SA1"_s, 10, 7, u"0600"_s, 700});              // out of range

    // Shares are compared per work and beneficiary across distributions 600 to 601. SA1 goes from
    // 50 to 25 and is BAD, so work 1000000001 is also listed in r.errors.
    const DepShareCheck::Result r = DepShareCheck(db()).film(u"FILM1"_s, 600, 601);
    ASSERT_EQ(r.lines.size(), 6) << "a work linked twice to the film does not double its lines";
    EXPECT_EQ(states(r), (QStringList{u"1000000001/SA1=BAD"_s, u"1000000002/123456789=GOOD"_s,
                                      u"1000000002/SA2=GOOD"_s}))
        << "shares with decimals compare exactly, within half a thousandth";
    EXPECT_EQ(r.errors, u"Erreur:1000000001\r\n"_s);
    ASSERT_EQ(r.groups.size(), 5);
    EXPECT_EQ(r.groups[0].titre, u"Générique"_s);
    EXPECT_EQ(r.groups[2].beneficiaire, u"123456789"_s) << "a foreign line is paid to its holder of origin";
    EXPECT_EQ(r.groups[2].typeAd, u"EDITIONS ORIGINE"_s);
    // The SA2 group keeps the default holder of origin and is reported as *Local*. Its 0600 line
    // (10) counts as salles and its 0610 line (20) as horsSalles.
    EXPECT_EQ(r.groups[4].typeAd, u"*Local*"_s);
    EXPECT_DOUBLE_EQ(r.groups[4].salles, 10);
    EXPECT_DOUBLE_EQ(r.groups[4].horsSalles, 20);
}

TEST_P(RevenueChecksTest, TheWorkCheckKeepsAudiovisualLinesAndTheChosenOrigin)
{
    work(u"1000000001"_s, u"Générique"_s);
    matched({u"1000000001"_s, u"SA1"_s, 50, 100});
    matched({u"1000000001"_s, u"SA1"_s, 50, 30, u"0610"_s, 601, u"21"_s});
    matched({u"1000000001"_s, u"SA2"_s, 25, 12, u"0610"_s, 601});
    matched({u"1000000001"_s, u"SA1"_s, 50, 1000, u"0100"_s, 601, u"10"_s}); // concerts: ignored

    // With no origin given, every audiovisual line of the work counts. salles is 100 from the 0600
    // line, and horsSalles is 30 + 12 = 42 from the 0610 lines. The share adds SA1's 50 once and
    // SA2's 25.
    const DepShareCheck::Result all = DepShareCheck(db()).work(u"1000000001"_s);
    ASSERT_EQ(all.works.size(), 1);
    EXPECT_DOUBLE_EQ(all.works[0].salles, 100);
    EXPECT_DOUBLE_EQ(all.works[0].horsSalles, 42);
    EXPECT_DOUBLE_EQ(all.works[0].qp, 75) << "each group's share counted once";
    EXPECT_EQ(all.groups.size(), 2);
    EXPECT_EQ(states(all), (QStringList{u"1000000001/SA1=GOOD"_s, u"1000000001/SA2=GOOD"_s}));

    // With origin 601 only, the 0600 line of origin 600 drops out and salles falls to 0.
    const DepShareCheck::Result one = DepShareCheck(db()).work(u"1000000001"_s, 601);
    ASSERT_EQ(one.works.size(), 1);
    EXPECT_DOUBLE_EQ(one.works[0].salles, 0);
    EXPECT_DOUBLE_EQ(one.works[0].horsSalles, 42);
}

TEST_P(RevenueChecksTest, WorksAreSortedByKindOfRevenue)
{
    work(u"1000000001"_s, u"Bal"_s);
    work(u"1000000002"_s, u"Autre pays"_s, u"GB"_s);
    work(u"1000000003"_s, u"Sans nationalité"_s, QVariant());
    work(u"1000000004"_s, u"Autre société"_s, u"FR"_s, 2);
    const QString none = u"0000000000"_s;
    // Each revenue column adds montantdep and montantdrm of its rubrique: 20 + 2 gives 22 and 40 +
    // 4 gives 44.
    matched({u"1000000001"_s, u"SA1"_s, 50, 10, u"0100"_s, 600, u"10"_s, none, 0.005}); // concerts
    matched({u"1000000001"_s, u"SA1"_s, 50, 20, u"0200"_s, 600, u"10"_s, none, 2});     // broadcast: 22
    matched({u"1000000001"_s, u"SA1"_s, 50, 30, u"0600"_s, 600, u"20"_s});              // cinema
    matched({u"1000000001"_s, u"SA1"_s, 50, 40, u"0610"_s, 600, u"21"_s, u"FILM1"_s, 4}); // television: 44
    matched({u"1000000001"_s, u"SA1"_s, 50, 99, u"0100"_s, 700, u"10"_s, none});        // out of range
    matched({u"1000000002"_s, u"SA1"_s, 50, 1, u"0100"_s, 600, u"10"_s, none});
    matched({u"1000000003"_s, u"SA1"_s, 50, 2, u"0100"_s, 600, u"10"_s, none});
    matched({u"1000000004"_s, u"SA1"_s, 50, 3, u"0100"_s, 600, u"10"_s, none});
    // Phono amounts come from repartphono. The distribution 700 line is outside 600–601 and stays
    // out of the 7.5.
    db().exec(u"INSERT INTO repartphono (numrepart, repartorigine, cocv, montant, signnomfic, signnumligne) VALUES "
              u"(600, 600, '1000000001', 7.5, 'P', 1), (700, 700, '1000000001', 100, 'P', 2)"_s);

    // Work 1000000004 of company 2 does not come back. Rows are sorted by title, which puts Bal
    // second.
    WorksByRevenue::Request request{1, 600, 601, WorksByRevenue::Origin::All, true};
    const QList<WorksByRevenue::Row> all = WorksByRevenue(db()).rows(request);
    QStringList titles;
    for (const auto& r : all)
        titles << r.titre;
    EXPECT_EQ(titles, (QStringList{u"Autre pays"_s, u"Bal"_s, u"Sans nationalité"_s}));
    const WorksByRevenue::Row& bal = all[1];
    EXPECT_DOUBLE_EQ(bal.concerts, 10);
    EXPECT_DOUBLE_EQ(bal.diffusion, 22);
    EXPECT_DOUBLE_EQ(bal.cinema, 30);
    EXPECT_DOUBLE_EQ(bal.television, 44);
    EXPECT_DOUBLE_EQ(bal.phono, 7.5);
    ASSERT_EQ(bal.films.size(), 1);
    // Only the FILM1 lines feed the film breakdown, giving television 44 and cinema 30; the
    // concert and broadcast lines name no film.
    EXPECT_DOUBLE_EQ(bal.films[0].television, 44);
    EXPECT_DOUBLE_EQ(bal.films[0].cinema, 30);

    // Foreign keeps works whose nationality is not FR, a NULL one included. Local keeps only Bal.
    request.origin = WorksByRevenue::Origin::Foreign;
    titles.clear();
    for (const auto& r : WorksByRevenue(db()).rows(request))
        titles << r.titre;
    EXPECT_EQ(titles, (QStringList{u"Autre pays"_s, u"Sans nationalité"_s})) << "no nationality is not French";
    request.origin = WorksByRevenue::Origin::Local;
    EXPECT_EQ(WorksByRevenue(db()).rows(request).size(), 1);
}

TEST_P(RevenueChecksTest, LostWorksAreFoundDespiteACodelessWorkAndCreatedOnce)
{
    work(u"1000000001"_s, u"Connue"_s);
    // A catalogue work with a NULL code must not hide the lost works from the search.
    db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (NULL, 'Sans code')"_s);
    line(u"repartdg"_s, 600, u"1000000001"_s, u"CONNUE"_s);
    line(u"repartdg"_s, 600, u"1000000009"_s, u"PERDUE"_s);
    line(u"repartphono"_s, 601, u"1000000009"_s, u"PERDUE"_s);
    line(u"repartphono"_s, 601, u"1000000008"_s, u"AUTRE TITRE"_s);
    line(u"repartdg"_s, 601, u"1000000008"_s, u"DEUXIEME TITRE"_s);
    // Blank and NULL codes are not lost works, and neither is the 700 line outside the range.
    line(u"repartdg"_s, 601, u"   "_s, u"SANS CODE"_s);
    line(u"repartphono"_s, 601, QVariant(), u"SANS CODE"_s);
    line(u"repartdg"_s, 700, u"1000000007"_s, u"HORS PLAGE"_s);

    LostWorks lost(db());
    QStringList found;
    // There is one entry per code and title, sorted by code then title. 1000000009 comes once
    // although both tables list it with the same title, and 1000000008 comes twice with its two
    // titles.
    for (const auto& c : lost.find(600, 601))
        found << c.cocv + u' ' + c.titre;
    EXPECT_EQ(found, (QStringList{u"1000000008 AUTRE TITRE"_s, u"1000000008 DEUXIEME TITRE"_s,
                                  u"1000000009 PERDUE"_s}));

    SilentProgress progress;
    // create() adds one work per missing code, 2 here. 1000000008 takes AUTRE TITRE as its long
    // title, and 1000000009 takes PERDUE as its titresacem.
    EXPECT_EQ(lost.create(600, 601, progress), 2);
    EXPECT_EQ(db().scalar(u"SELECT titrelong FROM oeu WHERE cocv = '1000000008'"_s).toString(), u"AUTRE TITRE"_s);
    EXPECT_EQ(db().scalar(u"SELECT titresacem FROM oeu WHERE cocv = '1000000009'"_s).toString(), u"PERDUE"_s);
    // Once created, the works are no longer lost: a second find is empty and a second create adds
    // nothing. That leaves the two existing works plus the two new ones.
    EXPECT_TRUE(lost.find(600, 601).isEmpty());
    EXPECT_EQ(lost.create(600, 601, progress), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM oeu"_s).toInt(), 4);
}

LIRADO_ON_EVERY_ENGINE(RevenueChecksTest);
