#pragma once

#include "distributions/StatementFile.h"

#include <QByteArrayView>
#include <QString>

// The film details of a 1200-character general-rights record (positions 600
// to 1043), named as the columns of Films they refresh.
struct FilmDetails {
    QString ISAN;
    QString Genre; // three characters here; the Films column keeps two
    QString Categorie;
    QString NomProd;
    QString AnneeProd;
    QString NomReal;
    QString Interprete;
    QString PaysOrigine;
    QString TitreOriginal;
    QString TitreLocal;
    QString TitreOriginalEpis;
    QString TitreLocalEpis;
    QString NumProdEpis;
    QString NumSocEpis;
    QString DureeTotale;
    QString DureeMusique;
    QString DureeMusiqueProt;
    QString DureeOeuvre;
    QString Version;

    bool operator==(const FilmDetails&) const = default;
};

// One record of a SACEM general-rights statement ("feuillet de répartition
// DROITS GENERAUX"): one amount paid on one work, heading and rights holder.
// Fields are named as the RepartDG columns; amounts are in euros.
struct GeneralRightsRecord {
    QString TitreOeuvre;
    QString IndicatifOrdre;
    QString COCV;
    QString Rubrique;
    int RepartOrigine = 0;
    int TypeRepart = 0;
    QString CodeFilm;
    QString TitreFilm;
    QString CodeCompo;
    QString CodeAD; // SACEM number of the holder paid
    double QPDep = 0.0;
    double MontantDEP = 0.0;
    double QPDrm = 0.0;
    double MontantDRM = 0.0;
    QString ADOrigine; // "000000000" for a local holder
    QString NomAdOrigine;

    // Whether the amount digits were a number greater than 0. Summing into the
    // matched lines looks at the digits, not at the converted amount, which a
    // one-centime debit in francs brings to 0.
    bool MontantDEPDigitsAboveZero = false;
    bool MontantDRMDigitsAboveZero = false;

    // Empty in 172-character records (distributions below 593).
    statementfile::WorkIdentifiers work;
    FilmDetails film;
    statementfile::HeadingDetails heading;

    // A film code of ten zeros means that the line is on no film.
    bool hasFilm() const { return CodeFilm != u"0000000000"; }
};

// Reads one record of the length of its distribution (172 below 593, 1200
// from 593 on; a longer record is read to that length only). Fails on a
// record too short and on one whose key fields hold control characters (not a
// statement record); numeric fields that are not numbers follow the rules and
// are listed in the warnings.
statementfile::ParseResult<GeneralRightsRecord> parseGeneralRightsRecord(QByteArrayView record,
                                                                         int distributionNumber);
