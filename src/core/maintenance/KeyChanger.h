#pragma once

#include <QString>
#include <QStringList>

class Database;
class Prompter;

enum class KeyChangeOutcome {
    Done,          // "Remplacement effectué"
    MissingField,  // "Les deux champs doivent être remplis !"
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
    };
    KeyChangeOutcome change(const Change& change, const QString& current, const QString& replacement);

    Database& m_db;
    Prompter& m_prompter;
};
