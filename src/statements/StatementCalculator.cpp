/*
 * Runs the royalty statement computation on the shared work tables and shows every failure through
 * the prompter instead of giving it to the caller. calculate first checks the size of Rubriques.
 * It then waits for its turn on the work tables and fills them in eleven progress steps inside one
 * transaction, and finally reads the estimate from what they hold. The author names are read in
 * the last step and kept in m_authors; a declined or failed run resets them, so authorNames reads
 * them again on next use. statement reads one holder's inputs and computes the totals from its
 * lines, account, credits and rates.
 */
#include "statements/StatementCalculator.h"

#include "core/Database.h"
#include "core/OperationLock.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "statements/CollectionLines.h"
#include "statements/PhotocopyShare.h"
#include "statements/RightsTypes.h"
#include "statements/WorkTables.h"

#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace {

// The count of steps fillWorkTables reports; step n sets the progress to n - 1 of kSteps, so step
// 1 shows 0 of 11 and a finished run shows 11 of 11.
constexpr int kSteps = 11;
// Each amount is joined with its heading: more headings than this suggests
// codes standing twice, which would double the amounts.
constexpr qint64 kMostHeadings = 1000;

} // namespace

StatementCalculator::StatementCalculator(Database& db, Prompter& prompter, Progress& progress)
    : m_db(db), m_prompter(prompter), m_progress(progress)
{
}

QString StatementCalculator::headingsQuestion()
{
    // Asked with No as the default answer; only a Yes lets the calculation go on.
    return u"Votre fichier de rubriques semble endommagé.\r\nCalculer quand même (vous risquez de voir apparaître "
           "les droits \r\nen plusieurs exemplaires) ?"_s;
}

QString StatementCalculator::elapsedText(double seconds)
{
    // Eight characters wide with three decimals: 1.5 seconds gives "   1.500s".
    return QString::asprintf("%8.3fs", seconds);
}

std::optional<StatementCalculator::Calculation> StatementCalculator::calculate(const CalculationRange& range)
{
    QElapsedTimer timer;
    timer.start();
    // The tables are emptied under the same turn, transaction and lock as a full calculation; a
    // database error there is shown, and the result is still nothing.
    if (!headingsAccepted()) {
        // Declining leaves the tables empty, as after any calculation stopped
        // at this question.
        try {
            // waitForTurn calls back waitForOtherCalculation while another workstation holds the
            // tables; the returned object lives until the end of this block, after the commit.
            const std::unique_ptr<OperationLock> turn =
                WorkTables::waitForTurn(m_db, [this] { waitForOtherCalculation(); });
            Transaction transaction(m_db);
            WorkTables tables(m_db, range);
            tables.lock();
            tables.empty();
            transaction.commit();
        } catch (const DatabaseError& e) {
            m_prompter.error(e.message());
        }
        // Dropped so that authorNames reads the names again instead of giving those of an earlier
        // calculation.
        m_authors.reset();
        return std::nullopt;
    }
    // fillWorkTables has already shown its problem, so nothing more is said here.
    if (!fillWorkTables(range))
        return std::nullopt;
    // The time covers the headings question, including any wait for the user's answer, and the
    // filling of the tables, but not the reading of the estimate.
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    // If the estimate can't be read, the filled tables stay committed but the result is still
    // nothing.
    std::optional<QList<EstimateRow>> rows = estimate();
    if (!rows)
        return std::nullopt;
    return Calculation{*rows, elapsed};
}

bool StatementCalculator::headingsAccepted()
{
    std::optional<qint64> count;
    try {
        // An invalid value leaves count empty, which asks the question like an unreadable count.
        const QVariant value = m_db.scalar(u"SELECT COUNT(*) FROM Rubriques"_s);
        if (value.isValid())
            count = value.toLongLong();
    } catch (const DatabaseError&) {
        // A count that can't be read gets the same question as a suspicious one.
    }
    // Up to 1000 headings passes without a question; 1001 headings, an unreadable count or an
    // invalid value all ask the user.
    if (count && *count <= kMostHeadings)
        return true;
    return m_prompter.ask(headingsQuestion(), Choices::YesNo, Answer::No) == Answer::Yes;
}

void StatementCalculator::waitForOtherCalculation()
{
    m_progress.setStep(u"Calcul en cours sur un autre poste : attente de sa fin"_s);
    m_progress.keepAlive();
}

void StatementCalculator::step(int number, const QString& name)
{
    m_progress.setStep(name);
    m_progress.setProgress(number - 1, kSteps);
    m_progress.keepAlive();
}

bool StatementCalculator::fillWorkTables(const CalculationRange& range)
{
    // The problem is shown once the transaction is rolled back: a message box
    // must not hold the shared tables locked.
    std::optional<QString> problem;
    try {
        step(1, u"Vidage des tables de travail"_s);
        const std::unique_ptr<OperationLock> turn =
            WorkTables::waitForTurn(m_db, [this] { waitForOtherCalculation(); });
        Transaction transaction(m_db);
        WorkTables tables(m_db, range);
        tables.lock();
        tables.empty();
        step(2, u"DEP"_s);
        tables.addGeneralRights(rightstypes::kDep);
        step(3, u"DRM"_s);
        tables.addGeneralRights(rightstypes::kDrm);
        step(4, u"Droits phono"_s);
        tables.addPhono();
        step(5, u"Droits directs (sauf recueils)"_s);
        tables.addDirectRights();
        step(6, u"Droits directs (recueils)"_s);
        problem = collectionlines::add(m_db, range);
        // When the collection lines report a problem, steps 7 to 11 are skipped and the
        // transaction goes out of scope without a commit.
        if (!problem) {
            step(7, u"Gestion commerciale"_s);
            tables.addSales();
            step(8, u"Oeuvres actives"_s);
            tables.addWorks();
            step(9, u"Quote parts"_s);
            tables.addShares();
            step(10, u"Précomptes"_s);
            tables.addPrecomptes();
            step(11, u"Noms des ayants droit"_s);
            // Read inside the same transaction, so the names match the works just written to the
            // tables.
            m_authors = AuthorNames::load(m_db);
            transaction.commit();
            m_progress.setProgress(kSteps, kSteps);
        }
    } catch (const DatabaseError& e) {
        problem = e.message();
    }
    // A collection-line problem and a database error both end here; the author names are dropped
    // so that none from a failed run is used.
    if (problem) {
        m_authors.reset();
        m_prompter.error(*problem);
        return false;
    }
    return true;
}

std::optional<QList<EstimateRow>> StatementCalculator::estimate()
{
    try {
        return statementestimate::read(m_db);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return std::nullopt;
    }
}

const AuthorNames& StatementCalculator::authorNames()
{
    // Read only once per calculation. On failure an empty AuthorNames is kept, so there is no new
    // attempt until a calculation resets m_authors.
    if (!m_authors) {
        try {
            m_authors = AuthorNames::load(m_db);
        } catch (const DatabaseError& e) {
            m_prompter.error(e.message());
            m_authors = AuthorNames();
        }
    }
    return *m_authors;
}

std::optional<HolderStatement> StatementCalculator::statement(const StatementRequest& request)
{
    const QString& code = request.holder.code;
    try {
        const std::optional<HolderRecord> holder = statementinputs::holder(m_db, code);
        // An unknown holder code gives nothing, with a message naming the code.
        if (!holder) {
            m_prompter.error(u"L'ayant droit "_s + code + u" n'existe pas."_s);
            return std::nullopt;
        }
        // A request for a group only passes when the holder record is marked as a group.
        if (request.holder.group && !holder->group) {
            m_prompter.error(u"L'ayant droit "_s + code + u" n'est pas un groupe d'ayants droit."_s);
            return std::nullopt;
        }
        HolderStatement s;
        s.holder = *holder;
        // A missing company only warns; the statement goes on with just its Id filled in.
        if (const std::optional<CompanyRecord> company = statementinputs::company(m_db, request.company)) {
            s.company = *company;
        } else {
            m_prompter.warn(u"soc not found"_s);
            s.company.id = request.company;
        }
        // A group's account, credits and photocopy amount are those of its own code.
        s.lines = statementlines::select(m_db, request.company, request.holder, request.options);
        s.account = statementinputs::account(m_db, code, request.company);
        s.credits = statementinputs::periodCredits(m_db, code, request.company, request.range);
        // Without commercial movements or without a photocopy share, photocopyAmount stays 0.
        if (request.options.commercialMovements && request.photocopy)
            s.photocopyAmount = request.photocopy->amountOf(code);

        StatementTotalsInput input;
        input.grossTotal = statementlines::grossTotal(s.lines);
        input.credit = s.account.credit;
        input.acompte = s.account.acompte;
        input.frais = s.account.frais;
        input.periodCredits = statementinputs::sum(s.credits);
        input.photocopyAmount = s.photocopyAmount;
        input.commercialMovements = request.options.commercialMovements;
        input.deceased = holder->deceased;
        input.foreign = holder->foreign;
        input.company = holder->company;
        input.rates = statementinputs::rates(m_db);
        // The totals are computed from the lines already selected, so they always match the lines
        // the statement prints.
        s.totals = StatementTotals::compute(input);
        return s;
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return std::nullopt;
    }
}
