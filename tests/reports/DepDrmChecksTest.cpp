// The checks of the matched general-rights lines, on every engine.
#include "core/Database.h"
#include "reports/DepDrmChecks.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace depdrmchecks;

namespace {

class DepDrmChecksTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"UPDATE config SET drmmini = 10, coeffdepdrm = 2, erreurdepdrm = 0.5"_s);
        // A heading code standing twice must not print a line twice.
        db().exec(u"INSERT INTO rubriques (scode, nom) VALUES ('0100', 'RADIO'), ('0100', 'RADIO BIS')"_s);
        line(u"A-DRMONLY"_s, 0.005, 50);   // DEP below a cent: mechanical only
        line(u"B-SMALL"_s, 0.0, 9.99);     // under DRMmini
        line(u"C-NORMAL"_s, 40, 20);       // ratio 2: as expected
        line(u"D-HIGH"_s, 60, 20);         // ratio 3 > 2.5
        line(u"E-LOW"_s, 25, 20);          // ratio 1.25 < 1.5
        line(u"F-EDGE"_s, 50, 20);         // ratio 2.5: not above
        line(u"G-NULLDEP"_s, QVariant(QMetaType::fromType<double>()), 30); // NULL DEP counts as 0
    }
    void line(const QString& cocv, const QVariant& dep, double drm)
    {
        db().exec(u"INSERT INTO repartdgmatched (cocv, titreoeuvre, repartorigine, rubrique, codead, montantdep, "
                  u"qpdep, montantdrm, qpdrm, cumul) VALUES (?, 'T', 670, '0100', '000111111', ?, 50, ?, 50, ?)"_s,
                  {cocv, dep, drm, false});
    }
    QStringList codes(Kind kind)
    {
        QStringList found;
        for (const Line& l : lines(db(), kind))
            found << l.cocv;
        return found;
    }
};

} // namespace

TEST_P(DepDrmChecksTest, MechanicalOnlyAndUnusualRatios)
{
    EXPECT_EQ(codes(Kind::DrmOnly), (QStringList{u"A-DRMONLY"_s, u"G-NULLDEP"_s}));
    EXPECT_EQ(codes(Kind::Ratio), (QStringList{u"D-HIGH"_s, u"E-LOW"_s}));
    const QList<Line> found = lines(db(), Kind::DrmOnly);
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.first().rubnom, u"RADIO"_s);

    // With no minimum, a line without DRM always has an unusual ratio.
    db().exec(u"UPDATE config SET drmmini = 0"_s);
    line(u"H-NODRM"_s, 5, 0);
    EXPECT_TRUE(codes(Kind::Ratio).contains(u"H-NODRM"_s));
}

LIRADO_ON_EVERY_ENGINE(DepDrmChecksTest);
