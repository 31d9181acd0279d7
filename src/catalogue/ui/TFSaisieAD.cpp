/*
 * Builds and drives the card of one rights holder on top of RecordCard. The constructor reads the
 * nationalities and companies lookups, builds every tab with HolderFieldBinder binding the
 * record's fields, and then calls showHolder, which loads the record and gives each detail panel,
 * the works tab and the group tab the holder's key. The works and group tabs load their rows only
 * when shown. save, discard, isEditing and pendingEdits answer RecordCard: the record is compared
 * with what the binder collects, and the three detail models report their own pending rows.
 */
#include "catalogue/ui/TFSaisieAD.h"

#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFSaisieADAccounts.h"
#include "catalogue/ui/TFSaisieADFields.h"
#include "catalogue/ui/TFSaisieADLists.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/settings/SettingsLookups.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/grid/DataGrid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kHolderQuestion = u"Cette fiche AYANT DROIT n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s;
const QString kBalanceQuestion =
    u"La fiche COMPTE de cet ayant droit n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s;
const QString kPaymentQuestion = u"Le règlement n'est pas enregistré. \r\nEnregistrer la fiche ?"_s;
const QString kCreditQuestion = u"Le crédit exceptionnel n'est pas enregistré. \r\nEnregistrer la fiche ?"_s;

// On a DatabaseError the user is told and an empty list comes back, so the card still opens with
// an empty lookup.
QList<LookupItem> readOrTell(Prompter& prompter, const std::function<QList<LookupItem>()>& read)
{
    try {
        return read();
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return {};
    }
}

} // namespace

TFSaisieAD::TFSaisieAD(Database& db, Prompter& prompter, RightsHolderRecord record, QWidget* parent)
    : RecordCard(prompter, u"AD"_s, u"FicheAD"_s, parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_record(std::move(record))
    , m_fields(std::make_unique<HolderFieldBinder>())
{
    setObjectName(u"TFSaisieAD"_s);
    setWindowTitle(u"Ajout/visu d'ayants droit"_s);
    okButton()->setText(u"Enregistrer la fiche"_s);
    cancelButton()->setText(u"Annuler les modifications"_s);

    // The binder calls this with the text it refused for a numeric field.
    m_fields->setRefusalHandler([this](const QString& text) {
        m_prompter.error(u"« "_s + text + u" » n'est pas un nombre correct pour ce champ."_s);
    });
    const QList<LookupItem> nationalities =
        readOrTell(m_prompter, [this] { return rightsholdercard::nationalities(m_db); });
    const QList<LookupItem> companies = readOrTell(m_prompter, [this] { return settingslookups::companies(m_db); });

    m_tabs = new QTabWidget(body());
    m_tabs->addTab(buildGeneralTab(*m_fields, m_tabs), u"Général"_s);
    m_tabs->addTab(buildMiscTab(*m_fields, nationalities, m_tabs), u"Divers"_s);
    m_tabs->addTab(buildBalancesTab(companies), u"Soldes"_s);
    m_tabs->addTab(buildSuccessionTab(*m_fields, m_tabs), u"Succession"_s);
    m_tabs->addTab(buildPreferenceTab(*m_fields, m_tabs), u"Contrat de préférence"_s);
    m_works = new HolderWorksTab(m_db, m_prompter, m_tabs);
    m_tabs->addTab(m_works, u"Oeuvres"_s);
    m_tabs->addTab(buildPaymentsTab(companies), u"Règlements"_s);
    // The "IsGroupeAd" check box is created through the binder, so it is loaded and collected like
    // any field, but it is shown on the group tab.
    QCheckBox* groupBox = m_fields->check(
        u"IsGroupeAd"_s,
        u"L'ayant droit est un groupe d'ayants droit. Ses décomptes cumulent ceux de plusieurs ayants droit réels"_s,
        m_tabs);
    m_group = new HolderGroupTab(m_db, m_prompter, groupBox, m_tabs);
    m_tabs->addTab(m_group, u"Groupe"_s);
    // Balances are written by the half-year closing: the tab is there, out of reach.
    m_tabs->setTabEnabled(m_tabs->indexOf(m_balances->parentWidget()), false);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildHeader());
    layout->addWidget(m_tabs, 1);

    connect(m_tabs, &QTabWidget::currentChanged, this, &TFSaisieAD::tabShown);
    // Activating a row of the holder's works opens that work through the navigator hook, only when
    // the hook is set and the row has a code.
    connect(m_works->grid(), &DataGrid::activated, this, [this](int) {
        const QString cocv = m_works->currentCocv();
        if (const auto& openWork = CatalogueNavigator::instance().openWork; openWork && !cocv.isEmpty())
            openWork(cocv);
    });

    // Must come after every panel and tab exists, since showHolder hands each of them the key.
    showHolder();
}

TFSaisieAD::~TFSaisieAD() = default;

TFSaisieAD* TFSaisieAD::open(ListWindowManager& windows, Database& db, Prompter& prompter, const QString& codeCle)
{
    // An empty key opens a blank record without reading the database.
    if (codeCle.isEmpty())
        return windows.showNewWindow<TFSaisieAD>(db, prompter, RightsHolderStore::blank());
    std::optional<RightsHolderRecord> record;
    try {
        // A database failure and an unknown key both end in nullptr, each after a message.
        record = RightsHolderStore(db).findByKey(codeCle);
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return nullptr;
    }
    if (!record) {
        prompter.error(u"Aucun ayant droit n'a le code clé "_s + codeCle + u'.');
        return nullptr;
    }
    return windows.showNewWindow<TFSaisieAD>(db, prompter, std::move(*record));
}

QWidget* TFSaisieAD::buildHeader()
{
    auto* header = new QWidget(body());
    QLineEdit* name = m_fields->text(u"Nom"_s, header);
    m_keyField = m_fields->text(u"CodeCle"_s, header);
    // Keys are given by the program or by SACEM, never typed.
    m_keyField->setReadOnly(true);
    // ClickFocus keeps the key field out of the tab order.
    m_keyField->setFocusPolicy(Qt::ClickFocus);
    // Painting Base in the Window colour makes the read-only key look unlike the editable fields.
    QPalette readOnly = m_keyField->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    m_keyField->setPalette(readOnly);
    m_keyField->setMaximumWidth(110);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(6, 6, 6, 0);
    auto* form = new QFormLayout;
    form->addRow(u"Nom"_s, name);
    auto* key = new QFormLayout;
    key->addRow(u"Code clé"_s, m_keyField);
    layout->addLayout(form, 1);
    layout->addLayout(key);
    name->setFocus();
    return header;
}

QWidget* TFSaisieAD::buildPaymentsTab(const QList<LookupItem>& companies)
{
    m_paymentsPage = new QWidget(m_tabs);

    auto* payments = new HolderDetailModel(m_db, m_prompter, holderdetails::payments(), this);
    payments->setLookup(u"Societe"_s, companies);
    m_payments = new HolderDetailPanel(
        payments, {u"Société"_s, u"Date"_s, u"Libellé"_s, u"Montant brut"_s, u"Montant payé"_s},
        {u"Créer"_s, u"Créer un mouvement financier pour cet ayant droit"_s, u"Supprimer"_s}, m_paymentsPage);

    auto* credits = new HolderDetailModel(m_db, m_prompter, holderdetails::credits(), this);
    credits->setLookup(u"Societe"_s, companies);
    m_credits = new HolderDetailPanel(credits, {u"Société"_s, u"Date"_s, u"Libellé"_s, u"Montant"_s},
                                      {u"Ajouter"_s, QString(), u"Supprimer"_s}, m_paymentsPage);

    auto* paid = new QGroupBox(u"Règlements effectués"_s, m_paymentsPage);
    (new QVBoxLayout(paid))->addWidget(m_payments);
    auto* credited = new QGroupBox(u"Crédits exceptionnels"_s, m_paymentsPage);
    (new QVBoxLayout(credited))->addWidget(m_credits);
    auto* layout = new QVBoxLayout(m_paymentsPage);
    // Stretches 3 and 2 give the payments three fifths of the page height and the credits two
    // fifths.
    layout->addWidget(paid, 3);
    layout->addWidget(credited, 2);
    return m_paymentsPage;
}

QWidget* TFSaisieAD::buildBalancesTab(const QList<LookupItem>& companies)
{
    auto* page = new QWidget(m_tabs);
    auto* balances = new HolderDetailModel(m_db, m_prompter, holderdetails::balances(), this);
    balances->setLookup(u"Societe"_s, companies);
    m_balances = new HolderDetailPanel(
        balances, {u"Société"_s, u"Crédit"_s, u"Acompte"_s, u"Frais"_s, u"Libellé des frais"_s},
        {u"Nouveau crédit"_s, QString(), u"Supprimer crédit"_s}, page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_balances);
    return page;
}

void TFSaisieAD::showHolder()
{
    m_fields->load(m_record);
    // A new record gives an empty key to every panel and tab, whatever its CodeCle holds.
    const QString key = m_record.isNew() ? QString() : m_record.codeCle();
    for (HolderDetailPanel* panel : {m_balances, m_payments, m_credits})
        panel->setHolderKey(key);
    m_works->setHolderKey(key);
    m_group->setHolderKey(key);
    // Each load leaves the card out of the editing state.
    setEditing(false);
}

void TFSaisieAD::tabShown(int index)
{
    // Only the works and group tabs load on display, and they do so each time they are shown.
    QWidget* page = m_tabs->widget(index);
    if (page == m_works)
        m_works->open();
    else if (page == m_group)
        m_group->open();
}

QWidget* TFSaisieAD::field(const QString& name) const
{
    return m_fields->widget(name);
}

RightsHolderRecord TFSaisieAD::currentRecord() const
{
    // A copy of the stored record with the fields' current values collected over it; m_record
    // itself is left unchanged, and holderModified builds this copy on every call.
    RightsHolderRecord record = m_record;
    m_fields->collect(record);
    return record;
}

bool TFSaisieAD::holderModified() const
{
    return currentRecord().isModified();
}

bool TFSaisieAD::isEditing() const
{
    if (holderModified())
        return true;
    // The card counts as editing when the fields differ or any of the three detail models has
    // pending rows; the works and group tabs are not checked.
    for (const HolderDetailPanel* panel : {m_balances, m_payments, m_credits}) {
        if (panel->model()->hasPending())
            return true;
    }
    return false;
}

QString TFSaisieAD::closeQuestion() const
{
    return kHolderQuestion;
}

bool TFSaisieAD::save()
{
    RightsHolderRecord record = currentRecord();
    const bool wasNew = record.isNew();
    // A non-empty text is the store's refusal: it is shown and the card keeps its edits.
    const QString refused = RightsHolderStore(m_db).save(record);
    if (!refused.isEmpty()) {
        m_prompter.error(refused);
        return false;
    }
    m_record = record;
    // After a new holder is stored, showHolder passes the stored record's key to every panel and
    // tab; an existing holder only has its fields reloaded.
    if (wasNew)
        showHolder();
    else
        m_fields->load(m_record);
    return true;
}

void TFSaisieAD::discard()
{
    // Only the fields go back to the stored record; the detail models are left as they are.
    m_fields->load(m_record);
}

QList<RecordCard::PendingEdit> TFSaisieAD::pendingEdits()
{
    // Committing each open cell editor first makes a value still being typed count as pending.
    for (HolderDetailPanel* panel : {m_balances, m_payments, m_credits})
        panel->commitEditor();

    QList<PendingEdit> edits;
    // Wraps a panel's model as a pending edit: post keeps the rows, cancel drops them, and
    // beforeAsk runs before the question is put.
    const auto rows = [](HolderDetailPanel* panel, const QString& question, std::function<void()> beforeAsk) {
        HolderDetailModel* model = panel->model();
        return PendingEdit{question, [model] { return model->post(); }, [model] { model->cancel(); },
                           std::move(beforeAsk)};
    };
    // The questions come in this order: balances, the holder, payments, then credits; the holder's
    // edit uses the card's own save and discard.
    if (m_balances->model()->hasPending())
        edits << rows(m_balances, kBalanceQuestion, {});
    if (holderModified())
        edits << PendingEdit{kHolderQuestion, [this] { return save(); }, [this] { discard(); }, {}};
    if (m_payments->model()->hasPending())
        edits << rows(m_payments, kPaymentQuestion, {});
    // The Règlements tab is brought up before the credits question, since the credits panel sits
    // on it.
    if (m_credits->model()->hasPending())
        edits << rows(m_credits, kCreditQuestion, [this] { m_tabs->setCurrentWidget(m_paymentsPage); });
    return edits;
}
