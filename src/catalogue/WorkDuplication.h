#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

class Database;
class Progress;

// Copies a work under a new code and title with its shares, authorisations,
// releases, formats and sub-publishing contracts, all or nothing.
class WorkDuplication {
public:
    WorkDuplication(Database& db, Progress& progress) : m_db(db), m_progress(progress) {}

    // The source's title, or no value when the code names no work.
    std::optional<QString> sourceTitle(const QString& sourceCocv);
    // Gives the code of the copy: newCocv, or the next free code of the "N0"
    // range when it is empty. Throws Refused, having written nothing, when
    // the code is already some work's (the copy would merge into that work)
    // or when the source is gone.
    QString duplicate(const QString& sourceCocv, const QString& newCocv, const QString& newTitle);

    // what() is the French message to show, in UTF-8.
    class Refused : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

private:
    void copyRows(const QString& table, const QString& sourceCocv, const QString& newCocv, const QString& newTitle);

    Database& m_db;
    Progress& m_progress;
};
