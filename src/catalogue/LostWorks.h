#pragma once

#include <QList>
#include <QString>

class Database;
class Progress;

// Works named by imported distribution lines that the catalogue lacks: their
// income reaches no statement until they exist.
class LostWorks {
public:
    struct Candidate {
        QString cocv;
        QString titre;
    };

    explicit LostWorks(Database& db) : m_db(db) {}

    static QString createQuestion(qsizetype count);

    // The distinct (code, title) pairs of the general-rights and phono lines
    // of the range whose code no work holds, by title. Lines without a work
    // code are left out: they name no work.
    QList<Candidate> find(int firstRepart, int lastRepart);
    // Creates the works of the range that are still missing, all or none;
    // gives how many were created. A code found with two titles is created
    // once, with the first title.
    int create(int firstRepart, int lastRepart, Progress& progress);

    static QString findSql();

private:
    Database& m_db;
};
