#pragma once

#include "catalogue/RecordValues.h"
#include "catalogue/SqlSelect.h"
#include "core/report/TableReport.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Database;

// A work of the holding tables (ExtOE) waiting for its declaration to SACEM.
class WaitingWorkRecord : public RecordValues {
public:
    WaitingWorkRecord() : RecordValues(&fields()) {}

    static const QList<RecordField>& fields();

    // 0 until the work is stored.
    int id() const { return m_id; }
    bool isNew() const { return m_id == 0; }

private:
    friend class WaitingWorkStore;
    int m_id = 0;
};

// One share of a waiting work (ExtOAD). Percentages left empty stay empty:
// the readers leave the collected shares of the parties the sub-publisher
// collects for empty.
struct WaitingShare {
    qint64 id = 0; // idextoad; 0 for a share not stored yet
    qint64 idAd = 0;
    QString nomAd; // shown only
    QString categorie;
    QVariant pOwn;
    QVariant pColl;
    QVariant mOwn;
    QVariant mColl;
    bool control = false;
    bool isDeposant = false;
    QVariant numImport;
    QVariant lettrage;
};

// The footer totals of a work's shares, each share rounded to two decimals
// as the declaration adds them up.
struct WaitingShareTotals {
    double pOwn = 0;
    double pColl = 0;
    double mOwn = 0;
    double mColl = 0;

    static WaitingShareTotals of(const QList<WaitingShare>& shares);
    // SACEM takes a total strictly between 99.99 and 100.01.
    static bool isValid(double total);
};

// Which works the list shows.
enum class WaitingFilter {
    WithoutSacemCode, // the default: works SACEM has not coded yet
    Exportable,       // and neither sent nor put aside
    All,
};

enum class WaitingState { Aside, Exportable };

class WaitingWorkStore {
public:
    explicit WaitingWorkStore(Database& db) : m_db(db) {}

    // The text of the column "Export" for a NumExport value.
    static QString exportState(const QVariant& numExport);

    // id, cotage, codesacem, titre, codecontrat, nationalite, commentaires,
    // numimport, export (the state), numexport, idsociete; by id.
    static SqlSelect list(WaitingFilter filter, std::optional<int> numImport = std::nullopt);
    // The works of the same title of which one at least was not sent:
    // cotage, titre, codecontrat, caesoused, numexport (-1 when empty).
    static SqlSelect duplicates();
    // "Imprimer doublons": the same rows as a listing.
    TableReport duplicatesReport();

    bool exists(int id);
    std::optional<WaitingWorkRecord> load(int id);
    // The shares of a work with their holders' names, by id.
    QList<WaitingShare> shares(int id);

    // Put aside (NumExport 0, never exported) or exportable again (empty).
    // False when the work is gone.
    bool setState(int id, WaitingState state);

    static QString removeQuestion();
    // The works and their shares, all or nothing.
    void remove(const QList<int>& ids);

    // Why the work cannot be stored as it stands; empty when it can.
    QString refusal(const WaitingWorkRecord& work, const QList<WaitingShare>& shares);
    // Stores the work and exactly these shares (those missing are deleted),
    // all or nothing. Gives the French reason when nothing was stored.
    QString save(WaitingWorkRecord& work, QList<WaitingShare>& shares);

    // A copy of the work and its shares titled "Copie de ..."; its id. The
    // copy is a new work to declare: no catalogue number, SACEM code nor
    // export of its own.
    int duplicate(int id);

    // The depositing sub-publisher of the work becomes that party.
    void changeDepositor(int id, qint64 idAd);

private:
    void writeWork(WaitingWorkRecord& work);
    void writeShares(int idOe, const QVariant& numImport, QList<WaitingShare>& shares);

    Database& m_db;
};
