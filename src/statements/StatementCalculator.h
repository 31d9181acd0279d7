#pragma once

#include "statements/AuthorNames.h"
#include "statements/StatementEstimate.h"
#include "statements/StatementInputs.h"
#include "statements/StatementLines.h"
#include "statements/StatementOptions.h"
#include "statements/StatementTotals.h"

#include <QList>
#include <optional>

class Database;
class Progress;
class Prompter;
struct PhotocopyShare;

// Everything one royalty statement shows: the holder, the company, the lines
// and the amounts of the footer.
struct HolderStatement {
    HolderRecord holder;
    CompanyRecord company; // only the Id when the company is missing from Societes
    QList<StatementLine> lines;
    AccountRow account;
    QList<PeriodCredit> credits;
    double photocopyAmount = 0;
    StatementTotals totals;
};

// Whose statement, for which company, with which options. The range gives the
// sales dates that bound the credits of the period; the photocopy share, when
// commercial movements are counted, is computed once for the whole run.
struct StatementRequest {
    int company = 0;
    HolderChoice holder;
    StatementOptions options;
    CalculationRange range;
    const PhotocopyShare* photocopy = nullptr;
};

// The royalty statement computation of the window "Impression des
// décomptes": stage 1 ("Calculer !") fills the shared work tables and gives
// the estimate; stages 2 and 3 give the lines and totals of one statement
// from those tables as they stand.
//
// Failures are shown through the prompter; the methods then give nothing.
class StatementCalculator {
public:
    struct Calculation {
        QList<EstimateRow> estimate;
        double elapsedSeconds = 0;
    };

    StatementCalculator(Database& db, Prompter& prompter, Progress& progress);

    // Stage 1. Nothing when the user declined the headings question or a step
    // failed; the tables then hold the previous calculation (emptied when
    // declined).
    std::optional<Calculation> calculate(const CalculationRange& range);
    // The estimate of what the work tables hold.
    std::optional<QList<EstimateRow>> estimate();
    // Stages 2 and 3.
    std::optional<HolderStatement> statement(const StatementRequest& request);

    // The author names of the works of the last calculation (read by stage 1,
    // or on first use).
    const AuthorNames& authorNames();

    // "   1.234s", as the window shows the time of the calculation.
    static QString elapsedText(double seconds);
    static QString headingsQuestion();

private:
    bool headingsAccepted();
    bool fillWorkTables(const CalculationRange& range);
    void step(int number, const QString& name);
    // Shown while the work tables are held by another workstation's calculation.
    void waitForOtherCalculation();

    Database& m_db;
    Prompter& m_prompter;
    Progress& m_progress;
    std::optional<AuthorNames> m_authors;
};
