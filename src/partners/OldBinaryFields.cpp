#include "partners/OldBinaryFields.h"

#include "core/Cp1252.h"

#include <algorithm>
#include <cmath>

namespace oldfields {

namespace {

// The part of [offset, offset + size) that lies inside the record: a record
// cut short by the end of its file gives empty fields, not a crash.
QByteArrayView slice(QByteArrayView record, int offset, int size)
{
    if (offset < 0 || size <= 0 || offset >= record.size())
        return {};
    return record.sliced(offset, std::min<qsizetype>(size, record.size() - offset));
}

} // namespace

QDate epoch()
{
    return QDate(1600, 1, 1);
}

QString shortString(QByteArrayView record, int offset, int capacity)
{
    const QByteArrayView field = slice(record, offset, capacity + 1);
    if (field.isEmpty())
        return {};
    const int length = std::min<int>(quint8(field[0]), int(field.size()) - 1);
    return cp1252::decode(field.sliced(1, length));
}

QString textArray(QByteArrayView record, int offset, int size)
{
    QByteArrayView field = slice(record, offset, size);
    const qsizetype end = field.indexOf('\0');
    if (end >= 0)
        field = field.first(end);
    return cp1252::decode(field);
}

quint8 byteAt(QByteArrayView record, int offset)
{
    const QByteArrayView field = slice(record, offset, 1);
    return field.isEmpty() ? 0 : quint8(field[0]);
}

bool flag(QByteArrayView record, int offset)
{
    return byteAt(record, offset) != 0;
}

quint16 uint16At(QByteArrayView record, int offset)
{
    return quint16(byteAt(record, offset) | (byteAt(record, offset + 1) << 8));
}

qint32 int32At(QByteArrayView record, int offset)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | byteAt(record, offset + i);
    return qint32(value);
}

QDate date(QByteArrayView record, int offset)
{
    return epoch().addDays(int32At(record, offset));
}

double real6(QByteArrayView record, int offset)
{
    const int exponent = byteAt(record, offset);
    if (exponent == 0)
        return 0.0;
    quint64 fraction = 0;
    for (int i = 5; i >= 1; --i)
        fraction = (fraction << 8) | byteAt(record, offset + i);
    const bool negative = (fraction >> 39) & 1;
    fraction &= (quint64(1) << 39) - 1;
    const double magnitude = std::ldexp(1.0 + std::ldexp(double(fraction), -39), exponent - 129);
    return negative ? -magnitude : magnitude;
}

} // namespace oldfields
