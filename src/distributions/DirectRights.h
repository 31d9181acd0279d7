#pragma once

#include "catalogue/RecordValues.h"
#include "catalogue/SqlSelect.h"
#include "core/settings/SettingsTables.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// One receipt of DroitsDirects: income received outside SACEM for a work (or
// a song book), a kind of rights, a distribution number and a sharing rule.
class DirectRightRecord : public RecordValues {
public:
    DirectRightRecord() : RecordValues(&fields()) {}

    static const QList<RecordField>& fields();

    // 0 until the row is stored.
    qint64 id() const { return m_id; }
    bool isNew() const { return m_id == 0; }
    QString kind() const { return value(QStringLiteral("TypeDroits")).toString(); }

private:
    friend class DirectRightStore;
    qint64 m_id = 0;
};

// A work as the entry offers it.
struct WorkChoice {
    QString cocv;
    QString titre;
    QString cotage;
    QString societe; // the company's name
};

class DirectRightStore {
public:
    // The distribution number a new row is reported under, and the highest one.
    static constexpr int kNewPeriod = 583;
    static constexpr int kLastPeriod = 2000;

    explicit DirectRightStore(Database& db) : m_db(db) {}

    // A new row with its defaults: shared by every rights holder, a credit,
    // in euros, under distribution 583. Its defaults count as unchanged.
    static DirectRightRecord blank();
    // A new row holding what the source holds, but not its song book: the
    // copy is changed from what blank() holds, so closing it asks first.
    static DirectRightRecord duplicateOf(const DirectRightRecord& source);

    std::optional<DirectRightRecord> load(qint64 id);

    // Why the row cannot be stored as it stands; empty when it can.
    static QString refusal(const DirectRightRecord& record);
    // Inserts a new row (it gets its id) or writes the changed fields of a
    // stored one. Gives the French reason when nothing was stored.
    QString save(DirectRightRecord& record);
    void remove(qint64 id);

    // Kinds of rights: code and Titre, in the order of their number.
    QList<LookupItem> kinds();
    // Currencies: code and monnaie, by monnaie.
    QList<LookupItem> currencies();
    // Every work, by title as a French reader sorts it.
    QList<WorkChoice> works();

    // The rows of the list: id; titretype (the Titre of the kind), titre (the
    // work's title, or the song book's for a row without a work), provenance,
    // periode, montant; and credit ("Oui"/"Non"), cocv, imputation (its
    // label), devise, quantite, titrerecueil.
    static SqlSelect list();

private:
    Database& m_db;
};
