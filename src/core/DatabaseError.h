#pragma once

#include <QString>
#include <stdexcept>

// A statement or a connection the database refused. The text shown to the user
// is the engine's message, an empty line, then the statement.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& engineText, const QString& sql);

    const QString& engineText() const { return m_engineText; }
    const QString& sql() const { return m_sql; }
    // "error text, empty line, SQL" (just the error text when there is no SQL)
    QString message() const;

private:
    QString m_engineText;
    QString m_sql;
};
