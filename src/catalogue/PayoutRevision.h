#pragma once

#include "core/report/TableReport.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class Database;
class Progress;
class Prompter;

// "Attribuer un reversement": gives one rights holder the same payout rates
// on every work of the catalogue or of one group. A work where the holder
// has a share gets the ticked rates; a work without one gets a "COM" share
// with every rate. The whole run is one transaction.
class PayoutRevision {
public:
    static constexpr int kRateCount = 15;

    struct RateField {
        const char16_t* caption; // "DEP", "Divers étranger"...
        const char16_t* column;  // QPDep, QPEtDivers...
    };
    static const std::array<RateField, kRateCount>& rateFields();
    // The index of a column name (any case) in rateFields(); none when unknown.
    static std::optional<int> rateIndex(const QString& column);

    struct Request {
        QString holderKey;
        QString holderName;
        std::array<double, kRateCount> rates{};  // percentages, 0 to 100
        std::array<bool, kRateCount> ticked{};   // only these change an existing share
        bool groupScope = false;                 // "seulement aux oeuvres du groupe"
        std::optional<int> groupId;
        QString groupName;

        Request() { ticked.fill(true); }
    };

    enum class Outcome { Done, Refused };

    PayoutRevision(Database& db, Prompter& prompter, Progress& progress);

    // Refused (with its message, nothing written) on a missing group, a rate
    // outside 0–100, a "No" to the question or a database error.
    Outcome run(const Request& request);

    const QStringList& added() const { return added_; }
    const QStringList& modified() const { return modified_; }
    // Additions first, then modifications.
    QStringList log() const { return added_ + modified_; }
    // "RESULTAT DU REVERSEMENT" with its subtitle and the log.
    TableReport report() const;

    // The holder's name; none when no holder has that key.
    static std::optional<QString> holderName(Database& db, const QString& holderKey);
    // The group of that name (the first made); none when there is none.
    static std::optional<int> groupNamed(Database& db, const QString& name);

private:
    struct Work {
        QString cocv;
        QString title;
    };
    QList<Work> works(const Request& request);
    void revise(const Request& request, const Work& work);

    Database& db_;
    Prompter& prompter_;
    Progress& progress_;
    QString scopeText_;
    QStringList added_;
    QStringList modified_;
};
