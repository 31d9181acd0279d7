#pragma once

#include "catalogue/RecordValues.h"
#include "core/settings/SettingsTables.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class Database;

// A share (OAd): one rights holder in one work, with his category and his
// percentage for each family of rights.
class ShareRecord : public RecordValues {
public:
    ShareRecord() : RecordValues(&fields()) {}

    // The columns the share dialog edits; the codes kept from imports
    // (BaseDeCalcul, Creator, Lettrage, CG...) are left as they are.
    static const QList<RecordField>& fields();
    // The percentage columns, in the order of the work form's grid.
    static const QStringList& percentageFields();

    // 0 until the share is stored.
    qint64 id() const { return m_id; }
    bool isNew() const { return m_id == 0; }
    QString cocv() const { return value(QStringLiteral("Cocv")).toString(); }
    QString codeCle() const { return value(QStringLiteral("CodeCle")).toString(); }

private:
    friend class ShareStore;
    qint64 m_id = 0;
};

// One line of the work form's share grid.
struct ShareLine {
    qint64 id = 0;
    // The share's fields (by the names of ShareRecord::fields()) and "Nom",
    // the holder's name.
    QVariantMap values;
    // The share manages the work (see sharerules::managingShares).
    bool managing = false;
};

class ShareStore {
public:
    explicit ShareStore(Database& db) : m_db(db) {}

    // A share of the work not stored yet.
    static ShareRecord blankFor(const QString& cocv);
    std::optional<ShareRecord> load(qint64 idOad);

    // Why the share cannot be stored as it stands; empty when it can.
    static QString refusal(const ShareRecord& share);
    // Inserts a new share (it gets its id_oad) or writes the changed fields of
    // a stored one. Gives the French reason when nothing was stored, empty
    // when it was.
    QString save(ShareRecord& share);
    void remove(qint64 idOad);

    // The shares of the work whose holder exists, by holder name. A holder
    // key held by two rows of AD still gives one line per share.
    QList<ShareLine> sharesOf(const QString& cocv);

    // The rights holders a share can name: key and name, by name.
    QList<LookupItem> holders();

private:
    Database& m_db;
};
