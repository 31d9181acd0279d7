#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <array>

// One rights holder of the previous version's "AD.DAT". Amounts are already
// in euros where the old file kept francs.
struct OldHolder {
    bool active = false; // status 0; any other status is a deleted record
    QString codeCle;
    QString nom;
    QString adr1;
    QString oldAlias; // the first address line, when the old record marks it as the alias
    QString adr2, adr3, adr4;
    QString tel1, fax1;
    QString codeCae;
    bool etranger = false, regroupement = false, decede = false, enAnglais = false;
    bool nePasPayer = false, preference = false, trimestre = false;
    std::array<QString, 6> heritiers;
    std::array<double, 6> heritierPcts{};
    QDate prochainVersement;
    QDate prochaineCessionCreance;
    double pTotalVerse = 0, pTotalPercu = 0, pTotalRembSacem = 0;
    double totalFrais = 0; // as stored, unlike the other amounts
    double fraisEnCours = 0;
    QString libelleFrais;
};

namespace oldholderfile {

inline constexpr int kRecordSize = 1434;
inline const QString kFileName = QStringLiteral("AD.DAT");

OldHolder parse(QByteArrayView record);

} // namespace oldholderfile
