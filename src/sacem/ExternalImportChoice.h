#pragma once

#include "sacem/ExternalCatalogueStore.h"

#include <QList>
#include <QString>
#include <functional>

class Database;
class Progress;

// The partner formats the window "Choix du type d'import" offers, in the
// order of its list (their numbers are the list's indexes).
namespace externalformats {

enum Format { Counterpoint = 0, BucksMusic = 1, Iris = 2, CafeConcerto = 3 };

QStringList captions();

// What a reader gives back: the French message shown at the end (the count
// of works), or the reason nothing was written.
struct ReaderOutcome {
    bool done = false;
    QString message;
};

// A partner reader: parses the file and hands its works to an
// ExternalCatalogueStore, which it commits.
using Reader = std::function<ReaderOutcome(Database&, const ExternalImportFile&, Progress&)>;

// The readers stand in the partners' subsystem; each registers itself here
// when the program starts. Until then "Importer" refuses the format.
void install(int format, Reader reader);
Reader readerFor(int format);

} // namespace externalformats

// What the user chose in the window.
struct ExternalImportChoice {
    int format = -1;
    QString fileName;
    QString subPublisherCae;
    QString subPublisherName;
    int senderId = 0;
    int senderCompany = -1;
};

class ExternalImportDispatcher {
public:
    explicit ExternalImportDispatcher(Database& db) : m_db(db) {}

    // The three checks, in the order the user meets them; empty when the
    // file can be handed to its reader.
    QString refusal(const ExternalImportChoice& choice);
    // Checks, then hands the file to the reader of its format.
    externalformats::ReaderOutcome run(const ExternalImportChoice& choice, Progress& progress);

    static QString unavailableFormat();

    // codecess, nomcess of the general contracts, each assignee once.
    QList<std::pair<QString, QString>> subPublishers();
    struct Sender {
        int id = 0;
        QString nom;
        int company = -1;
    };
    QList<Sender> senders();

private:
    Database& m_db;
};
