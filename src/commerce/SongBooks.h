#pragma once

#include "catalogue/RecordValues.h"
#include "catalogue/SqlSelect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// A song book (recueils): a printed collection of works, with the part of its
// price paid back to the rights holders and the number of works its direct
// rights are divided by.
class SongBookRecord : public RecordValues {
public:
    SongBookRecord() : RecordValues(&fields()) {}

    static const QList<RecordField>& fields();

    // 0 until the song book is stored.
    int id() const { return m_id; }
    bool isNew() const { return m_id == 0; }

private:
    friend class SongBookStore;
    int m_id = 0;
};

// A song book as the entry of direct rights offers it.
struct SongBookChoice {
    int id = 0;
    QString titre;
    QString auteurs;
};

class SongBookStore {
public:
    explicit SongBookStore(Database& db) : m_db(db) {}

    static SongBookRecord blank() { return {}; }
    std::optional<SongBookRecord> load(int id);

    // Why the song book cannot be stored as it stands; empty when it can.
    static QString refusal(const SongBookRecord& book);
    // Inserts a new song book (it gets its id) or writes the changed fields
    // of a stored one. Gives the French reason when nothing was stored.
    QString save(SongBookRecord& book);
    // The song book and its attachments, all or nothing; the works stay.
    void remove(int id);

    // Attaches the works the song book lacks, all or none; gives how many
    // were attached. A work attached twice would be paid twice.
    int attachWorks(int id, const QStringList& cocvs);
    // Every attachment of that work to the song book goes.
    void detachWork(int id, const QString& cocv);

    // Every song book, by title.
    QList<SongBookChoice> choices();

    // id_recueil, isbn, auteurs, titre of every song book.
    static SqlSelect list();
    // cocv, titrelong of the works attached to the song book.
    static SqlSelect worksOf(int id);

private:
    Database& m_db;
};
