#pragma once

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/StartupParameters.h"
#include "core/StartupUi.h"

#include <QList>
#include <QString>
#include <memory>

// The deduction settings read by the statements (the Config row, held for the
// whole run).
struct DeductionSettings {
    double DecAgessa = 0;
    double DecCSGI = 0;
    double DecCSGNI = 0;
    double DecRDS = 0;
    double DecSeuil = 0;
    double DecAssCsgI = 0;
    double DecAssCsgNI = 0;
    double DecAssRds = 0;
    bool DecPeriodeReelle = false;

    static DeductionSettings load(Database& db);
};

// A family of rights (a row of TypeDroits).
struct RightsFamily {
    int id = 0;
    QString code;
    QString titre;

    static QList<RightsFamily> load(Database& db);
};

// The data module: finds or starts the database, brings its schema up to
// date and keeps the shared connection (Dblirado) for every window.
class TDM {
public:
    TDM(StartupUi& ui, Prompter& prompter, ServerLocator& locator, QString executableDirectory);
    ~TDM();

    // The start-up sequence. False when the program must end (no database).
    bool DMCreate(const QStringList& arguments);
    // The first half of the start-up: reads the parameters and opens the
    // database, without upgrading it. False when no database could be opened
    // (the messages have been shown).
    bool connect(const QStringList& arguments);
    // Switches to the embedded database of the alias's directory. False when
    // there is none (the program must end).
    bool ActivateInternalServer();
    // Closes the settings, then the database.
    void DataModuleDestroy();

    bool isConnected() const { return m_db != nullptr; }
    Database& Dblirado() { return *m_db; }
    Database& Dblirado() const { return *m_db; }
    const StartupParameters& parameters() const { return m_parameters; }
    const QString& alias() const { return m_parameters.alias; }
    bool isInternal() const { return m_internal; }
    // Server name of the remote connection ("Interne" is for the window to say).
    const QString& serverName() const { return m_serverName; }
    // Directory of the embedded database (with its trailing separator).
    const QString& databaseDirectory() const { return m_databaseDirectory; }
    bool upgradeSucceeded() const { return m_upgradeSucceeded; }

    const DeductionSettings& fCFG() const { return m_config; }
    const QList<RightsFamily>& tTypeDroits() const { return m_rightsFamilies; }
    // Reads Config and TypeDroits again (after the settings window).
    void reloadSettings();

    // The directory the embedded database of an alias lives in.
    static QString defaultDatabaseDirectory(const QString& executableDirectory, const QString& alias);
    static QString databaseFileName() { return QStringLiteral("AD.nx1"); }
    static QString noServerMessage();

private:
    bool tryRemote(const ServerCandidate& server);
    std::optional<ServerCandidate> searchServers();

    StartupUi& m_ui;
    Prompter& m_prompter;
    ServerLocator& m_locator;
    QString m_executableDirectory;
    StartupParameters m_parameters;
    std::unique_ptr<Database> m_db;
    bool m_internal = false;
    QString m_serverName;
    QString m_databaseDirectory;
    bool m_upgradeSucceeded = false;
    bool m_terminateRequested = false;
    DeductionSettings m_config;
    QList<RightsFamily> m_rightsFamilies;
};

// The one data module of the running program.
extern TDM* DM;
