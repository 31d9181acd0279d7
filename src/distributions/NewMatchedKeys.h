#pragma once

#include <QSet>
#include <QString>
#include <QStringView>

#include <vector>

class Database;

// The fields that sum general-rights records into one repartDGmatched line.
struct MatchedKey {
    QStringView COCV;
    int RepartOrigine = 0;
    QStringView Rubrique;
    int TypeRepart = 0;
    QStringView CodeAD;
    QStringView IndicatifOrdre;
    QStringView CodeFilm;
};

// Tells an import when a key surely has no repartDGmatched line yet, so that
// the line is added without being looked for first (most records of a new
// distribution open a line of their own).
//
// A key can have a line only when lines of its distribution of origin were
// stored before the run, or when this run added a line with that key. The
// keys added are remembered in a filter of fixed size (a Bloom filter): it may
// answer "perhaps" for a key never added, and the line is then looked for as
// before, but it never forgets a key added. Its memory does not grow with the
// file; past a few million keys it answers "perhaps" more and more often.
class NewMatchedKeys {
public:
    // Reads which distributions of origin have lines already.
    explicit NewMatchedKeys(Database& db);

    // True when no line of this key can exist.
    bool surelyAbsent(const MatchedKey& key) const;
    // A line of this key was just added.
    void added(const MatchedKey& key);

private:
    std::vector<quint64> bits_;
    QSet<int> originsStored_;
};
