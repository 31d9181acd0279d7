#pragma once

#include "core/report/TableReport.h"

#include <QList>
#include <QString>

class Database;

// "Catalogues d'ayants droit": the works of every rights holder whose name
// begins with the text typed, each work followed, on request, by some of its
// other shares.
namespace holdercatalogues {

enum class Order { Cocv, Titre };

struct Options {
    QString nameStart; // compared without case nor accents; "%" and "_" are plain letters
    Order order = Order::Cocv;
    bool copublishers = false;  // shares of category CE or E
    bool subpublishers = false; // SE or ES
    bool commercial = false;    // COM, or flagged commercial

    bool wantsDetail() const { return copublishers || subpublishers || commercial; }
};

// One share of the "Détail des ayants droits" of a work.
struct DetailShare {
    QString codecle;
    QString nom;
    QString categorie;
    bool gestionnaire = false;
    bool commercial = false;
};

// One work of one holder, once however many shares he has in it.
struct HolderWork {
    QString codecle;
    QString nom;
    QString cocv;
    QString titre;
    QString cotage;
    QString societe;
    QList<DetailShare> detail; // empty without option
};

// By holder name and code, then by title or work code. Throws DatabaseError.
QList<HolderWork> holderWorks(Database& db, const Options& options);

TableReport report(const QList<HolderWork>& rows, const Options& options);

} // namespace holdercatalogues
