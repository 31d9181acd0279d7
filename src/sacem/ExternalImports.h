#pragma once

#include "catalogue/SqlSelect.h"

#include <QString>

class Database;

// The catalogue files of partner publishers loaded into the holding tables,
// one ExtImports row each.
class ExternalImports {
public:
    explicit ExternalImports(Database& db) : m_db(db) {}

    // numimport, idmaestro, dateimport, expediteur (the partner's name),
    // typeimport, nomfichier; by number.
    static SqlSelect list();

    bool exists(int numImport);

    static QString removeQuestion(int numImport);

    // What deleting an import took away.
    struct Removed {
        int works = 0;
        int shares = 0;
        int parties = 0;
    };
    // The import's works and shares, and those of its parties that nothing
    // left behind still uses, all or nothing. Sub-publishers ("SOUSED") stay:
    // the next file of the same sub-publisher finds them by their CAE.
    Removed remove(int numImport);

private:
    Database& m_db;
};
