#pragma once

#include <QList>
#include <QString>

class Database;

// The zero statements ("Décomptes à zéro"): the letter sent to the rights
// holders of a company who earned nothing over a range of distributions.
namespace zerostatements {

// "Montants à zéro": which rights must have brought nothing.
enum class ZeroAmounts {
    AllRights,  // "Sur tous les droits"
    SacemOnly,  // "Uniquement sur les droits SACEM"
    DirectOnly, // "Uniquement sur les droits directs"
};

struct Criteria {
    int company = 0;
    int firstNumber = 0; // distribution range, both included
    int lastNumber = 0;
    QString nameStart;   // beginning of the holders' names; "*" is a joker, empty takes everyone
    ZeroAmounts amounts = ZeroAmounts::AllRights;
};

struct WorkTitle {
    QString cocv;
    QString titre;
};

// One letter: the holder, his address and the works that brought him nothing.
struct ZeroHolder {
    QString codecle;
    QString nom;
    QString adr1, adr2, adr3, adr4; // null reads as empty
    QList<WorkTitle> works;         // by title
};

// The holders of the company's works, by code, whose shares in the rights
// concerned are above zero and none of whose works brought an amount of
// those rights in the range. A holder with a work that earned gets his
// statement, not a letter saying there is nothing to pay. Database errors
// are thrown.
QList<ZeroHolder> select(Database& db, const Criteria& criteria);

} // namespace zerostatements
