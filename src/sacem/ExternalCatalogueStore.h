#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class Database;
class Transaction;

// What a partner's catalogue reader hands over for one file. The reader
// parses its own layout into these values; the frame below writes them, all
// or nothing.
struct ExternalImportFile {
    QString typeImport;       // the format's two-letter code ("CA", "IR"...)
    QString fileName;         // as chosen; the works keep its name without the folder
    int senderId = 0;         // Tiers.id
    int senderCompany = -1;   // Tiers.idsociete; -1 leaves the works' company alone
    QString idMaestro;        // the sending number, for the formats that carry one
    QString subPublisherName; // nomcess of the chosen general contract
    QString subPublisherCae;  // codecess
};

// A party of a work as the reader found it.
struct ExternalParty {
    QString nom;
    QString type; // "Composer", "Publisher", or the category for the formats without types
    QString codeCae;
    QString codeMaestro;
};

// One share of a work. The reader decides what the row keeps and what it
// hands to the sub-publisher: handed shares add to the sub-publisher's
// closing "SE" row.
struct ExternalShare {
    qint64 idAd = 0; // from ExternalCatalogueStore::party...()
    QString categorie;
    bool control = false;
    QVariant pOwn;
    QVariant pColl; // empty when the sub-publisher collects it
    QVariant mOwn;
    QVariant mColl;
    double pHanded = 0; // collected by the sub-publisher
    double mHanded = 0;
};

struct ExternalWork {
    QString cotage;
    QString titre; // a work without title is not stored
    QString sousTitre;
    QString nationalite;
    QString commentaires;
    QString territoire;
    QString reversion;
    QString formatImport;
    QDate dateCrea;
    QDate datePubli;
    QDate dateEnreg;
    std::optional<bool> isPublic;
    std::optional<int> nbrOp;
    QList<ExternalShare> shares;
};

// The storing frame shared by the partner readers: one transaction per
// file, the ExtImports row, the sub-publisher's party, each work replaced by
// its catalogue number with its shares and the sub-publisher's closing row.
// Nothing stays written unless commit() is called.
class ExternalCatalogueStore {
public:
    // The sub-publisher takes more than half of the performance share of no
    // work.
    static constexpr double kSubPublisherPerformanceCap = 50.0;

    // Opens the transaction, appends the ExtImports row and finds the
    // sub-publisher by its CAE number (appended when absent, typed "SOUSED").
    ExternalCatalogueStore(Database& db, const ExternalImportFile& file);
    ~ExternalCatalogueStore();
    ExternalCatalogueStore(const ExternalCatalogueStore&) = delete;
    ExternalCatalogueStore& operator=(const ExternalCatalogueStore&) = delete;

    int numImport() const { return m_numImport; }
    qint64 subPublisherId() const { return m_subPublisherId; }

    // The party of that name, appended with this import's number when no
    // party has it yet.
    qint64 partyNamed(const ExternalParty& party);
    // The party with that code already loaded from the same partner, if any.
    std::optional<qint64> partyWithCode(const QString& codeMaestro);
    // Appends the party with this import's number.
    qint64 addParty(const ExternalParty& party);

    // Stores the work: a waiting work with the same catalogue number loses
    // its shares and is updated, to be declared again; else one is appended.
    // Then its shares in order and the sub-publisher's "SE" row. False (and
    // nothing written) for a work without title.
    bool storeWork(const ExternalWork& work);
    int worksStored() const { return m_worksStored; }

    void commit();

private:
    Database& m_db;
    ExternalImportFile m_file;
    std::unique_ptr<Transaction> m_transaction;
    int m_numImport = 0;
    qint64 m_subPublisherId = 0;
    int m_worksStored = 0;
};
