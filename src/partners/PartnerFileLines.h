#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text of a file sent by a partner publisher. Their systems write
// Windows-1252 or UTF-8, sometimes behind a byte-order mark, which would
// otherwise shift every position of the first line by three characters.
namespace partnerfile {

// The lines of the file, whatever its line breaks (CR LF, LF or CR): UTF-8
// when the bytes are UTF-8, else Windows-1252.
QStringList lines(const QByteArray& bytes);

// The names of a names list ("CafeConcerto.txt"...), lower-cased, blank
// lines left out: an empty name would be contained in every party's name.
QStringList names(const QByteArray& bytes);

// The names list standing at that path, or none when there is no such file.
QStringList namesAt(const QString& path);

// True when the name, lower-cased, contains one of the listed names.
bool isListed(const QString& name, const QStringList& listedNames);

} // namespace partnerfile
