#pragma once

#include <QStringList>
#include <QTextStream>
#include <QVariant>

// Comma-separated output: fields holding a comma, a quote or a line break are
// quoted, quotes doubled; null is an empty field.
void writeCsvRow(QTextStream& out, const QVariantList& values);
void writeCsvRow(QTextStream& out, const QStringList& values);
