#include "statements/StatementFileNames.h"

#include <QDir>

using namespace Qt::StringLiterals;

QString StatementFileNames::safe(const QString& namePart)
{
    // The characters no file name may hold on the publishers' Windows
    // workstations, and "/" which would open a folder here.
    static const QString forbidden = u"*/:?\\\"<>|"_s;
    QString result = namePart;
    for (QChar& c : result)
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            c = u'_';
    return result;
}

QString StatementFileNames::base() const
{
    // The company's name goes through the same replacement: a company
    // named "Editions A/B" must not send the files into a folder "Editions A".
    const QString name = safe(companyName) + u'_' + safe(holderName) + u'_' + safe(code) + u'_'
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
