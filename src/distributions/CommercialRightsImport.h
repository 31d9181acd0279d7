#pragma once

#include <QDate>
#include <QStringList>

class Database;
class Progress;

// What the commercial-rights import reports.
struct RightsImportOutcome {
    QString refusal;  // not empty: nothing was read (date, workbook)
    QStringList memo; // "Rapport d'erreurs"
    int errors = 0;
    int written = 0;
    // "Import des droits terminé." or "Erreurs trouvées, import annulé."
    QString conclusion;
};

// The workbook of commercial rights: one movement per row, between two
// depots and of a kind that the row names. Every row is checked and
// reported; a single error leaves the whole file out.
class CommercialRightsImport {
public:
    CommercialRightsImport(Database& db, Progress& progress) : m_db(db), m_progress(progress) {}

    // defaultDate dates the rows without a date of their own.
    RightsImportOutcome run(const QString& path, const QDate& defaultDate);

private:
    Database& m_db;
    Progress& m_progress;
};
