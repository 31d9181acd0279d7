#pragma once

#include "core/MultiRowInsert.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

class Database;

namespace sacemshares {
struct Share;
}

namespace hrf2 {

struct ReturnedWork;

// The rows the integration of a return reads and adds, for a run of works at
// once: what the works need is read in a few statements for the whole run,
// and the rows they add are written together when the run ends. On a server,
// where every statement is a round trip, this is what makes a large return
// quick. Rows already stored are updated by the caller at once.
//
// A run never holds a SACEM code twice (the caller starts a new run first),
// so that the rows read for a work at the start are those its integration
// must see.
class ReturnUnit {
public:
    ReturnUnit(Database& db, int groupId, bool groupExisted);
    ~ReturnUnit();
    ReturnUnit(const ReturnUnit&) = delete;
    ReturnUnit& operator=(const ReturnUnit&) = delete;

    // Forgets what was read and reads what `works` need: their waiting works,
    // catalogue works, shares and links to the group.
    void load(const QList<ReturnedWork>& works);

    // ExtOE: Cotage, NumImport, IdSociete, CodeSacem, DateRetourSacem.
    const QVariantList* waitingWork(qint64 id) const;
    // Gives the waiting work its SACEM code, dated `when`.
    void codeWaitingWork(qint64 id, const QString& sacemCode, const QDateTime& when);

    // OEU: TitreSacem, TitreLong, SousTitre, DepotSacem, DateDepotSacem.
    const QVariantList* storedWork(const QString& cocv) const;
    // A catalogue work to add: Cocv, Societe, TitreLong, TitreSacem,
    // SousTitre, DepotSacem, DateDepotSacem.
    void addWork(QVariantList row);

    // Whether the group of the return held the work before the run (only a
    // group that existed before the import can).
    bool inGroup(const QString& cocv) const { return linkedBefore_.contains(cocv); }
    void addToGroup(const QString& cocv);

    // The share rows of the work, with the columns the caller asked for
    // (shareColumns) and the work's code last.
    const QList<QVariantList>& shares(const QString& cocv) const;
    void addShare(const sacemshares::Share& share, const QString& creator);

    void addCorrespondence(const QString& cocv, const QString& number, int partner);

    // The columns of the share rows read (without Cocv, added last).
    void setShareColumns(const QString& columns) { shareColumns_ = columns; }

    // Writes what was added and the codes given to waiting works.
    void write();

private:
    void writeWaitingCodes();

    Database& db_;
    int groupId_;
    bool groupExisted_;
    QString shareColumns_;
    QHash<qint64, QVariantList> waiting_;
    QHash<QString, QVariantList> stored_;
    QHash<QString, QList<QVariantList>> shares_;
    QSet<QString> linkedBefore_;
    QHash<qint64, QString> codesGiven_; // ExtOE.id -> SACEM code
    QDateTime codedAt_;
    MultiRowInsert newWorks_;
    MultiRowInsert groupLinks_;
    MultiRowInsert newShares_;
    MultiRowInsert correspondences_;
};

} // namespace hrf2
