/*
 * Writes the statement of each holder of the last estimate, for one company or for all, as a PDF
 * and as the chosen exports. run checks the PDF renderer, computes the estimate, then reads the
 * layout settings and, for commercial movements, the photocopy share once. It then loops over the
 * holders, computing, writing and dropping one statement at a time. Cancellation is checked before
 * each holder. The estimate is taken before any statement, and the author names the calculator
 * gives are used by every PDF and export.
 */
#include "statements/AllStatementsExport.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/report/ReportRenderer.h"
#include "statements/PhotocopyShare.h"
#include "statements/StatementPrinting.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The holders of the estimate for the company, each once: a code standing on
// several rows of AD appears once per row there.
QList<EstimateRow> holdersOf(const QList<EstimateRow>& estimate, std::optional<int> company)
{
    QList<EstimateRow> holders;
    QSet<QString> seen;
    for (const EstimateRow& row : estimate) {
        if (company && row.company != *company)
            continue;
        // Company and code are joined with a unit separator so that pairs cannot merge: company 1
        // with code "2X" and company 12 with code "X" would both give "12X" without it. The first
        // row of each pair is kept.
        const QString key = QString::number(row.company) + u'\x1f' + row.codecle;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        holders.append(row);
    }
    return holders;
}

} // namespace

AllStatementsExport::AllStatementsExport(Database& db, Prompter& prompter, Progress& progress)
    : m_db(db), m_prompter(prompter), m_progress(progress)
{
}

std::optional<AllStatementsOutcome> AllStatementsExport::run(const AllStatementsRequest& request)
{
    QString error;
    // Checked before the estimate so that a missing renderer fails at once, without running the
    // calculation first. It is not checked when only exports are wanted.
    if (request.pdf && !ReportRenderer::canRender(&error)) {
        m_prompter.error(error);
        return std::nullopt;
    }
    StatementCalculator calculator(m_db, m_prompter, m_progress);
    const std::optional<QList<EstimateRow>> estimate = calculator.estimate();
    if (!estimate)
        return std::nullopt;
    const QList<EstimateRow> holders = holdersOf(*estimate, request.company);

    StatementLayoutSettings settings;
    std::optional<PhotocopyShare> photocopy;
    try {
        settings = statementprinting::layoutSettings(m_db, request.page);
        // Shared out once for the whole run, as the window does for a preview.
        if (request.options.commercialMovements) {
            // When the range matches no period there is no photocopy share, and every statement is
            // requested without one.
            if (const auto period = statementinputs::periodOfRange(m_db, request.range.firstNumber,
                                                                   request.range.lastNumber))
                photocopy = PhotocopyShare::compute(m_db, *period);
        }
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return std::nullopt;
    }
    const AuthorNames& authors = calculator.authorNames();
    StatementExports exports(m_db, m_prompter);

    AllStatementsOutcome outcome;
    const qsizetype count = holders.size();
    for (qsizetype i = 0; i < count; ++i) {
        const EstimateRow& holder = holders.at(i);
        m_progress.setStep(u"Décompte de "_s + holder.nom);
        // The count is of holders already done, so the bar reaches its end only after the loop.
        m_progress.setProgress(i, count);
        m_progress.keepAlive();
        // Tested before the holder is started, so every file written stays whole; the outcome so
        // far is returned, marked interrupted.
        if (m_progress.cancelRequested()) {
            outcome.interrupted = true;
            return outcome;
        }
        StatementRequest statementRequest;
        statementRequest.company = holder.company;
        statementRequest.holder = {holder.codecle, false};
        statementRequest.options = request.options;
        statementRequest.range = request.range;
        // Points into the local optional, which lives until the loop ends.
        statementRequest.photocopy = photocopy ? &*photocopy : nullptr;
        const std::optional<HolderStatement> statement = calculator.statement(statementRequest);
        // A failed statement, PDF or export ends the whole run with nothing, though the files
        // already written stay on disk.
        if (!statement)
            return std::nullopt;
        if (request.pdf) {
            const QString path = StatementExports::fileNames(*statement, request.exports.folder, request.range).pdf();
            if (!statementprinting::writePdf(statementdocument::single(*statement, authors, settings), path, &error)) {
                m_prompter.error(error);
                return std::nullopt;
            }
            outcome.files << path;
        }
        const std::optional<QStringList> written = exports.write(*statement, authors, request.range, request.exports);
        if (!written)
            return std::nullopt;
        outcome.files << *written;
        ++outcome.statements;
    }
    m_progress.setProgress(count, count);
    return outcome;
}
