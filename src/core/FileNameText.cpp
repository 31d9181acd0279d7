#include "core/FileNameText.h"

using namespace Qt::StringLiterals;

QString fileNameSafe(const QString& namePart)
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
