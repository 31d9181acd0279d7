#include "distributions/NewMatchedKeys.h"

#include "core/Database.h"

#include <QHashFunctions>
#include <QSqlQuery>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// 2^24 bits (2 MB) in blocks of 512 bits, a cache line: the bits of one key
// all lie in one block, so that a probe reads memory once. About 1 % of
// "perhaps" for a million keys added.
constexpr quint64 kBlocks = quint64(1) << 15;
constexpr int kWordsPerBlock = 8;

quint64 hashOf(const MatchedKey& k)
{
    return quint64(qHashMulti(size_t(0x9E3779B97F4A7C15ULL), k.COCV, k.RepartOrigine, k.Rubrique, k.TypeRepart,
                              k.CodeAD, k.IndicatifOrdre, k.CodeFilm));
}

// The block of a key and its bits in it: four bits of nine hash bits each.
struct Probe {
    quint64 block;
    std::array<quint64, kWordsPerBlock> mask{};
};

Probe probeOf(const MatchedKey& key)
{
    // The hash is mixed again so that the block and the bits use all of it.
    quint64 h = hashOf(key);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    Probe p{h % kBlocks, {}};
    quint64 bits = h >> 15;
    for (int i = 0; i < 4; ++i) {
        const int bit = int(bits & 511);
        bits >>= 9;
        p.mask[bit / 64] |= quint64(1) << (bit % 64);
    }
    return p;
}

} // namespace

NewMatchedKeys::NewMatchedKeys(Database& db) : bits_(kBlocks * kWordsPerBlock, 0)
{
    QSqlQuery origins = db.select(u"SELECT DISTINCT RepartOrigine FROM RepartDGmatched"_s);
    while (origins.next())
        originsStored_.insert(origins.value(0).toInt());
}

bool NewMatchedKeys::surelyAbsent(const MatchedKey& key) const
{
    if (originsStored_.contains(key.RepartOrigine))
        return false;
    const Probe p = probeOf(key);
    const quint64* block = bits_.data() + p.block * kWordsPerBlock;
    for (int i = 0; i < kWordsPerBlock; ++i) {
        if ((block[i] & p.mask[i]) != p.mask[i])
            return true;
    }
    return false;
}

void NewMatchedKeys::added(const MatchedKey& key)
{
    const Probe p = probeOf(key);
    quint64* block = bits_.data() + p.block * kWordsPerBlock;
    for (int i = 0; i < kWordsPerBlock; ++i)
        block[i] |= p.mask[i];
}
