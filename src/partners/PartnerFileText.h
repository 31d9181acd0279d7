#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text of the files partners send: their own systems write either UTF-8
// (sometimes behind a byte-order mark) or Windows-1252.
namespace partnertext {

// The lines of the file, without their line breaks; the mark of a UTF-8
// file is dropped so that the first field reads like the others.
QStringList lines(const QByteArray& content);

// The names list the publisher keeps next to the program ("IRIS.txt"...):
// the parties whose shares the sub-publisher collects, lower-cased. Blank
// lines are left out: an empty name would be found in every party's name.
QStringList namesList(const QByteArray& content);

// Whether the party's name contains one of the listed names, in any case.
bool isListed(const QString& partyName, const QStringList& lowerCasedNames);

} // namespace partnertext
