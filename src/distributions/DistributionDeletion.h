#pragma once

#include <QString>
#include <optional>

class Database;
class Prompter;

// Removes the lines of one distribution, or of one imported file, from
// RepartDG or RepartPhono so that it can be imported again. The sums already
// made in repartDGmatched stay as they are.
class DistributionDeletion {
public:
    enum class Kind { GeneralRights, Phono };

    // A criterion left out (or empty) is not used; the ones given all apply.
    struct Criteria {
        Kind kind = Kind::GeneralRights;
        std::optional<QString> number;   // "Numéro de répartition:", as typed
        std::optional<QString> fileName; // "Nom du fichier d'import:", compared exactly with SignNomFic
    };

    // Criteria that passed the checks: what will be deleted.
    struct Plan {
        Kind kind = Kind::GeneralRights;
        std::optional<int> number;
        std::optional<QString> fileName;

        // "Vous allez supprimer toutes les fiches des ..."
        QString question() const;
    };

    struct Outcome {
        enum class State {
            Deleted,  // the user agreed; `rows` lines are gone
            Declined, // the user answered No
            Refused,  // no usable criterion, or a number that is not one
            Failed,   // the database refused; nothing deleted
        };
        State state = State::Refused;
        int rows = 0;
    };

    DistributionDeletion(Database& db, Prompter& prompter);

    // The three steps below in a row.
    Outcome run(const Criteria& criteria);

    // Nothing when the criteria cannot be used (the user was told why).
    std::optional<Plan> check(const Criteria& criteria);
    // Asks the plan's question; true on Yes.
    bool confirm(const Plan& plan);
    // Deletes every line that meets the plan, in one statement.
    Outcome execute(const Plan& plan);

    // "- n Fiches supprimées -"
    static QString deletedText(int rows);
    // Shown when no criterion can be used.
    static QString noCriterionText();
    // Shown when the number typed is not a whole number.
    static QString badNumberText();

private:
    Database& m_db;
    Prompter& m_prompter;
};
