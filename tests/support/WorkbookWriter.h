#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Writes the rows of a small .xlsx workbook for the tests: a double or an int
// becomes a number, a QString text, a QDate a date cell (shown jj/mm/aaaa),
// a null QVariant no cell at all. The first row lands at (firstRow,
// firstColumn), 0-based. Returns false when the file cannot be written.
bool writeXlsx(const QString& path, const QList<QVariantList>& rows, int firstRow = 0, int firstColumn = 0);
