#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

// One share of a work in the previous version's "OEUVRES.DAT".
struct OldShare {
    QString codeCle;
    bool estCommercial = false, estGestionnaire = false;
    double qpDep = 0, qpDrm = 0, qpPhono = 0, qpDivers = 0, qpEtranger = 0;
    double qpPartitions = 0, qpRecueils = 0, qpLicences = 0;
    double qpDepSacem = 0, qpDrmSacem = 0, qpPhonoSacem = 0;
    QString categorie;
    QString cg;
};

struct OldFormat {
    QDate date;
    QString libelle;
};

struct OldRelease {
    QDate date;
    QString reference;
    QString marque;
};

// One work of "OEUVRES.DAT", its shares, formats and releases. Amounts are in
// euros, percentages rounded to hundredths.
struct OldWork {
    bool active = false;
    QString titre; // both the SACEM title and the long title
    QString sousTitre, cotage, interprete;
    QDate dateDepotSacem;
    QString natSacem;
    QDate dateDepotLegal;
    QDate washDate1;
    QString washNum1;
    QDate washDate2;
    QString washNum2;
    QString genre, duree, infosDecl1;
    QDate dateContrat;
    QString benefContrat;
    int societe = 0, compte = 0;
    QString territoire;
    QString cocv;
    QString depotSacem;
    QList<OldFormat> formats;   // the entries whose text is not blank
    QList<OldShare> shares;     // the entries in use, at most 20
    int declaredShareCount = 0; // as stored: above 20 the record cannot hold them all
    QString observations;
    QList<OldRelease> releases; // the entries whose reference is not blank
    bool formatDejaFabrique = false;
    int formatStock = 0;
    QDate dateDernierDecZeroFormat, dateDerniereVenteFormat, dateFinContrat;
    QString contratGeneral, genreInstru;
    double fraisEngages = 0, reversExcept = 0;
};

namespace oldworkfile {

inline constexpr int kRecordSize = 7846;
inline constexpr int kShareSlots = 20;
inline const QString kFileName = QStringLiteral("OEUVRES.DAT");

OldWork parse(QByteArrayView record);

} // namespace oldworkfile
