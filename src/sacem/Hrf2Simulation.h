#pragma once

#include "sacem/Hrf2CheckReport.h"

#include <optional>

class Database;
class Prompter;

// "Simuler Export": checks the share totals of the works an export would
// send, without writing anything but the contract flag.
class Hrf2Simulation {
public:
    struct Options {
        std::optional<int> importNumber;
        bool includeExported = false; // "Examiner aussi les oeuvres déjà exportées"
    };
    enum class Outcome { Checked, NoContracts, NoWorks };

    Hrf2Simulation(Database& db, Prompter& prompter) : m_db(db), m_prompter(prompter) {}

    Outcome run(const Options& options);
    // The works whose totals are not correct, in title order.
    const QList<hrf2::CheckRow>& report() const { return m_report; }
    int worksChecked() const { return m_checked; }

private:
    Database& m_db;
    Prompter& m_prompter;
    QList<hrf2::CheckRow> m_report;
    int m_checked = 0;
};
