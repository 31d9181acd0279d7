// The private-copy analysis on a fixture computed by hand: headings summed
// over the kinds of distribution, a NULL amount, a heading code standing
// twice, the phono amounts of the next distribution, "Manque" only where an
// amount is expected and absent, the range at its bounds.
#include "core/Database.h"
#include "reports/PrivateCopy.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace privatecopy;

namespace {

// A null QVariant of type double. The bound inserts send it as a NULL amount, not 0, so the
// analysis has to treat NULL as nothing.
const QVariant kNull = QVariant(QMetaType::fromType<double>());

class PrivateCopyTest : public CurrentDatabaseTest {
protected:
    // Returns early when the base set-up has skipped the test, so no insert runs without a
    // database.
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES ('W1', 'BALLADE')"_s);
        // 0100 then stands three times with the starter headings.
        db().exec(u"INSERT INTO rubriques (code, nom, scode) VALUES (1, 'RADIO A', '0100'), (2, 'RADIO B', '0100'), "
                  u"(3, 'TELE', '0111')"_s);
        // Two kinds of distribution (1 and 2) share this heading. W1 580 then shows one 0100 line
        // of 10 + 5 DEP and NULL + 1 DRM, that is 15/1.
        dg(u"W1"_s, 580, 1, u"0100"_s, 10, kNull);
        dg(u"W1"_s, 580, 2, u"0100"_s, 5, 1);
        // With the lines above, W1 580 totals DEP 10 + 5 + 2 = 17 and DRM 1 + 3 = 4, and the 0891
        // line adds to neither.
        dg(u"W1"_s, 580, 1, u"0111"_s, 2, 3);
        dg(u"W1"_s, 580, 1, u"0891"_s, 100, 100); // private copy itself: not counted
        dg(u"W1"_s, 581, 1, u"0500"_s, 4, 0);
        dg(u"W2"_s, 580, 1, u"0600"_s, 7, kNull);
        dg(u"W3"_s, 579, 1, u"0100"_s, 9, 9); // before the range
        dg(u"W3"_s, 582, 1, u"0100"_s, 9, 9); // after it
        // Phono amounts are read from the next distribution. Those of 581 feed the 580 row, where
        // 892 shows 6 and the absent 897 of 581 reads Manque, since 580 has a radio heading.
        phono(u"W1"_s, 581, u"892"_s, 6);
        phono(u"W1"_s, 582, u"891"_s, 0);   // a zero amount is an amount
        phono(u"W1"_s, 580, u"897"_s, 8);   // radio of 579, not of 580
        // W2 has no radio heading, yet its 897 of 1.5 still shows. W2 is absent from oeu, so its
        // title comes from the imported titreoeuvre.
        phono(u"W2"_s, 581, u"897"_s, 1.5);
    }
    // Stores each line under numrepart origin + 1 with repartorigine set to origin. The rows are
    // reported by repartOrigine, so these lines appear as 580 or 581.
    void dg(const QString& cocv, int origin, int kind, const QString& heading, const QVariant& dep,
            const QVariant& drm)
    {
        db().exec(u"INSERT INTO repartdg (numrepart, repartorigine, typerepart, cocv, titreoeuvre, rubrique, "
                  u"montantdep, montantdrm) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {origin + 1, origin, kind, cocv, QString(cocv + u" IMPORTE"_s), heading, dep, drm});
    }
    void phono(const QString& cocv, int number, const QString& heading, double amount)
    {
        db().exec(u"INSERT INTO repartphono (numrepart, cocv, rubrique, montant) VALUES (?, ?, ?, ?)"_s,
                  {number, cocv, heading, amount});
    }
    // Renders one work distribution. Each private-copy heading prints Manque when missing, the
    // amount when present (a zero prints 0), and nothing otherwise. Then each heading line follows
    // with its class and its DEP/DRM.
    static QString text(const WorkDistribution& w)
    {
        QString s = u"%1|%2|%3|%4|%5"_s.arg(w.cocv, w.titre).arg(w.repartOrigine).arg(w.dep).arg(w.drm);
        for (int h = Cp891; h < PrivateCopyHeadings; ++h)
            s += u'|' + (w.missing[h] ? u"Manque"_s : w.privateCopy[h] ? QString::number(*w.privateCopy[h]) : QString());
        for (const HeadingLine& l : w.headings)
            s += u" ["_s + l.rubrique + u' ' + l.nom + u' ' + className(l.classe) + u' ' + QString::number(l.dep)
                 + u'/' + QString::number(l.drm) + u']';
        return s;
    }
};

} // namespace

TEST_P(PrivateCopyTest, OnlyTheMissingAmountsWithoutSeeingAll)
{
    QStringList found;
    // With false, only work distributions holding a Manque come back, since W1 581 and W2 580 have
    // none.
    for (const WorkDistribution& w : analyse(db(), 580, 581, false))
        found << text(w);
    EXPECT_EQ(found, QStringList{u"W1|BALLADE|580|17|4||6|Manque [0100 RADIO A radio 15/1] [0111 TELE tv 2/3]"_s});
}

TEST_P(PrivateCopyTest, EveryWorkAndDistributionWhenAllAreShown)
{
    QStringList found;
    for (const WorkDistribution& w : analyse(db(), 580, 581, true))
        found << text(w);
    EXPECT_EQ(found, (QStringList{u"W1|BALLADE|580|17|4||6|Manque [0100 RADIO A radio 15/1] [0111 TELE tv 2/3]"_s,
                                  u"W1|BALLADE|581|4|0|0|| [0500 Usages collectifs uc 4/0]"_s,
                                  u"W2|W2 IMPORTE|580|7|0|||1.5 [0600 Cinéma (salles)  7/0]"_s}));
}

TEST_P(PrivateCopyTest, TheListingPrintsManqueInRedAndNothingForAZero)
{
    const QList<WorkDistribution> rows = analyse(db(), 580, 581, true);
    const TableReport listing = table(rows, 580, 581);
    EXPECT_EQ(listing.subtitles.first(), QString::fromUtf16(kWarning));
    // Rows 0 to 2 belong to W1 580, rows 3 and 4 to W1 581, and rows 5 and 6 to W2 580. Each group
    // is a title row followed by one row per heading line.
    ASSERT_EQ(listing.rows.size(), 3 + 2 + 1 + 1);
    const QVariantList& first = listing.rows.at(0);
    EXPECT_EQ(first.value(0).toString(), u"W1  BALLADE - Répartition 580"_s);
    EXPECT_EQ(listing.cellText(first.value(8), 8), u"Manque"_s);
    EXPECT_EQ(listing.cellText(listing.rows.at(3).value(6), 6), QString()); // the zero 891 of 581
    EXPECT_EQ(listing.rows.at(1).value(3).toString(), u"X"_s);              // 0100 is radio

    // The printed report keeps one section, and its first row carries Manque in the field mapped
    // from column 8.
    const Report printed = report(rows, 580, 581);
    ASSERT_EQ(printed.sections.size(), 1);
    EXPECT_EQ(printed.sections.first().rows.first().value(TableReport::fieldName(8)).toString(), u"Manque"_s);
}

// Each range is checked on both sides of its bounds, plus an empty code, which falls in no class.
TEST(PrivateCopyClasses, HeadingsAtTheBoundsOfTheirRanges)
{
    const struct {
        const char16_t* code;
        HeadingClass classe;
    } cases[] = {
        {u"0100", HeadingClass::Radio},      {u"0106", HeadingClass::Radio},      {u"0107", HeadingClass::None},
        {u"0108", HeadingClass::Radio},      {u"0110", HeadingClass::Radio},      {u"0111", HeadingClass::Television},
        {u"0112", HeadingClass::None},       {u"0113", HeadingClass::Television}, {u"0119", HeadingClass::Television},
        {u"0120", HeadingClass::Radio},      {u"0129", HeadingClass::Radio},      {u"0130", HeadingClass::Television},
        {u"0132", HeadingClass::None},       {u"0133", HeadingClass::Television}, {u"0147", HeadingClass::Radio},
        {u"0148", HeadingClass::None},       {u"0160", HeadingClass::Radio},      {u"0163", HeadingClass::Radio},
        {u"0170", HeadingClass::Television}, {u"0174", HeadingClass::Television}, {u"0175", HeadingClass::None},
        {u"0177", HeadingClass::Radio},      {u"0179", HeadingClass::None},       {u"0181", HeadingClass::None},
        {u"0184", HeadingClass::Radio},      {u"0455", HeadingClass::Television}, {u"0459", HeadingClass::Radio},
        {u"0499", HeadingClass::None},       {u"0500", HeadingClass::Uc},         {u"0510", HeadingClass::Uc},
        {u"0511", HeadingClass::None},       {u"0530", HeadingClass::Uc},         {u"", HeadingClass::None},
    };
    // The code is streamed with any failure so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(classOf(QString::fromUtf16(c.code)), c.classe) << qPrintable(QString::fromUtf16(c.code));
}

LIRADO_ON_EVERY_ENGINE(PrivateCopyTest);
