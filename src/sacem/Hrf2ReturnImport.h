#pragma once

#include "sacem/Hrf2HolderDirectory.h"
#include "sacem/Hrf2ReturnReader.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class Database;
namespace hrf2 {
class ReturnUnit;
}
class Progress;
class Prompter;

// Brings SACEM's return of a declaration into the catalogue: the waiting
// work gets its SACEM code, the catalogue work is added or completed, the
// parties are found or added as rights holders and the work's SACEM shares
// become the returned ones. Every work of the file goes into a new group.
//
// The whole file is one transaction: a failure leaves the database as it
// was. Reading it again changes nothing and reports no share change. The
// works are integrated by runs, whose reads and new rows go together.
class Hrf2ReturnImport {
public:
    struct Options {
        QString filePath;
        QDateTime now = QDateTime::currentDateTime();
        // The works integrated together (see hrf2::ReturnUnit).
        int worksPerRun = 500;
    };

    enum class Outcome {
        NotStarted, // a check failed; nothing written (the message went through the prompter)
        Finished,
        Failed,     // a database or reading error; everything rolled back
    };

    // A row of the report of the run.
    struct ReportRow {
        int numligne = 0;
        QString msg;
        QString titre;
        QString cocv;
    };

    Hrf2ReturnImport(Database& db, Prompter& prompter, Progress& progress);
    ~Hrf2ReturnImport();

    Outcome run(const Options& options);

    const QList<ReportRow>& report() const { return report_; }
    int worksIntegrated() const { return worksIntegrated_; }
    const QString& groupName() const { return groupName_; }

    // "ImportHRF2-" + the date and time of the import.
    static QString groupNameFor(const QDateTime& now);
    // The information shown at the end: the count + " oeuvres intégrées ".
    static QString countMessage(int works);

private:
    void readAll(hrf2::ReturnReader& reader, qint64 fileSize);
    void integrate(const hrf2::ReturnedWork& work);
    void matchWaitingWork(const hrf2::ReturnedWork& work, std::optional<int>& companyId);
    void addCorrespondence(const QString& cocv, const QString& cotage, const QVariant& numImport);
    void storeWork(const hrf2::ReturnedWork& work, const std::optional<int>& companyId, const QDate& returnDate);
    void writeShares(const hrf2::ReturnedWork& work);
    void addReport(const QString& msg, const hrf2::ReturnedWork& work);

    Database& db_;
    Prompter& prompter_;
    Progress& progress_;
    QDateTime now_;
    QList<ReportRow> report_;
    int worksIntegrated_ = 0;
    QString groupName_;
    int groupId_ = 0;
    bool groupExisted_ = false;
    QSet<QString> grouped_;
    std::unique_ptr<hrf2::HolderDirectory> holders_;
    std::unique_ptr<hrf2::ReturnUnit> unit_;
    int worksPerRun_ = 500;
    // ExtImports.idexpediteur by import number, looked up once per import.
    QHash<int, std::optional<int>> senders_;
    // The numbers each partner already has in CorOe.
    QHash<int, QSet<QString>> correspondences_;
};
