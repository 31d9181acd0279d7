#pragma once

#include <QString>
#include <optional>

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
    // range when it is empty.
    QString duplicate(const QString& sourceCocv, const QString& newCocv, const QString& newTitle);

private:
    void copyRows(const QString& table, const QString& sourceCocv, const QString& newCocv, const QString& newTitle);

    Database& m_db;
    Progress& m_progress;
};
