#include "statements/StatementFileNames.h"

#include "core/FileNameText.h"

#include <QDir>

using namespace Qt::StringLiterals;

QString StatementFileNames::base() const
{
    // The company's name goes through the same replacement: a company
    // named "Editions A/B" must not send the files into a folder "Editions A".
    const QString name = fileNameSafe(companyName) + u'_' + fileNameSafe(holderName) + u'_' + fileNameSafe(code) + u'_'
                         + QString::number(firstNumber) + u'_' + QString::number(lastNumber);
    return QDir(folder).filePath(name);
}

QString StatementFileNames::royalty() const
{
    return base() + u".txt"_s;
}

QString StatementFileNames::spreadsheet() const
{
    return base() + u"_xls.xlsx"_s;
}

QString StatementFileNames::text() const
{
    return base() + u"_csv.txt"_s;
}

QString StatementFileNames::pdf() const
{
    return base() + u".pdf"_s;
}
