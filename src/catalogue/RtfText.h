#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Pieces of RTF that the contract generator writes into its templates. Every
// text taken from the database goes through escape(): a name holding "{" or
// "\" would otherwise end a group or start a control word and break the
// document.
namespace rtf {

// `\`, `{`, `}` escaped; characters outside ASCII as \'hh (Windows-1252) or,
// when Windows-1252 has none, as \uN? (N the signed 16-bit code unit). Line
// breaks become \line. The result is plain ASCII.
QByteArray escape(const QString& text);
// A note typed on several lines: each line break becomes " \par ".
QByteArray paragraphs(const QString& text);

// One two-cell table row: bold `left`, then `right`.
QByteArray twoCellRow(const QString& left, const QString& right);
// A French paragraph.
QByteArray paragraph(const QByteArray& body);
// The bold name.
QByteArray bold(const QString& text);
// The signature table: one row, the left names in the left cell, the right
// names in the right cell, each followed by a line break.
QByteArray signatureRow(const QStringList& left, const QStringList& right);

} // namespace rtf
