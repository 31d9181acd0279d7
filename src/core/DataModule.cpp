/*
 * Opens the program's one database connection at start-up and keeps the settings read from it.
 * DMCreate first calls connect, which parses the command line and tries the ways of reaching a
 * database in a fixed order. Only once a connection exists does the schema upgrade run, and only
 * when the upgrade succeeds are Config and TypeDroits read into m_config and m_rightsFamilies.
 * fCFG and tTypeDroits return those cached copies until reloadSettings reads them again.
 * DataModuleDestroy, which the destructor also runs, clears the copies and then closes the
 * connection.
 */
#include "core/DataModule.h"

#include "core/schema/SchemaUpgrade.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

TDM* DM = nullptr;

// Only the first row of Config is read; with no row, every field keeps its default of zero or
// false.
DeductionSettings DeductionSettings::load(Database& db)
{
    DeductionSettings s;
    // The value(n) indexes below follow the order of this column list, so a column added here must
    // be added at the same position below.
    QSqlQuery q = db.select(u"SELECT DecAgessa, DecCSGI, DecCSGNI, DecRDS, DecSeuil, DecAssCsgI, DecAssCsgNI, "
                            u"DecAssRds, DecPeriodeReelle FROM Config"_s);
    if (q.next()) {
        s.DecAgessa = q.value(0).toDouble();
        s.DecCSGI = q.value(1).toDouble();
        s.DecCSGNI = q.value(2).toDouble();
        s.DecRDS = q.value(3).toDouble();
        s.DecSeuil = q.value(4).toDouble();
        s.DecAssCsgI = q.value(5).toDouble();
        s.DecAssCsgNI = q.value(6).toDouble();
        s.DecAssRds = q.value(7).toDouble();
        s.DecPeriodeReelle = q.value(8).toBool();
    }
    return s;
}

// An empty TypeDroits table gives an empty list, and ORDER BY id keeps the list in the same order
// on every run.
QList<RightsFamily> RightsFamily::load(Database& db)
{
    QList<RightsFamily> families;
    QSqlQuery q = db.select(u"SELECT id, code, Titre FROM TypeDroits ORDER BY id"_s);
    while (q.next())
        families.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return families;
}

TDM::TDM(StartupUi& ui, Prompter& prompter, ServerLocator& locator, QString executableDirectory)
    : m_ui(ui), m_prompter(prompter), m_locator(locator), m_executableDirectory(std::move(executableDirectory))
{
    // The separator is added so that defaultDatabaseDirectory can append a name directly:
    // "/opt/app" becomes "/opt/app/", while an empty directory stays empty.
    if (!m_executableDirectory.isEmpty() && !m_executableDirectory.endsWith(u'/'))
        m_executableDirectory += u'/';
}

TDM::~TDM()
{
    DataModuleDestroy();
}

QString TDM::noServerMessage()
{
    return u"Aucun serveur Nexus trouvé sur le réseau et impossible de démarrer le serveur interne"_s;
}

// The default alias, compared without case, maps to "DATA/" rather than its own name; for example
// "/opt/app/" with alias "Test" gives "/opt/app/Test/".
QString TDM::defaultDatabaseDirectory(const QString& executableDirectory, const QString& alias)
{
    if (alias.compare(StartupParameters::defaultAlias(), Qt::CaseInsensitive) == 0)
        return executableDirectory + u"DATA/"_s;
    return executableDirectory + alias + u'/';
}

// Returns false only when connect fails. A failed upgrade still returns true, but leaves the
// settings unread, finish() uncalled and upgradeSucceeded() false.
bool TDM::DMCreate(const QStringList& arguments)
{
    if (!connect(arguments))
        return false;
    m_upgradeSucceeded = SchemaUpgrade(*m_db, m_ui, m_prompter).run();
    if (m_upgradeSucceeded) {
        reloadSettings();
        m_ui.finish();
    }
    return true;
}

bool TDM::connect(const QStringList& arguments)
{
    m_ui.setStep(u"Lecture des paramètres"_s);
    m_parameters = StartupParameters::parse(arguments);
    m_ui.setStep(u"Recherche du serveur [Auto]"_s);

    bool connected = false;
    // A database directory given on the command line is an embedded database.
    if (m_parameters.local || !m_parameters.directory.isEmpty()) {
        m_ui.setStep(u"Recherche du serveur [Internal]"_s);
        connected = ActivateInternalServer();
    } else {
        // The server named on the command line is tried first over TCP, then a network search,
        // then the embedded database as the last resort.
        connected = tryRemote({m_parameters.server, ServerCandidate::tcpProtocol()});
        if (!connected) {
            m_ui.setStep(u"Recherche du serveur [Broadcast]"_s);
            if (const std::optional<ServerCandidate> chosen = searchServers())
                connected = tryRemote(*chosen);
            if (!connected) {
                m_ui.setStep(u"Recherche du serveur [Internal]"_s);
                connected = ActivateInternalServer();
            }
        }
    }
    if (!connected || !m_db) {
        m_prompter.error(noServerMessage());
        return false;
    }
    return true;
}

// Each attempt replaces m_db, and m_internal and m_serverName change only when the open succeeds.
bool TDM::tryRemote(const ServerCandidate& server)
{
    try {
        m_db = m_locator.openRemote(server, m_parameters.alias);
        m_internal = false;
        m_serverName = server.name;
        return true;
    } catch (const DatabaseError&) {
        // A failed attempt only leads to the next way of finding a server.
        m_db.reset();
        return false;
    }
}

std::optional<ServerCandidate> TDM::searchServers()
{
    m_ui.setBusy(true);
    const QList<ServerCandidate> servers = m_locator.search(m_parameters.server);
    std::optional<ServerCandidate> chosen;
    // With two or more servers the user chooses, and a cancelled choice or an index outside the
    // list gives none; a single server is taken without asking.
    if (servers.size() >= 2) {
        if (const std::optional<int> index = m_ui.chooseServer(servers); index && *index >= 0 && *index < servers.size())
            chosen = servers.at(*index);
    } else if (servers.size() == 1) {
        chosen = servers.first();
    }
    m_ui.setBusy(false);
    return chosen;
}

bool TDM::ActivateInternalServer()
{
    const QString& alias = m_parameters.alias;
    // An explicit directory wins; otherwise the alias decides, for example the default alias gives
    // the executable's "DATA/".
    QString directory = m_parameters.directory.isEmpty()
        ? defaultDatabaseDirectory(m_executableDirectory, alias)
        : m_parameters.directory;
    if (!directory.endsWith(u'/'))
        directory += u'/';

    // The user is asked for another path only when AD.nx1 is missing, and a cancelled prompt keeps
    // the original directory for the second check.
    if (!QFileInfo::exists(directory + databaseFileName())) {
        const std::optional<QString> entered =
            m_prompter.askText(u"Base de données "_s + alias + u" non trouvée"_s,
                               u"Entrez le chemin de votre base de données ici :"_s, directory);
        if (entered) {
            directory = *entered;
            // A path typed without its final separator still names the directory.
            if (!directory.isEmpty() && !directory.endsWith(u'/'))
                directory += u'/';
        }
    }

    if (!QFileInfo::exists(directory + databaseFileName())) {
        m_prompter.error(u"Base de données "_s + alias + u" introuvable."_s);
        // A database that cannot be found sets m_terminateRequested; an open that fails below only
        // reports the engine's message.
        m_terminateRequested = true;
        return false;
    }
    try {
        m_db = Database::openSqlite(directory + databaseFileName(), m_parameters.ramMegabytes);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    // The connection state is updated only after a successful open, so a failure leaves the
    // previous values in place.
    m_internal = true;
    m_serverName.clear();
    m_databaseDirectory = directory;
    return true;
}

void TDM::reloadSettings()
{
    // This needs an open connection because it dereferences m_db.
    m_config = DeductionSettings::load(*m_db);
    m_rightsFamilies = RightsFamily::load(*m_db);
}

void TDM::DataModuleDestroy()
{
    m_config = {};
    m_rightsFamilies.clear();
    // A second call finds m_db empty and only clears the settings again.
    if (m_db) {
        m_db->close();
        m_db.reset();
    }
}
