#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class Database;

// The author names printed at the head of each work of a statement and in its
// exports: the first word of the name of each author or composer of the work
// (categories A, C, AC, CA), upper-cased, each once, in the order of the full
// names, joined by "/".
class AuthorNames {
public:
    // Reads the authors of every work of the last calculation (the work
    // tables), looked up by the code that carries the shares (the master's
    // for a version).
    static AuthorNames load(Database& db);

    // Adds one (work, holder name) pair; pairs may come in any order.
    void add(const QString& cocv, const QString& fullName);

    // The names of the work whose shares stand under shareCocv; the work's
    // own stored author names when it has no author.
    QString of(const QString& shareCocv, const QString& storedNames) const;

private:
    QHash<QString, QStringList> m_fullNames;
};
