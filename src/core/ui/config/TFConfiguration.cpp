#include "core/ui/config/TFConfiguration.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/settings/ConfigSession.h"
#include "core/settings/SettingsLookups.h"
#include "core/settings/SettingsTableModel.h"
#include "core/ui/config/BandedHeader.h"
#include "core/ui/config/CommerceTab.h"
#include "core/ui/config/CompaniesTab.h"
#include "core/ui/config/ConfigNumbersTab.h"
#include "core/ui/config/SettingsGridTab.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

void setWidths(SettingsGridTab* tab, std::initializer_list<int> widths)
{
    int column = 0;
    for (int width : widths)
        tab->grid()->setColumnWidth(column++, width);
}

} // namespace

TFConfiguration::TFConfiguration(Database& db, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_db(db), m_prompter(prompter), m_config(std::make_unique<ConfigSession>(db, prompter))
{
    setWindowTitle(u"Configuration"_s);
    setModal(true);

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(new ConfigNumbersTab(*m_config, prompter, m_tabs), u"Paramètres numériques"_s);

    m_companies = new CompaniesTab(db, prompter, m_tabs);
    m_tabs->addTab(m_companies, u"Sociétés"_s);

    m_rates = new SettingsGridTab(new SettingsTableModel(db, prompter, settingstables::parites()),
                                  {u"Code"_s, u"Pays"_s, u"Monnaie"_s, u"Taux"_s},
                                  {u"Nouvelle parité"_s, u"Supprimer parité"_s}, m_tabs);
    setWidths(m_rates, {70, 200, 200});
    m_tabs->addTab(m_rates, u"Parités"_s);

    m_headings = new SettingsGridTab(new SettingsTableModel(db, prompter, settingstables::rubriques()),
                                     {u"Code"_s, u"Nom"_s, u"Descriptif"_s, u"Français"_s},
                                     {u"Nouvelle rubrique"_s, u"Supprimer rubrique"_s, false}, m_tabs);
    setWidths(m_headings, {60, 280, 280});
    m_tabs->addTab(m_headings, u"Rubriques"_s);

    auto* partners = new SettingsTableModel(db, prompter, settingstables::tiers());
    partners->setLookup(u"format"_s, settingstables::preferredFormats());
    m_partners = new SettingsGridTab(partners,
                                     {u"Nom de l'éditeur"_s, u"Code Unique"_s, u"Format préféré"_s, u"Société"_s},
                                     {u"Nouvel éditeur tiers"_s, u"Supprimer éditeur tiers"_s}, m_tabs);
    setWidths(m_partners, {260, 120, 230});
    m_tabs->addTab(m_partners, u"Éditeurs tiers"_s);
    refreshCompanyChoices();
    // A company added or renamed on the "Sociétés" tab is a choice here at once.
    connect(m_companies->model(), &SettingsTableModel::stored, this, &TFConfiguration::refreshCompanyChoices);

    m_tabs->addTab(new CommerceTab(db, *m_config, prompter, m_tabs), u"Gestion commerciale"_s);

    m_periods = new SettingsGridTab(new SettingsTableModel(db, prompter, settingstables::periodes()),
                                    {u"Année"_s, u"Libellé"_s, u"SEAM à répartir"_s, u"Début"_s, u"Fin"_s,
                                     u"Début"_s, u"Fin"_s},
                                    {u"Nouvelle période"_s, u"Supprimer période"_s, true, true}, m_tabs);
    setGridBands(m_periods->grid(), {{u"Divers"_s, 0, 2}, {u"Répartitions"_s, 3, 4}, {u"Dates"_s, 5, 6}});
    setWidths(m_periods, {60, 200, 120, 70, 70, 90, 90});
    m_tabs->addTab(m_periods, u"Périodes"_s);

    BAnnuler = new QPushButton(u"Annuler"_s, this);
    BOk = new QPushButton(u"Ok"_s, this);
    // Enter in a field edits it; only a click (or Space) on a button closes.
    BAnnuler->setAutoDefault(false);
    BOk->setAutoDefault(false);
    connect(BAnnuler, &QPushButton::clicked, this, &TFConfiguration::reject);
    connect(BOk, &QPushButton::clicked, this, &TFConfiguration::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BAnnuler);
    buttons->addWidget(BOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(1060, 620);
}

TFConfiguration::~TFConfiguration() = default;

void TFConfiguration::setLogoFileChooser(FileChooser chooser)
{
    m_companies->setLogoFileChooser(std::move(chooser));
}

void TFConfiguration::refreshCompanyChoices()
{
    try {
        m_partners->model()->setLookup(u"idsociete"_s, settingslookups::companies(m_db));
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}

QList<SettingsTableModel*> TFConfiguration::modelsBeforeConfig() const
{
    return {m_companies->model(), m_rates->model(), m_headings->model()};
}

QList<SettingsTableModel*> TFConfiguration::modelsAfterConfig() const
{
    return {m_partners->model(), m_periods->model()};
}

void TFConfiguration::accept()
{
    for (SettingsTableModel* model : modelsBeforeConfig()) {
        if (!model->post())
            return;
    }
    if (!m_config->post())
        return;
    for (SettingsTableModel* model : modelsAfterConfig()) {
        if (!model->post())
            return;
    }
    QDialog::accept();
}

void TFConfiguration::reject()
{
    for (SettingsTableModel* model : modelsBeforeConfig())
        model->cancel();
    m_config->cancel();
    for (SettingsTableModel* model : modelsAfterConfig())
        model->cancel();
    QDialog::reject();
}

void TFConfiguration::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
