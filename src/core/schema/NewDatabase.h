#pragma once

class Database;
class Progress;

// Fills an empty database with the complete current layout: every table and
// index, the fixed rows (families of rights, kinds of depot and movement),
// the one Config row and a starter list of headings. The start-up never
// creates the catalogue tables by itself; only this explicit operation does.
class NewDatabase {
public:
    NewDatabase(Database& db, Progress& progress);

    // Throws DatabaseError (nothing is left half created) when the database
    // refuses a statement, and when it already holds the catalogue.
    void create();

private:
    Database& m_db;
    Progress& m_progress;
};
