#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One statement line as the royalty statement file of a partner publisher
// (a third party of Tiers) carries it.
struct RoyaltyLine {
    QString title;
    QString partnerNumber; // the partner's number of the work (CorOe.num); empty when it has none
    QString type;          // the type code of the statement ("DEP", "PHONO"...)
    QString authors;
    QString repartorigine;
    double qprecue = 0;    // the percentage the society applied
    double amount = 0;
    int quantity = 0;
    double due = 0;
    double share = 0;      // the holder's percentage
};

// The royalty statement file: one fixed-width line of 27 fields per
// statement line, 499 characters when the third party's id has at most four
// digits. Zero-padded fields are completed on the left and never cut;
// space-padded ones are completed on the right and cut.
namespace royaltystatement {

// The partner's income code of a type: "04" performance, "11" mechanical,
// "01" phono, "05" miscellaneous and licences, "06" sheet music, "07" song
// books, "08" any other.
QString incomeCode(const QString& type);

QString line(int tiersId, const RoyaltyLine& line);

// The whole file, Windows-1252, every line ended by CR LF.
QByteArray file(int tiersId, const QList<RoyaltyLine>& lines);

} // namespace royaltystatement
