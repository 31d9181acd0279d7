#pragma once

#include "distributions/StatementFile.h"

#include <QByteArrayView>
#include <QString>

// The disc details of a 1200-character phono record (positions 400 to 562),
// named as the columns of Disques they go to.
struct DiscDetails {
    QString isrc;
    QString CodeDisqueSacem;
    QString EAN;
    QString NomProd;
    QString Marque;
    QString Nom;

    bool operator==(const DiscDetails&) const = default;
};

// One record of a SACEM phono statement ("feuillet de répartition PHONO"): the
// mechanical rights on one work for one disc reference, country and heading.
// Fields are named as the RepartPhono columns; amounts are in euros.
struct PhonoRecord {
    QString SocieteDRM;
    QString ADAPayer; // SACEM number of the holder paid
    QString Producteur;
    QString Marque;
    QString Cocv;
    QString Pays;
    int Qte = 0;
    double Licence = 0.0;
    double QP = 0.0;
    double Montant = 0.0;
    QString TitreOeuvre;
    QString RefPrefixe;
    QString RefSuffixe;
    QString Genre;
    QString EF;
    QString Rubrique;
    double MontantOeuvre = 0.0;
    QString ADOrigine;
    QString NomADOrigine;
    int Perception = 0;
    bool Remboursement = false;
    int TypeRepart = 0;
    int RepartOrigine = 0;
    QString Periode;
    QString GroupeAD;

    // Empty in 170-character records (distributions below 593).
    statementfile::WorkIdentifiers work;
    DiscDetails disc;
    statementfile::HeadingDetails heading;
};

// Reads one record of the length of its distribution (170 below 593, 1200
// from 593 on; a longer record is read to that length only). Fails on a
// record too short and on one whose key fields hold control characters (not a
// statement record); numeric fields that are not numbers follow the rules and
// are listed in the warnings.
statementfile::ParseResult<PhonoRecord> parsePhonoRecord(QByteArrayView record, int distributionNumber);
