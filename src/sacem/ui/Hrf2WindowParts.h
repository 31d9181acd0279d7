#pragma once

#include <QString>

#include <optional>

class Database;
class Prompter;
class QComboBox;
class QProgressBar;
class QWidget;

// What the export and simulation windows share: the drop-down of import
// numbers that also takes typing, and the reading of what was typed.
namespace hrf2window {

// The numbers of ExtImports, latest first, with an empty line for "every
// import"; typing is kept to digits.
QComboBox* importNumberField(Database& db, Prompter& prompter, QWidget* parent);

// The import number typed: none when empty; false (after a French message)
// when it is not a whole number.
bool readImportNumber(const QComboBox* field, Prompter& prompter, std::optional<int>& number);

} // namespace hrf2window
