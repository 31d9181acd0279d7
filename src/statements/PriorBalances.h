#pragma once

#include "catalogue/SqlSelect.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// Prior balances (Anteriorites): amounts a work earned before the program's
// history began. Each one owns a general-rights line and a phono line signed
// ("ANT", its id), so that whatever reads the distribution tables counts it as
// if it had been distributed; the three rows are written and deleted together.
namespace priorbalances {

// The signature file name that marks the lines of a prior balance.
inline constexpr char16_t kSignature[] = u"ANT";

struct PriorBalance {
    std::optional<int> id; // none until stored
    QString cocv;
    double montantdep = 0;
    double montantdrm = 0;
    double montantphono = 0;
    int periode = 0;
    int qtphono = 0;
    QString libelle;
};

// The prior balance of that id; none when it is gone. Empty amounts read 0.
std::optional<PriorBalance> find(Database& db, int id);

// Why the prior balance cannot be stored as it stands; empty when it can. A
// work code is one of the catalogue's, unless it is the one already stored
// (the work may have left the catalogue since).
QString refusal(Database& db, const PriorBalance& balance, const QString& storedCocv = {});

// Stores the prior balance and writes its two lines from it (appended when
// missing, zero amounts included), all or nothing. Gives the id.
int save(Database& db, PriorBalance& balance);

// Deletes the prior balance with whatever lines it still has, all or nothing.
void remove(Database& db, int id);

// id, cocv, montantdep, montantdrm, montantphono, qtphono, periode, libelle of
// every prior balance.
SqlSelect all();

} // namespace priorbalances
