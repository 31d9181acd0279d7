#pragma once

#include "core/report/Report.h"

#include <functional>

class Database;
class Prompter;
class QWidget;

// "Liste des répartitions importées": counts the lines of every imported
// file per distribution and shows the list as a report; there is no window
// to keep once the report is shown.
class TFListeRepartImport {
public:
    using Viewer = std::function<void(const Report&)>;

    // viewer shows the report (the print preview when empty).
    TFListeRepartImport(Database& db, Prompter& prompter, QWidget* parent = nullptr, Viewer viewer = {});

    // False when the lines could not be counted (the error was shown).
    bool exec();

private:
    Database& m_db;
    Prompter& m_prompter;
    QWidget* m_parent;
    Viewer m_viewer;
};
