#pragma once

#include <QList>
#include <QString>

class Database;

// What the works of one rights holder bring in: the publisher's collected
// amounts against what it pays out on them (net), and the holder's part of
// the works' SACEM income by its share among the authors (weighted).
class HolderProfitability {
public:
    struct NetRow {
        QString cocv;
        QString titre;
        double collecte = 0;
        double reverse = 0;
        double net() const { return collecte - reverse; }
    };
    struct WeightedPart {
        double montant = 0;
        double taux = 0; // percent
    };
    struct WeightedRow {
        QString cocv;
        QString titre;
        WeightedPart dep;
        WeightedPart drm;
        WeightedPart phono;
        double total() const { return dep.montant + drm.montant + phono.montant; }
    };

    explicit HolderProfitability(Database& db) : m_db(db) {}

    // By title then code. Each distribution line counts once per work, however
    // many shares the holder has in it.
    QList<NetRow> net(const QString& codeCle);
    // By title then code: the works in which the holder has a SACEM share.
    QList<WeightedRow> weighted(const QString& codeCle);

private:
    Database& m_db;
};
