#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

// The field encodings of the previous major version's data files: short
// strings with a length byte, byte flags, day counts from 1 January 1600 and
// 6-byte reals, all little-endian. Every reader stays inside its field: a
// damaged length byte never makes it read the next field.
namespace oldfields {

// The day a stored count of 0 stands for.
QDate epoch();

// A string of at most `capacity` characters stored in capacity + 1 bytes.
QString shortString(QByteArrayView record, int offset, int capacity);
// Characters up to the first NUL byte or the end of the array.
QString textArray(QByteArrayView record, int offset, int size);
bool flag(QByteArrayView record, int offset);
quint8 byteAt(QByteArrayView record, int offset);
quint16 uint16At(QByteArrayView record, int offset);
qint32 int32At(QByteArrayView record, int offset);
QDate date(QByteArrayView record, int offset);
// 6-byte real: exponent byte (bias 129, 0 means 0), then a 39-bit fraction
// with the sign in the top bit of the last byte.
double real6(QByteArrayView record, int offset);

} // namespace oldfields
