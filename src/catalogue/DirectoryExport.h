#pragma once

#include <QDate>
#include <QString>

class Database;

// The directory of the rights holders that have an address, as a workbook
// "Annuaire ayants droit au dd-mm-yyyy.xlsx" (one sheet: Nom, Adr1..Adr4,
// Tel1, Fax1, email, codecle).
class DirectoryExport {
public:
    explicit DirectoryExport(Database& db) : m_db(db) {}

    static QString fileName(const QDate& day);
    // Writes the workbook in the directory (an existing file of that name is
    // replaced) and gives its path; throws std::runtime_error with a French
    // message when the file cannot be written.
    QString write(const QString& directory, const QDate& day);

private:
    Database& m_db;
};
