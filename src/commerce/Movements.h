#pragma once

#include "catalogue/RecordValues.h"
#include "catalogue/SqlSelect.h"

#include <QDate>
#include <QList>
#include <optional>

class Database;

// A stock movement (Mvts): copies of a product going from one depot to
// another, with what they brought in. A negative quantity or amount is a
// return.
class MovementRecord : public RecordValues {
public:
    MovementRecord() : RecordValues(&fields()) {}

    static const QList<RecordField>& fields();

    // 0 until the movement is stored.
    int id() const { return m_id; }
    bool isNew() const { return m_id == 0; }

private:
    friend class MovementStore;
    int m_id = 0;
};

// A movement type as the movement card offers it, with its default depots.
struct MovementTypeChoice {
    int id = 0;
    QString libelle;
    QVariant depotFrom;
    QVariant depotTo;
};

class MovementStore {
public:
    explicit MovementStore(Database& db) : m_db(db) {}

    // Dated today, as the card starts a new movement.
    static MovementRecord blank();
    std::optional<MovementRecord> load(int id);
    QString save(MovementRecord& movement);
    void remove(int id);

    QList<MovementTypeChoice> types();
    // The movement gets the type; its depots left empty take the type's
    // defaults, those already chosen stay.
    static void chooseType(MovementRecord& movement, const MovementTypeChoice& type);

    // The list of movements: a product or a depot deleted since leaves its
    // cells empty, the movement stays. Columns id, datemvt, typemvt,
    // typelibelle, cotage, produit, qt, montanttot, depart, arrivee,
    // iddepotd, iddepota, libelle. Dates, when given, bound the days
    // (both included).
    static SqlSelect list(const QDate& from = {}, const QDate& to = {});

private:
    Database& m_db;
};
