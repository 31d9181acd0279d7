/*
 * Checks a range of distributions work by work. compute() sums what the general-rights and phono
 * lines collected for each work, then reads each holder's summed shares and derives what he was
 * paid as collected times percentage. Work and Verification add these up on demand from the holder
 * lists, and differs() compares paid and collected to the cent, which marks a family as not shared
 * out in full.
 */
#include "statements/PayoutVerification.h"

#include "core/Database.h"
#include "core/Money.h"
#include "core/Progress.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace payoutverification {

Amounts& Amounts::operator+=(const Amounts& other)
{
    dep += other.dep;
    drm += other.drm;
    phono += other.phono;
    return *this;
}

Amounts Work::paid() const
{
    Amounts sum;
    for (const Holder& h : holders)
        sum += h.paid;
    return sum;
}

Amounts Work::percentages() const
{
    Amounts sum;
    for (const Holder& h : holders)
        sum += h.percentages;
    return sum;
}

bool Work::depDiffers() const
{
    return differs(paid().dep, collected.dep);
}

bool Work::drmDiffers() const
{
    return differs(paid().drm, collected.drm);
}

bool Work::phonoDiffers() const
{
    return differs(paid().phono, collected.phono);
}

Amounts Verification::paid() const
{
    Amounts sum;
    for (const Work& w : works)
        sum += w.paid();
    return sum;
}

Amounts Verification::collected() const
{
    Amounts sum;
    for (const Work& w : works)
        sum += w.collected;
    return sum;
}

// Both sides are rounded first, so 99.996 paid against 100.00 collected does not differ, while
// 99.994 does.
bool differs(double paid, double collected)
{
    return money::roundCents(paid) != money::roundCents(collected);
}

Verification compute(Database& db, int firstRepart, int lastRepart, Progress& progress)
{
    Verification v;
    v.firstRepart = firstRepart;
    v.lastRepart = lastRepart;
    // Each copy of collectedLines holds two pairs of placeholders, first and last for repartdg and
    // then for repartphono, so both queries bind the range twice.
    const QVariantList range{firstRepart, lastRepart, firstRepart, lastRepart};
    // The lines of the range, general rights and phono together.
    const QString collectedLines =
        u"SELECT cocv, COALESCE(montantdep, 0) AS dep, COALESCE(montantdrm, 0) AS drm, 0 AS pho FROM repartdg "
        u"WHERE numrepart >= ? AND numrepart <= ? "
        u"UNION ALL SELECT cocv, 0, 0, COALESCE(montant, 0) FROM repartphono WHERE numrepart >= ? AND numrepart <= ?"_s;

    progress.setStep(u"Montants collectés"_s);
    QHash<QString, int> indexOf;
    {
        // One row per cocv. MIN picks a single title and company when a work has several OEU rows,
        // and a work with no company gets an empty one.
        QSqlQuery q = db.select(
            u"SELECT c.cocv, SUM(c.dep), SUM(c.drm), SUM(c.pho), "
            u"(SELECT MIN(o.titrelong) FROM oeu o WHERE o.cocv = c.cocv), "
            u"(SELECT MIN(s.nom) FROM oeu o JOIN societes s ON s.id = o.societe WHERE o.cocv = c.cocv) "
            u"FROM ("_s + collectedLines + u") c GROUP BY c.cocv"_s,
            range);
        while (q.next()) {
            Work w;
            w.cocv = q.value(0).toString();
            w.collected = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
            w.title = q.value(4).toString();
            w.company = q.value(5).toString();
            v.works.append(w);
        }
    }
    std::sort(v.works.begin(), v.works.end(), [](const Work& a, const Work& b) {
        return a.title != b.title ? a.title < b.title : a.cocv < b.cocv;
    });
    // The index is built after sorting so that each cocv maps to its work's final position.
    for (int i = 0; i < v.works.size(); ++i)
        indexOf.insert(v.works.at(i).cocv, i);

    progress.setStep(u"Quotes-parts"_s);
    progress.keepAlive();
    // Rows are grouped by work and code so that several shares of one holder add up; a holder
    // whose summed shares are all zero or less is left out.
    QSqlQuery q = db.select(
        u"SELECT a.cocv, a.codecle, (SELECT MIN(h.nom) FROM ad h WHERE h.codecle = a.codecle), "
        u"SUM(COALESCE(a.qpdep, 0)), SUM(COALESCE(a.qpdrm, 0)), SUM(COALESCE(a.qpphono, 0)) FROM oad a "
        u"WHERE a.cocv IN (SELECT c.cocv FROM ("_s + collectedLines + u") c) "
        u"GROUP BY a.cocv, a.codecle "
        u"HAVING SUM(COALESCE(a.qpdep, 0)) > 0 OR SUM(COALESCE(a.qpdrm, 0)) > 0 OR SUM(COALESCE(a.qpphono, 0)) > 0"_s,
        range);
    while (q.next()) {
        const auto found = indexOf.constFind(q.value(0).toString());
        if (found == indexOf.cend())
            continue;
        Work& w = v.works[*found];
        Holder h;
        h.codeCle = q.value(1).toString();
        h.nom = q.value(2).toString();
        h.percentages = {q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble()};
        // Each family's part of what the work collected: 200 collected at 12.5 gives 25.
        h.paid = {w.collected.dep * h.percentages.dep / 100.0, w.collected.drm * h.percentages.drm / 100.0,
                  w.collected.phono * h.percentages.phono / 100.0};
        w.holders.append(h);
        progress.keepAlive();
    }
    for (Work& w : v.works)
        std::sort(w.holders.begin(), w.holders.end(), [](const Holder& a, const Holder& b) {
            return a.nom != b.nom ? a.nom < b.nom : a.codeCle < b.codeCle;
        });
    return v;
}

} // namespace payoutverification
