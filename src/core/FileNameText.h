#pragma once

#include <QString>

// A piece of text made safe for a file name (a company, a holder, a title):
// each of * / : ? \ " < > | and every control character becomes "_"; spaces
// and accented letters stay.
QString fileNameSafe(const QString& namePart);
