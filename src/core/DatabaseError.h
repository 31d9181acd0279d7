#pragma once

#include <QString>
#include <stdexcept>

// A statement or a connection the database refused. What a user is shown
// starts with a French sentence; when the refusal comes from the engine, its
// own words (often English) follow on the next line for support, then an
// empty line and the statement.
class DatabaseError : public std::runtime_error {
public:
    // A refusal the program itself describes, in French.
    DatabaseError(const QString& text, const QString& sql);

    // A refusal in the engine's own words. nativeCode is the engine's code
    // for it (the SQLSTATE of PostgreSQL, the result code of SQLite), which
    // chooses the French sentence put before them.
    static DatabaseError fromEngine(const QString& engineText, const QString& sql, const QString& nativeCode);

    const QString& engineText() const { return m_engineText; }
    const QString& sql() const { return m_sql; }
    const QString& nativeCode() const { return m_nativeCode; }
    bool fromEngine() const { return m_fromEngine; }
    // The French sentence: what happened, in the user's words.
    QString summary() const;
    // The summary, the engine's words on a second line (refusals from the
    // engine only), then an empty line and the statement when there is one.
    QString message() const;

private:
    QString m_engineText;
    QString m_sql;
    QString m_nativeCode;
    bool m_fromEngine = false;
};
