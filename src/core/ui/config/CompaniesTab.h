#pragma once

#include "core/ui/config/SettingsGridTab.h"
#include "core/ui/config/SettingsDelegate.h"

class Database;
class Prompter;
class QLabel;

// The "Sociétés" tab: the companies, the two logos of the current one, and
// the import code given to a company.
class CompaniesTab : public SettingsGridTab {
    Q_OBJECT
public:
    CompaniesTab(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    void setLogoFileChooser(FileChooser chooser);
    // "Attribuer code d'import a cette société".
    void assignImportCode();

    QLabel* topLogo() const { return m_top; }
    QLabel* bottomLogo() const { return m_bottom; }

private:
    void showLogos();

    Database& m_db;
    Prompter& m_prompter;
    QLabel* m_top;
    QLabel* m_bottom;
};
