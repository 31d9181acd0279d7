#pragma once

#include "catalogue/SupportReference.h"

#include <QList>
#include <QString>

class Database;

// Checks that every beneficiary of a support, or of the supports of a disc
// group, was paid on the same quantities across the phono distributions: a
// beneficiary paid on 1000 copies once and on 800 another time was short paid.
class PhonoQuantityCheck {
public:
    struct Line {
        QString titre;
        QString cocv;
        QString reference;
        QString adaPayer;
        double qp = 0;
        qint64 qte = 0; // refunds (TypeRepart 2) count negatively
        double montant = 0;
        QString local;  // "*Local*" or the name of the holder of origin
        int repartOrigine = 0;
        int typeRepart = 0;
        int numRepart = 0;
    };
    struct WorkTotal {
        QString cocv;
        QString titre;
        double montant = 0;
        qint64 qte = 0;
    };
    // One row per work, beneficiary, share and quantity.
    struct BeneficiaryLine {
        QString cocv;
        QString titre;
        QString adaPayer;
        QString local;
        double qp = 0;
        qint64 qte = 0;
        double montant = 0;
    };
    // One row per beneficiary, origin and share: the analysis of a group.
    struct BeneficiaryTotal {
        QString adaPayer;
        QString local;
        double qp = 0;
        qint64 qte = 0;
        double montant = 0;
    };
    struct Consistency {
        QString cocv;
        QString adaPayer;
        bool good = true;
        QString state() const;
    };
    struct Result {
        QList<Line> lines;
        QList<WorkTotal> works;
        QList<BeneficiaryLine> beneficiaryLines;
        QList<BeneficiaryTotal> beneficiaries;
        QList<Consistency> consistency;
        QString errors; // "Erreur:" + work code + line break per contradicted pair
    };

    explicit PhonoQuantityCheck(Database& db) : m_db(db) {}

    // The support's lines of the works linked to it.
    Result support(const SupportReference& reference, int firstRepart, int lastRepart);
    // The lines of every support of the group.
    Result discGroup(int groupId, int firstRepart, int lastRepart);

    // The main query alone, for the benchmark.
    static QString supportSql(const SupportReference& reference, int firstRepart, int lastRepart,
                              QVariantList& params);

private:
    Result run(const QString& sql, const QVariantList& params);
    Database& m_db;
};
