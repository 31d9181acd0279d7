#pragma once

#include <QByteArray>
#include <QString>

#include "core/Cp1252.h"

// CGP1 lines built from their fields at the positions SACEM writes them.
namespace cgp1test {

inline QByteArray padded(const QString& text, int width, char fill = ' ')
{
    QByteArray bytes = cp1252::encode(text).left(width);
    return bytes + QByteArray(width - bytes.size(), fill);
}

inline QByteArray header()
{
    return "0000000000000000    CGP1 SACEM CONTRATS GENERAUX";
}

struct ContractLine {
    QString code = QStringLiteral("000001234");
    QString assignorCae = QStringLiteral("000111111");
    QString assigneeCae = QStringLiteral("000222222");
    QString start = QStringLiteral("20200101");
    QString end = QStringLiteral("00000000");
    QString assignorName = QStringLiteral("EDITIONS ORIGINE");
    QString assigneeName = QStringLiteral("EDITIONS DU LIRADO");
    int lineNumber = 2;
    QByteArray tail = "X"; // characters 145 and after

    // The line without its line break.
    QByteArray bytes() const
    {
        QByteArray line = QByteArray::number(lineNumber).rightJustified(8, '0') + "30" + QByteArray(10, '9')
            + padded(code, 9) + QByteArray(6, '0') + padded(assignorCae, 9) + QByteArray(6, '0')
            + padded(assigneeCae, 9) + padded(start, 8) + padded(end, 8) + padded(assignorName, 30)
            + QByteArray(9, '0') + padded(assigneeName, 30);
        return line + tail;
    }
};

} // namespace cgp1test
