// The two checks printed from the list of works: shares that do not add up,
// and works without any rights holder.
#include "catalogue/WorkReports.h"
#include "core/Progress.h"
#include "core/report/ReportRenderer.h"
#include "core/schema/NewDatabase.h"
#include "support/CurrentDatabaseTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Shares {
    QVariant dep;
    QVariant drm;
    QVariant phono;
};

class WorkReportsTest : public CurrentDatabaseTest {
protected:
    void work(const QString& cocv, const QVariant& title, const QVariant& sacemTitle = {})
    {
        db().exec(u"INSERT INTO oeu (cocv, titrelong, titresacem) VALUES (?, ?, ?)"_s, {cocv, title, sacemTitle});
    }
    void share(const QString& cocv, const QString& key, const Shares& s)
    {
        db().exec(u"INSERT INTO oad (cocv, codecle, qpdep, qpdrm, qpphono) VALUES (?, ?, ?, ?, ?)"_s,
                  {cocv, key, s.dep, s.drm, s.phono});
    }
    QStringList invalidCodes(workreports::DistributionRange range = std::nullopt)
    {
        QStringList codes;
        for (const workreports::InvalidShareWork& w : workreports::invalidShareWorks(db(), range))
            codes << w.cocv;
        return codes;
    }
};

bool engineReady()
{
    QString why;
    if (ReportRenderer::canRender(&why))
        return true;
    ADD_FAILURE() << "The test program must run a QGuiApplication: " << qPrintable(why);
    return false;
}

} // namespace

TEST_P(WorkReportsTest, OnlyWorksOffByAPointOrMoreAreInvalid)
{
    struct Case {
        QString title;
        QList<Shares> shares; // one share per holder
        bool listed;
    };
    const QList<Case> cases = {
        {u"DRM à 98,9"_s, {{50.0, 50.0, 50.0}, {50.0, 48.9, 50.0}}, true},
        {u"DRM à 99,2"_s, {{50.0, 50.0, 50.0}, {50.0, 49.2, 50.0}}, false},
        {u"Complète"_s, {{100.0, 100.0, 100.0}}, false},
        {u"Phono à 101"_s, {{60.0, 60.0, 61.0}, {40.0, 40.0, 40.0}}, true},
        {u"Phono à 100,5"_s, {{60.0, 60.0, 60.5}, {40.0, 40.0, 40.0}}, false},
        {u"DEP à 99"_s, {{99.0, 100.0, 100.0}}, true},
        {u"Phono jamais saisi"_s, {{100.0, 100.0, QVariant()}}, true},
    };
    QStringList expected;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QString cocv = u"10000000%1"_s.arg(i, 2, 10, QLatin1Char('0'));
        work(cocv, cases.at(i).title);
        for (qsizetype h = 0; h < cases.at(i).shares.size(); ++h)
            share(cocv, u"NS00000%1"_s.arg(h + 1), cases.at(i).shares.at(h));
        if (cases.at(i).listed)
            expected << cases.at(i).title;
    }
    work(u"2000000001"_s, u"Sans ayant droit"_s);

    QStringList titles;
    for (const workreports::InvalidShareWork& w : workreports::invalidShareWorks(db()))
        titles << w.title;
    std::sort(expected.begin(), expected.end());
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, expected) << "a work without shares is not in this report";

    const auto found = workreports::invalidShareWorks(db());
    const auto drm = std::find_if(found.cbegin(), found.cend(),
                                  [](const auto& w) { return w.title == u"DRM à 98,9"_s; });
    ASSERT_NE(drm, found.cend());
    EXPECT_NEAR(drm->drm, 98.9, 1e-9);
    EXPECT_NEAR(drm->dep, 100.0, 1e-9);
}

TEST_P(WorkReportsTest, DistributionFilterKeepsWorksWithLinesInTheRange)
{
    const Shares wrong{100.0, 90.0, 100.0};
    for (const QString& cocv : {u"1000000001"_s, u"1000000002"_s, u"1000000003"_s, u"1000000004"_s}) {
        work(cocv, QString(u"Oeuvre "_s + cocv));
        share(cocv, u"NS000001"_s, wrong);
    }
    db().exec(u"INSERT INTO repartdg (cocv, numrepart) VALUES (?, ?)"_s, {u"1000000001"_s, 650});
    db().exec(u"INSERT INTO repartdg (cocv, numrepart) VALUES (?, ?)"_s, {u"1000000001"_s, 651});
    db().exec(u"INSERT INTO repartphono (cocv, numrepart) VALUES (?, ?)"_s, {u"1000000002"_s, 660});
    db().exec(u"INSERT INTO repartdg (cocv, numrepart) VALUES (?, ?)"_s, {u"1000000003"_s, 700});

    struct Case {
        workreports::DistributionRange range;
        QStringList codes;
    };
    const QList<Case> cases = {
        {std::nullopt, {u"1000000001"_s, u"1000000002"_s, u"1000000003"_s, u"1000000004"_s}},
        {std::pair{650, 660}, {u"1000000001"_s, u"1000000002"_s}},
        {std::pair{660, 660}, {u"1000000002"_s}},
        {std::pair{651, 700}, {u"1000000001"_s, u"1000000002"_s, u"1000000003"_s}},
        {std::pair{0, 99}, {}},
    };
    for (const Case& c : cases) {
        const QString label = c.range ? u"%1-%2"_s.arg(c.range->first).arg(c.range->second) : u"sans filtre"_s;
        EXPECT_EQ(invalidCodes(c.range), c.codes) << qPrintable(label);
    }
}

TEST_P(WorkReportsTest, WorksWithoutSharesAreListedAndCounted)
{
    if (!engineReady())
        return;
    work(u"1000000001"_s, u"Avec ayant droit"_s);
    share(u"1000000001"_s, u"NS000001"_s, {100.0, 100.0, 100.0});
    work(u"1000000003"_s, u"Orpheline"_s);
    work(u"1000000002"_s, QString(), u"TITRE SACEM SEUL"_s);

    const QList<workreports::WorkTitle> rows = workreports::worksWithoutShares(db());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).cocv, u"1000000002"_s);
    EXPECT_EQ(rows.at(0).title, u"TITRE SACEM SEUL"_s);
    EXPECT_EQ(rows.at(1).title, u"Orpheline"_s);

    const QList<QStringList> pages = ReportRenderer::pageTexts(workreports::withoutSharesReport(rows));
    ASSERT_EQ(pages.size(), 1);
    const QStringList& t = pages.first();
    EXPECT_EQ(t.value(0), u"Liste des oeuvres sans ayants droit"_s);
    EXPECT_TRUE(t.contains(u"Code oeuvre"_s));
    EXPECT_TRUE(t.contains(u"Titre"_s));
    EXPECT_FALSE(t.contains(u"Avec ayant droit"_s));
    const qsizetype total = t.indexOf(u"Total"_s);
    ASSERT_GT(total, t.indexOf(u"Orpheline"_s)) << qPrintable(t.join(u'|'));
    EXPECT_EQ(t.value(total + 1), u"2 oeuvre(s)"_s);
}

TEST_P(WorkReportsTest, InvalidShareReportAsPrinted)
{
    if (!engineReady())
        return;
    work(u"1000000001"_s, u"Bémol"_s);
    share(u"1000000001"_s, u"NS000001"_s, {100.0, 98.9, 100.0});
    work(u"1000000002"_s, u"Arpège"_s);
    share(u"1000000002"_s, u"NS000001"_s, {100.0, 100.0, 102.5});
    work(u"1000000003"_s, u"Juste"_s);
    share(u"1000000003"_s, u"NS000001"_s, {100.0, 99.2, 100.0});
    db().exec(u"INSERT INTO repartdg (cocv, numrepart) VALUES (?, ?)"_s, {u"1000000001"_s, 650});

    const Report all = workreports::invalidSharesReport(workreports::invalidShareWorks(db()));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"quoteparts.pdf"_s);
    QString error;
    ASSERT_TRUE(ReportRenderer::writePdf(all, pdf, &error)) << qPrintable(error);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));

    const QList<QStringList> pages = ReportRenderer::pageTexts(all);
    ASSERT_EQ(pages.size(), 1);
    const QStringList& t = pages.first();
    EXPECT_EQ(t.value(0), u"Liste des oeuvres avec quotes-part érronées"_s);
    EXPECT_FALSE(t.join(u'|').contains(u"Repart de"_s)) << "no range line without the filter";
    for (const QString& heading : {u"Titre de l'oeuvre"_s, u"QPDEP"_s, u"QPDRM"_s, u"QPPHONO"_s})
        EXPECT_TRUE(t.contains(heading)) << qPrintable(heading);
    // By title: Arpège before Bémol; the work within a point of 100 is not there.
    const qsizetype arpege = t.indexOf(u"Arpège"_s);
    const qsizetype bemol = t.indexOf(u"Bémol"_s);
    ASSERT_GE(arpege, 0);
    ASSERT_GT(bemol, arpege);
    EXPECT_EQ(t.mid(arpege, 5), (QStringList{u"Arpège"_s, u"100,00 %"_s, u"100,00 %"_s, u"102,50 %"_s, u"1000000002"_s}));
    EXPECT_EQ(t.value(bemol + 2), u"98,90 %"_s);
    EXPECT_FALSE(t.contains(u"Juste"_s));
    EXPECT_GT(t.indexOf(u"Nombre total d'oeuvres avec quotes-part erronées: 2"_s), bemol) << qPrintable(t.join(u'|'));

    const workreports::DistributionRange range = std::pair{600, 655};
    const QStringList filtered =
        ReportRenderer::pageTexts(workreports::invalidSharesReport(workreports::invalidShareWorks(db(), range), range))
            .value(0);
    EXPECT_EQ(filtered.value(1), u"Repart de 600  à 655"_s);
    EXPECT_FALSE(filtered.contains(u"Arpège"_s));
    EXPECT_TRUE(filtered.contains(u"Nombre total d'oeuvres avec quotes-part erronées: 1"_s));
}

LIRADO_ON_EVERY_ENGINE(WorkReportsTest);
