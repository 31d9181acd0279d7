#pragma once

#include <QList>
#include <QString>

class Database;

// Checks that each beneficiary of a work used in films or on television was
// paid on a steady performance share across the distributions, with the
// cinema ("Salles", heading 0600) and other audiovisual income apart.
class DepShareCheck {
public:
    struct Line {
        QString cocv;
        QString titre;
        QString typeAd;       // "*Local*" or the name of the holder of origin
        QString beneficiaire; // CodeAD for local lines, else ADOrigine
        double qp = 0;
        double salles = 0;
        double horsSalles = 0;
        int repartOrigine = 0;
        QString rubrique;
    };
    // Lines of the same work, share, beneficiary type and beneficiary.
    struct Group {
        QString cocv;
        QString titre;
        double qp = 0;
        QString typeAd;
        QString beneficiaire;
        double salles = 0;
        double horsSalles = 0;
    };
    struct WorkTotal {
        QString cocv;
        QString titre;
        double salles = 0;
        double horsSalles = 0;
        double qp = 0; // the shares of its groups, each counted once
    };
    struct Consistency {
        QString cocv;
        QString beneficiaire;
        bool good = true;
        QString state() const;
    };
    struct Result {
        QList<Line> lines;         // by work, beneficiary and share
        QList<Group> groups;       // by title and beneficiary
        QList<WorkTotal> works;
        QList<Consistency> consistency;
        QString errors;            // "Erreur:" + work code + line break per changed share
    };

    // Two shares are the same when they differ by less than this: SACEM
    // writes shares with three decimals.
    static constexpr double kShareTolerance = 0.0005;

    explicit DepShareCheck(Database& db) : m_db(db) {}

    // The film's audiovisual lines of the works linked to it, distributions
    // of origin first..last.
    Result film(const QString& codeFilm, int firstOrigin, int lastOrigin);
    // The work's audiovisual lines; origin 0 takes every distribution.
    Result work(const QString& cocv, int origin = 0);

    // Every general-rights line of the work, for the printed detail: rubrique,
    // rubnom, codefilm, titrefilm, numrepart, repartorigine, indicatifordre,
    // montantdep, montantdrm, by heading and distribution.
    struct GeneralRightsLine {
        QString rubrique;
        QString rubNom;
        QString codeFilm;
        QString titreFilm;
        int numRepart = 0;
        bool audiovisual = false;
        double dep = 0;
        double drm = 0;
    };
    QList<GeneralRightsLine> generalRightsLines(const QString& cocv);

    // The main query of the film check alone, for the benchmark.
    static QString filmSql();

private:
    Result run(const QString& sql, const QVariantList& params);
    Database& m_db;
};
