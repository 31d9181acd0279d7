#include "catalogue/ContractTemplate.h"

#include <QFile>
#include <QSaveFile>

namespace contracttemplate {

namespace {

QByteArray replaced(QByteArray line, const QList<Value>& values)
{
    for (const Value& value : values)
        if (line.contains(value.placeholder))
            line.replace(value.placeholder, value.text);
    return line;
}

} // namespace

QByteArray fill(const QByteArray& templateText, const QList<Value>& values,
                const std::optional<RepeatedLine>& repeated)
{
    QByteArray out;
    out.reserve(templateText.size() * 2);
    qsizetype start = 0;
    while (start < templateText.size()) {
        qsizetype end = templateText.indexOf('\n', start);
        end = end < 0 ? templateText.size() : end + 1;
        const QByteArray line = templateText.mid(start, end - start);
        start = end;
        if (repeated && line.contains(repeated->placeholder)) {
            for (const QByteArray& text : repeated->each) {
                QByteArray copy = line;
                copy.replace(repeated->placeholder, text);
                out += replaced(copy, values);
            }
            continue;
        }
        out += replaced(line, values);
    }
    return out;
}

std::optional<QByteArray> read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool write(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace contracttemplate
