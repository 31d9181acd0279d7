#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A contract template: an RTF file whose placeholders ("___OEU___") each stand
// on one line. Filling works on the bytes line by line, values being RTF
// already escaped to ASCII, so the template's own bytes come out unchanged.
namespace contracttemplate {

struct Value {
    QByteArray placeholder;
    QByteArray text;
};

// A line holding this placeholder is written once per entry of `each`, with
// the placeholder replaced by that entry (and the other placeholders as
// usual); with no entry the line is left out.
struct RepeatedLine {
    QByteArray placeholder;
    QList<QByteArray> each;
};

// Every line with each placeholder of `values` replaced, in the order given.
QByteArray fill(const QByteArray& templateText, const QList<Value>& values,
                const std::optional<RepeatedLine>& repeated = std::nullopt);

// The whole file; none when it cannot be read.
std::optional<QByteArray> read(const QString& path);

// Writes through a temporary file renamed over `path` at the end, so that a
// failure never leaves a half-written document. False on failure, with the
// reason in `error`.
bool write(const QString& path, const QByteArray& content, QString* error);

} // namespace contracttemplate
