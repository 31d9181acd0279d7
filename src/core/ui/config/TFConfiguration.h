#pragma once

#include "core/ui/config/SettingsDelegate.h"

#include <QDialog>
#include <memory>

class CompaniesTab;
class ConfigSession;
class Database;
class Prompter;
class QPushButton;
class QTabWidget;
class SettingsGridTab;
class SettingsTableModel;

// The settings of the database ("Configuration"): the Config row and the
// tables Societes, Parites, Rubriques, Tiers and periodes, in seven tabs.
// "Ok" saves the rows still being edited, "Annuler" (and Escape, and closing
// the window) drops them; rows already saved while the window was open (by
// leaving them in a grid or by a deletion) stay saved either way.
class TFConfiguration : public QDialog {
    Q_OBJECT
public:
    TFConfiguration(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    ~TFConfiguration() override;

    // "Ok": stays open when the database refuses a row (the message is shown).
    void accept() override;
    // "Annuler".
    void reject() override;

    QTabWidget* tabs() const { return m_tabs; }
    CompaniesTab* companiesTab() const { return m_companies; }
    SettingsGridTab* ratesTab() const { return m_rates; }
    SettingsGridTab* headingsTab() const { return m_headings; }
    SettingsGridTab* partnersTab() const { return m_partners; }
    SettingsGridTab* periodsTab() const { return m_periods; }

    // The file dialog of the logo columns (tests replace it).
    void setLogoFileChooser(FileChooser chooser);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<SettingsTableModel*> modelsBeforeConfig() const;
    QList<SettingsTableModel*> modelsAfterConfig() const;
    void refreshCompanyChoices();

    Database& m_db;
    Prompter& m_prompter;
    std::unique_ptr<ConfigSession> m_config;
    QTabWidget* m_tabs = nullptr;
    CompaniesTab* m_companies = nullptr;
    SettingsGridTab* m_rates = nullptr;
    SettingsGridTab* m_headings = nullptr;
    SettingsGridTab* m_partners = nullptr;
    SettingsGridTab* m_periods = nullptr;
    QPushButton* BAnnuler = nullptr;
    QPushButton* BOk = nullptr;
    bool m_centred = false;
};
