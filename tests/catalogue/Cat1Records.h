#pragma once

#include "core/Cp1252.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstring>

// Records of a SACEM catalogue file (CAT1) for the tests, laid out at the
// positions the society uses.
namespace cat1test {

inline QByteArray blank()
{
    return QByteArray(120, ' ');
}

inline void put(QByteArray& record, int position, const QString& text)
{
    const QByteArray bytes = cp1252::encode(text);
    std::memcpy(record.data() + position - 1, bytes.constData(), static_cast<size_t>(bytes.size()));
}

inline QByteArray typed(const char* type)
{
    QByteArray r = blank();
    put(r, 13, QString::fromLatin1(type));
    return r;
}

inline QByteArray work(const QString& cocv, const QString& title, const QString& nationality = QStringLiteral("FR"))
{
    QByteArray r = typed("10");
    put(r, 1, cocv);
    put(r, 18, title);
    put(r, 72, nationality);
    return r;
}

// Fractions as nine characters: four of numerator, five of denominator.
inline QByteArray share(const QString& category, const QString& name, const QString& holderNumber,
                        const QString& dep = QStringLiteral("000100002"), const QString& drm = QStringLiteral("000100004"),
                        const QString& phono = QStringLiteral("000100005"), const QString& cae = QStringLiteral("123456789"))
{
    QByteArray r = typed("20");
    put(r, 15, category);
    put(r, 18, name);
    put(r, 58, cae);
    put(r, 67, dep);
    put(r, 76, drm);
    put(r, 85, phono);
    put(r, 94, holderNumber);
    return r;
}

inline QByteArray joined(const QList<QByteArray>& records, const QByteArray& lineBreak = "\r\n",
                         bool finalBreak = true)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < records.size(); ++i) {
        bytes += records.at(i);
        if (finalBreak || i + 1 < records.size())
            bytes += lineBreak;
    }
    return bytes;
}

} // namespace cat1test
