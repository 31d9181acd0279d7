#pragma once

#include "sacem/Hrf2CheckReport.h"
#include "sacem/Hrf2WaitingWorks.h"
#include "sacem/Hrf2Writer.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;
class Progress;
class Prompter;

// "Exporter": writes the HRF2 declaration file of a company's waiting works
// and marks them sent. All or nothing: the HrfExports row, the works' export
// number and the validity are committed together, right after the file is
// moved into place from a temporary file beside it; any failure leaves the
// database and an existing file as they were.
class Hrf2Export {
public:
    struct Options {
        QString filePath;
        int companyId = 0;
        QDate declarationDate;
        int maxWorks = 450;
        std::optional<int> importNumber;
    };
    enum class Outcome { Exported, Cancelled, Refused, Interrupted, Failed };

    Hrf2Export(Database& db, Prompter& prompter, Progress& progress)
        : m_db(db), m_prompter(prompter), m_progress(progress)
    {
    }

    // "Hrf2Sacem_" + the day as dd-MM-yyyy + ".txt".
    static QString defaultFileName(const QDate& today);

    Outcome run(const Options& options);

    int exportNumber() const { return m_exportNumber; }
    int worksSent() const { return m_worksSent; }
    // Works sent with invalid totals and works that could not be written.
    const QList<hrf2::CheckRow>& report() const { return m_report; }
    // "Export N°… terminé et validé le …, n oeuvre(s)", once exported.
    QString finalMessage() const;

private:
    // The company's external holder, or an empty sender once the user
    // agreed to a header without name and CAE; nothing to stop.
    std::optional<hrf2::Sender> confirmedSender(int companyId);
    Outcome write(const Options& options, const hrf2::Sender& sender, const QList<hrf2::WaitingWork>& works);

    Database& m_db;
    Prompter& m_prompter;
    Progress& m_progress;
    QList<hrf2::CheckRow> m_report;
    QDate m_date;
    int m_exportNumber = 0;
    int m_worksSent = 0;
};
