#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Database;
class Prompter;

enum class KeyChangeOutcome {
    Done,          // "Remplacement effectué"
    MissingField,  // "Les deux champs doivent être remplis !"
    Missing,       // "Le code clé X n'existe pas !" / "Le code oeuvre X n'existe pas !"
    TooLong,       // the new key is wider than a column that would hold it
    AlreadyExists, // "Ce code clé existe déjà !" / "Ce code oeuvre existe déjà !"
    Failed,        // the database refused a statement; nothing was changed
};

// Gives a rights holder or a work a new key everywhere the catalogue refers to
// it. Every message goes through the prompter. The statements of one change
// run in one transaction: a refusal part-way would otherwise leave shares
// pointing at a key that no rights holder or work carries any more.
class KeyChanger {
public:
    KeyChanger(Database& db, Prompter& prompter);

    // Renames CodeCle in the shares, the accounts and the rights holders.
    KeyChangeOutcome changeRightsHolderKey(const QString& currentKey, const QString& newKey);
    // Renames Cocv in workCodeTables(). Imported distribution lines, prior
    // balances, groups and song-book links keep the old code.
    KeyChangeOutcome changeWorkCode(const QString& currentCode, const QString& newCode);

    // The tables each change updates, in order (the key's own table last).
    static const QStringList& rightsHolderKeyTables();
    static const QStringList& workCodeTables();

private:
    struct Change {
        QString existsQuery;   // counts the rows that already carry the new value
        QString existsMessage;
        QStringList tables;
        QString column;
        QString what;          // "code clé" or "code oeuvre", for the messages
    };
    // The width of the narrowest column that the change writes to; none when
    // no column declares one.
    std::optional<int> narrowestWidth(const Change& change);
    KeyChangeOutcome change(const Change& change, const QString& current, const QString& replacement);

    Database& m_db;
    Prompter& m_prompter;
};
