#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// The "Catalog Shipment" file a partner publisher's royalty system reads:
// one record per line, fields by position, Windows-1252, CR LF after every
// record. Partners read it by position, so a record whose code or share
// cannot be written in its field is refused rather than shifted.
namespace catalogshipment {

struct Party {
    QString code; // the partner's code of the holder
    QString name;
    QString cae;
};

struct SacemShare {
    QString partyCode;
    QString category;
    double performance = 0; // percent
    double mechanical = 0;
};

struct ContractShare {
    QString partyCode;
    QString name;
    double performance = 0;
    double phono = 0;
};

struct Work {
    QString code; // the partner's code of the work
    QString title;
    QDate created;
    QList<SacemShare> sacemShares;
    QList<ContractShare> contractShares;
    QList<Party> composers;
    QList<Party> publishers;
};

QByteArray header(const QString& companyName, const QDate& date);

struct WorkRecords {
    QByteArray bytes;
    QString refusal; // why the work cannot be written; bytes are empty then
};

// The records of one work; `number` counts the works of the file from 0.
WorkRecords workRecords(const Work& work, int number);
// The same records appended to `out`, which a whole file goes through: gives
// why the work cannot be written, and then leaves `out` as it was.
QString appendWorkRecords(QByteArray& out, const Work& work, int number);

// A share × 100 rounded (halves to even) on 7 digits: 12.5 gives "0001250".
// Empty when it does not fit (negative, or 100000 % and more).
QString shareField(double percent);

// A partner code on 7 characters, "0" on the left; empty when longer.
QString codeField(const QString& code);

} // namespace catalogshipment
