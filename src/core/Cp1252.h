#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the single-byte character set of the files exchanged with
// SACEM and with partner publishers. Qt only converts it through ICU, which
// not every Qt build has, so the program carries the table itself.
namespace cp1252 {

QString decode(QByteArrayView bytes);

// What is written for a character that Windows-1252 cannot write. Whatever
// the choice, one character (a pair of surrogates included) is one byte, so
// that fixed-width records keep their positions.
enum class Unencodable {
    QuestionMark,      // '?'
    BaseLetterOrSpace, // "ő" → 'o' (first character of its decomposition, when that one
                       // can be written), else ' ': for layouts that forbid '?'
};

QByteArray encode(QStringView text, Unencodable fallback = Unencodable::QuestionMark);
// The same bytes appended to `out`: a file built record by record in one
// buffer makes no array per record.
void encodeAppend(QByteArray& out, QStringView text, Unencodable fallback = Unencodable::QuestionMark);

} // namespace cp1252
