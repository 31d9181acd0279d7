#include "reports/SpreadsheetReport.h"

#include "core/Prompter.h"
#include "core/report/TableExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace spreadsheetreport {

namespace {

QString cannotWrite(const QString& path)
{
    return u"Impossible d'écrire le fichier "_s + QDir::toNativeSeparators(path) + u'.';
}

} // namespace

Outcome write(const TableReport& table, const QString& path, Prompter& prompter)
{
    const QFileInfo target(path);
    if (target.exists()
        && prompter.ask(u"Remplacer le fichier existant ?"_s, Choices::YesNo, Answer::No) != Answer::Yes)
        return Outcome::Declined;

    // A name of our own in the target's folder, so that the rename stays on
    // one file system and replaces the former file in one step.
    QTemporaryFile temporary(target.absoluteDir().filePath(u"."_s + target.fileName() + u".XXXXXX"_s));
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        prompter.error(cannotWrite(path));
        return Outcome::Failed;
    }
    // A temporary file is private to its owner; the workbook is not.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                             | QFileDevice::ReadOther);
    const QString temporaryPath = temporary.fileName();
    temporary.close();

    QString error;
    if (!tableexport::writeXlsx(table, temporaryPath, &error)) {
        QFile::remove(temporaryPath);
        prompter.error(error.isEmpty() ? cannotWrite(path) : error);
        return Outcome::Failed;
    }
    std::error_code failure;
    std::filesystem::rename(QFile::encodeName(temporaryPath).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), failure);
    if (failure) {
        QFile::remove(temporaryPath);
        prompter.error(cannotWrite(path));
        return Outcome::Failed;
    }
    prompter.inform(u"Fichier "_s + QDir::toNativeSeparators(path) + u" créé"_s);
    return Outcome::Written;
}

} // namespace spreadsheetreport
