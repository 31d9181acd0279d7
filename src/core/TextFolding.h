#pragma once

#include <QString>

// Lower case without accents ("Éléonore" -> "eleonore", "Œuvre" -> "oeuvre"):
// how searches compare names on both engines.
QString foldForSearch(const QString& text);

// The accented letters folded by foldForSearch, with their plain form, for the
// engines that fold in SQL (same number of characters on both sides).
const QString& foldableAccentedLetters();
const QString& foldedPlainLetters();
