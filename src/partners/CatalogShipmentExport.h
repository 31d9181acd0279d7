#pragma once

#include <QDate>
#include <QString>

class Database;
class Progress;
class Prompter;

// Sends one company's catalogue to a partner publisher as a Catalog Shipment
// file. Works and holders are named by the partner's codes (CorOe, CorAd);
// those without one get a new code, handed out downwards from 9999999 below
// the partner's codes above 9000000. A holder whose code is "SOUSED" is the
// partner itself and is written nowhere.
class CatalogShipmentExport {
public:
    struct Options {
        qint64 companyId = 0;
        qint64 partnerId = 0;
        QString filePath;
        QDate date; // of the header and of the Exports row
    };

    struct Result {
        bool written = false;
        int works = 0;
        int newWorkCodes = 0;
        int newHolderCodes = 0;
        QString message; // the French message that ends the run
    };

    CatalogShipmentExport(Database& db, Prompter& prompter, Progress& progress);

    // The new codes, the Exports row and the file are kept together or not at
    // all: the file is written beside its target and takes its name just
    // before the database commits; a refusal leaves an existing file as it was.
    Result run(const Options& options);

private:
    Database& m_db;
    Prompter& m_prompter;
    Progress& m_progress;
};
