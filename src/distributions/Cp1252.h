#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the single-byte character set of the files exchanged with
// SACEM. Qt only converts it through ICU, which not every Qt build has, so the
// program carries the table itself.
namespace cp1252 {

QString decode(QByteArrayView bytes);

// Characters that Windows-1252 cannot write become '?'.
QByteArray encode(QStringView text);

} // namespace cp1252
