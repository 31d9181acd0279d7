#pragma once

#include "sacem/cwr/CwrLayout.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Database;
class Progress;
class Prompter;

// "Export CWR": registers a company's works with a society in a CWR file.
// Works that cannot be registered are held back with their reason; the others
// are written. All or nothing: the file is written beside its place and moved
// there only with the CwrExports and CwrOeuvres rows, which one transaction
// commits; an interruption or a failure leaves no file and no row.
class CwrExport {
public:
    struct Options {
        int companyId = 0;
        cwr::Version version = cwr::Version::V21;
        QString recipient;           // code of CwrSocietes
        std::optional<int> groupId;  // the works of this group only
        bool all = false;            // also the works already sent to the recipient
        QString target;              // a folder (the file takes its standard name there) or the file itself
        QDateTime created;           // the header's date and time; invalid: now
    };
    struct HeldBack {
        QString cocv;
        QString titre;
        QString motif;
    };
    enum class Outcome { Exported, Refused, Cancelled, Interrupted, Failed };

    CwrExport(Database& db, Prompter& prompter, Progress& progress)
        : m_db(db), m_prompter(prompter), m_progress(progress)
    {
    }

    Outcome run(const Options& options);

    // The name the next file of the company to that recipient takes on that
    // day; empty while the company has no submitter code.
    static QString nextFileName(Database& db, int companyId, const QString& recipient, cwr::Version version,
                                const QDate& day);

    // The lock an export holds while it numbers and writes its file.
    static QString lockName() { return QStringLiteral("cwr-export"); }

    // The file written, once exported.
    const QString& filePath() const { return m_filePath; }
    int exportNumber() const { return m_exportNumber; }
    int worksSent() const { return m_worksSent; }
    // The works held back, in code order; filled even when nothing is written.
    const QList<HeldBack>& heldBack() const { return m_heldBack; }
    // "Export CWR N°… : fichier …, n oeuvre(s) envoyée(s), m retenue(s)".
    QString finalMessage() const;

private:
    struct Company;
    static int nextSequence(Database& db, int companyId, int year);
    std::optional<Company> company(int companyId);
    bool recipientKnown(const QString& code);
    Outcome write(const Options& options, const Company& company);

    Database& m_db;
    Prompter& m_prompter;
    Progress& m_progress;
    QString m_filePath;
    int m_exportNumber = 0;
    int m_worksSent = 0;
    QList<HeldBack> m_heldBack;
};
