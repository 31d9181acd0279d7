#pragma once

// Imported distribution lines written straight into RepartDG, RepartPhono and
// repartDGmatched, as the statement imports leave them.
#include "core/Database.h"

#include <QString>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace distributionfixture {

inline void generalRightsLine(Database& db, int number, const QString& file, int line, const QVariant& dep,
                              const QVariant& drm, const QString& cocv = u"1000000001"_s)
{
    db.exec(u"INSERT INTO repartdg (numrepart, signnomfic, signnumligne, cocv, titreoeuvre, rubrique, "
            u"montantdep, montantdrm) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {number, file, line, cocv, u"LA CHANSON"_s, u"0100"_s, dep, drm});
}

inline void phonoLine(Database& db, int number, const QString& file, int line, double amount,
                      const QVariant& prefix = u"ABC1234567"_s, const QVariant& suffix = u"XY"_s,
                      const QVariant& refund = false)
{
    db.exec(u"INSERT INTO repartphono (numrepart, signnomfic, signnumligne, cocv, titreoeuvre, refprefixe, "
            u"refsuffixe, montant, remboursement) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {number, file, line, u"1000000001"_s, u"LA CHANSON"_s, prefix, suffix, amount, refund});
}

inline void matchedLine(Database& db, double dep)
{
    db.exec(u"INSERT INTO repartdgmatched (cocv, rubrique, montantdep, montantdrm) VALUES (?, ?, ?, ?)"_s,
            {u"1000000001"_s, u"0100"_s, dep, 0.0});
}

// Distribution 600 from two general-rights files (F600A: 3 lines, F600B: 2)
// and one phono file (P600: 2), 601 from one of each, 700 general rights only,
// 702 phono only, and two summed lines.
inline void sampleDistributions(Database& db)
{
    generalRightsLine(db, 600, u"F600A"_s, 1, 100.0, 10.0);
    generalRightsLine(db, 600, u"F600A"_s, 2, 200.0, 20.0);
    generalRightsLine(db, 600, u"F600A"_s, 3, 300.0, QVariant());
    generalRightsLine(db, 600, u"F600B"_s, 1, 1000.0, 100.0);
    generalRightsLine(db, 600, u"F600B"_s, 2, -50.0, 0.0);
    generalRightsLine(db, 601, u"F601"_s, 1, 7.0, 3.0);
    generalRightsLine(db, 700, u"F700"_s, 1, 11.0, 0.5);
    phonoLine(db, 600, u"P600"_s, 1, 40.0);
    phonoLine(db, 600, u"P600"_s, 2, 2.5, u"AAA0000001"_s, QVariant(), true);
    phonoLine(db, 601, u"P601"_s, 1, 5.0);
    phonoLine(db, 702, u"P702"_s, 1, 9.0);
    matchedLine(db, 600.0);
    matchedLine(db, 950.0);
}

} // namespace distributionfixture
