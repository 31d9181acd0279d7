#include "distributions/NewMatchedKeys.h"

#include "core/Database.h"

#include <QHashFunctions>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// 2^24 bits (2 MB): about 1 % of "perhaps" for a million keys added.
constexpr quint64 kBits = quint64(1) << 24;

std::pair<quint64, quint64> hashes(const MatchedKey& k)
{
    const auto hash = [&k](size_t seed) {
        return quint64(qHashMulti(seed, k.COCV, k.RepartOrigine, k.Rubrique, k.TypeRepart, k.CodeAD,
                                  k.IndicatifOrdre, k.CodeFilm));
    };
    // The second hash is the step between probes: odd, so that it never stays in place.
    return {hash(0x9E3779B97F4A7C15ULL), hash(0xC2B2AE3D27D4EB4FULL) | 1};
}

} // namespace

NewMatchedKeys::NewMatchedKeys(Database& db) : bits_(kBits / 64, 0)
{
    QSqlQuery origins = db.select(u"SELECT DISTINCT RepartOrigine FROM RepartDGmatched"_s);
    while (origins.next())
        originsStored_.insert(origins.value(0).toInt());
}

bool NewMatchedKeys::surelyAbsent(const MatchedKey& key) const
{
    if (originsStored_.contains(key.RepartOrigine))
        return false;
    const auto [first, step] = hashes(key);
    for (int i = 0; i < kProbes; ++i) {
        const quint64 bit = (first + quint64(i) * step) % kBits;
        if (!(bits_[bit / 64] & (quint64(1) << (bit % 64))))
            return true;
    }
    return false;
}

void NewMatchedKeys::added(const MatchedKey& key)
{
    const auto [first, step] = hashes(key);
    for (int i = 0; i < kProbes; ++i) {
        const quint64 bit = (first + quint64(i) * step) % kBits;
        bits_[bit / 64] |= quint64(1) << (bit % 64);
    }
}
