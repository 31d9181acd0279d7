// The work form: its header and the tabs that show the fields of the work
// ("Généralités", "Sacem", "Notes", "Contrat").

#include "catalogue/ui/TFSaisieOEU.h"
#include "catalogue/ui/TFSaisieOEUTabs.h"
#include "catalogue/ui/WorkFormFields.h"
#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/config/NumberEdit.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds the field widgets of a tab and binds each to its column.
class Fields {
public:
    Fields(RecordFieldBinder* binder, QWidget* parent) : m_binder(binder), m_parent(parent) {}

    QLineEdit* line(const QString& field, bool readOnly = false)
    {
        auto* edit = new QLineEdit(m_parent);
        edit->setObjectName(field);
        edit->setReadOnly(readOnly);
        m_binder->bind(field, edit);
        return edit;
    }
    QPlainTextEdit* memo(const QString& field)
    {
        auto* edit = new QPlainTextEdit(m_parent);
        edit->setObjectName(field);
        edit->setTabChangesFocus(true);
        m_binder->bind(field, edit);
        return edit;
    }
    DateField* date(const QString& field)
    {
        auto* edit = new DateField(m_parent);
        edit->setObjectName(field);
        m_binder->bind(field, edit);
        return edit;
    }
    QCheckBox* tick(const QString& field, const QString& caption)
    {
        auto* box = new QCheckBox(caption, m_parent);
        box->setObjectName(field);
        m_binder->bind(field, box);
        return box;
    }
    // An editable list of proposals.
    QComboBox* proposals(const QString& field, const QStringList& items)
    {
        auto* combo = new QComboBox(m_parent);
        combo->setObjectName(field);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(items);
        m_binder->bind(field, combo);
        return combo;
    }
    NumberEdit* number(const QString& field, const QString& pattern)
    {
        auto* edit = new NumberEdit(m_parent);
        edit->setObjectName(field);
        edit->setDisplayPattern(pattern);
        edit->setMaximumWidth(110);
        m_binder->bind(field, edit);
        return edit;
    }
    // One radio button per choice, under a caption.
    QGroupBox* choices(const QString& field, const QString& caption, const QList<workchoices::Choice>& list)
    {
        auto* box = new QGroupBox(caption, m_parent);
        box->setObjectName(field);
        auto* layout = new QVBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (const workchoices::Choice& choice : list) {
            auto* radio = new QRadioButton(choice.text, box);
            group->addButton(radio, choice.value);
            layout->addWidget(radio);
        }
        m_binder->bind(field, group);
        return box;
    }

private:
    RecordFieldBinder* m_binder;
    QWidget* m_parent;
};

QWidget* scrolled(QWidget* page)
{
    auto* area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

} // namespace

QWidget* TFSaisieOEU::fieldWidget(const QString& name) const
{
    return findChild<QWidget*>(name);
}

QWidget* TFSaisieOEU::buildHeader()
{
    auto* header = new QWidget(body());
    Fields fields(m_binder, header);
    m_title = fields.line(u"TitreLong"_s);
    m_code = fields.line(u"Cocv"_s, true);
    m_code->setMaximumWidth(120);
    auto* print = new QToolButton(header);
    print->setText(u"Imprimer"_s);
    print->setToolTip(u"Imprimer une image de la fenêtre"_s);
    connect(print, &QToolButton::clicked, this, &TFSaisieOEU::printSnapshot);

    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* titleLabel = new QLabel(u"Titre"_s, header);
    titleLabel->setBuddy(m_title);
    layout->addWidget(titleLabel);
    layout->addWidget(m_title, 1);
    auto* codeLabel = new QLabel(u"CoCv"_s, header);
    codeLabel->setBuddy(m_code);
    layout->addWidget(codeLabel);
    layout->addWidget(m_code);
    layout->addWidget(print);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_code->setFont(bold);
    return header;
}

QWidget* TFSaisieOEU::buildGeneralTab()
{
    auto* tab = new QWidget;
    Fields fields(m_binder, tab);

    auto* company = new QComboBox(tab);
    company->setObjectName(u"Societe"_s);
    try {
        for (const LookupItem& item : m_store.companies())
            company->addItem(item.label, item.key);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    m_binder->bind(u"Societe"_s, company);

    auto* left = new QFormLayout;
    left->addRow(u"Sous-titre"_s, fields.line(u"SousTitre"_s));
    left->addRow(u"Auteurs"_s, fields.line(u"NomAuteurs"_s));
    left->addRow(u"Interprète"_s, fields.line(u"Interprete"_s));
    left->addRow(u"Société"_s, company);
    left->addRow(u"Territoires"_s, fields.line(u"Territoire"_s));
    auto* right = new QFormLayout;
    right->addRow(u"N° de cotage"_s, fields.line(u"Cotage"_s));
    right->addRow(u"Genre"_s, fields.proposals(u"Genre"_s, workchoices::genres()));
    right->addRow(u"Instrumentation"_s, fields.proposals(u"GenreInstru"_s, workchoices::instruments()));
    right->addRow(u"Durée"_s, fields.line(u"Duree"_s));
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addSpacing(12);
    columns->addLayout(right, 2);

    m_shares = new WorkSharesPanel(m_db, m_prompter, tab);
    m_workTabs << m_shares;
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(columns);
    layout->addWidget(m_shares, 1);
    return tab;
}

QWidget* TFSaisieOEU::buildSacemTab()
{
    auto* tab = new QWidget;
    Fields fields(m_binder, tab);

    auto* deposit = new QGroupBox(u"Dépôt SACEM"_s, tab);
    auto* depositForm = new QFormLayout(deposit);
    depositForm->addRow(u"Dépôt SACEM"_s, fields.date(u"DateDepotSacem"_s));
    auto* depositNotes = fields.memo(u"DepotSacem"_s);
    depositNotes->setMaximumHeight(80);
    depositForm->addRow(u"Notes du dépôt"_s, depositNotes);
    depositForm->addRow(u"Titre SACEM"_s, fields.line(u"TitreSacem"_s));
    depositForm->addRow(u"Nationalité de l'oeuvre"_s, fields.line(u"NatSacem"_s));
    depositForm->addRow(u"Code ISWC"_s, fields.line(u"ISWC"_s));
    depositForm->addRow(u"Oeuvre maîtresse"_s, fields.line(u"MasterCocv"_s));
    depositForm->addRow(QString(), fields.tick(u"DomainePublic"_s, u"Domaine public"_s));

    auto* declaration = new QGroupBox(u"Informations complémentaires pour la déclaration"_s, tab);
    auto* declarationLayout = new QVBoxLayout(declaration);
    declarationLayout->addWidget(fields.line(u"InfosDecl1"_s));
    declarationLayout->addWidget(fields.line(u"InfosDecl2"_s));

    // As SACEM sent them: shown, never typed.
    auto* distribution = new QGroupBox(u"Info répartition"_s, tab);
    auto* distributionGrid = new QGridLayout(distribution);
    distributionGrid->addWidget(new QLabel(u"Rôle"_s, distribution), 0, 0);
    distributionGrid->addWidget(new QLabel(u"Nom"_s, distribution), 0, 1);
    distributionGrid->addWidget(new QLabel(u"IPI"_s, distribution), 0, 2);
    for (int i = 1; i <= 3; ++i) {
        QLineEdit* role = fields.line(u"repRole"_s + QString::number(i), true);
        role->setMaximumWidth(60);
        distributionGrid->addWidget(role, i, 0);
        distributionGrid->addWidget(fields.line(u"repNom"_s + QString::number(i), true), i, 1);
        distributionGrid->addWidget(fields.line(u"repIpi"_s + QString::number(i), true), i, 2);
    }
    distributionGrid->setColumnStretch(1, 1);

    auto* legal = new QGroupBox(u"Dépôt légal et copyright Washington"_s, tab);
    auto* legalGrid = new QGridLayout(legal);
    legalGrid->addWidget(new QLabel(u"Dépôt légal"_s, legal), 0, 0);
    legalGrid->addWidget(fields.date(u"DateDepotLegal"_s), 0, 1);
    for (int i = 1; i <= 2; ++i) {
        legalGrid->addWidget(new QLabel(u"Washington "_s + QString::number(i), legal), i, 0);
        legalGrid->addWidget(fields.date(u"WashDate"_s + QString::number(i)), i, 1);
        legalGrid->addWidget(new QLabel(u"N°"_s, legal), i, 2);
        legalGrid->addWidget(fields.line(u"WashNum"_s + QString::number(i)), i, 3);
    }
    legalGrid->setColumnStretch(3, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(deposit);
    left->addWidget(declaration);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(distribution);
    right->addWidget(legal);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    return scrolled(tab);
}

QWidget* TFSaisieOEU::buildNotesTab()
{
    auto* tab = new QWidget;
    Fields fields(m_binder, tab);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(u"Observations"_s, tab));
    layout->addWidget(fields.memo(u"Observations"_s), 1);
    return tab;
}

QWidget* TFSaisieOEU::buildContractTab()
{
    auto* tab = new QWidget;
    Fields fields(m_binder, tab);

    auto* contract = new QFormLayout;
    contract->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    contract->addRow(u"Date début"_s, fields.date(u"DateContrat"_s));
    contract->addRow(u"Date fin"_s, fields.date(u"DateFinContrat"_s));
    contract->addRow(u"Bénéficiaire"_s, fields.line(u"BenefContrat"_s));
    contract->addRow(u"Contrat général"_s, fields.line(u"ContratGeneral"_s));
    contract->addRow(u"L'oeuvre est tirée du film :"_s, fields.line(u"ContratTireDuFilm"_s));
    contract->addRow(u"Forcer les % des droits étrangers à :"_s,
                     fields.number(u"ContratDroitsEtranger"_s, u"##0.00 %"_s));
    contract->addRow(QString(), fields.tick(u"ContratFragmentation"_s, u"Fragmentation"_s));

    QGroupBox* arranger = fields.choices(u"ContratArrangeur"_s, u"Arrangeur"_s, workchoices::arrangerClauses());
    arranger->layout()->addWidget(fields.line(u"ContratArrangeurDetail"_s));

    auto* conditions = new QGroupBox(u"Conditions particulières"_s, tab);
    auto* conditionsLayout = new QVBoxLayout(conditions);
    conditionsLayout->addWidget(new QLabel(u"Autres"_s, conditions));
    m_conditions = fields.memo(u"ContratCondPartMemo"_s);
    m_conditions->setMinimumHeight(70);
    conditionsLayout->addWidget(m_conditions);

    QGroupBox* licences =
        fields.choices(u"ContratCoedLicences"_s,
                       u"En cas de co-édition, les LICENCES seront gérées ainsi : L'EDITEUR ..."_s,
                       workchoices::coPublishingLicences());
    QGroupBox* subPublishing =
        fields.choices(u"ContratCoedSoused"_s,
                       u"En cas de co-édition, les SOUS-EDITIONS seront gérées ainsi : L'EDITEUR ..."_s,
                       workchoices::coPublishingSubPublishing());

    auto* bar = new QToolBar(tab);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The contract generator is not available yet.
    m_createContracts = bar->addAction(u"Créer les contrats"_s, this, &TFSaisieOEU::createContracts);
    QAction* folder = bar->addAction(u"Dossier des contrats"_s, this, &TFSaisieOEU::openContractsFolder);
    folder->setToolTip(u"Ouvrir le dossier « contrats » des documents générés"_s);

    auto* top = new QHBoxLayout;
    top->addLayout(contract, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(arranger);
    side->addWidget(conditions, 1);
    top->addLayout(side, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(bar);
    layout->addLayout(top, 1);
    layout->addWidget(licences);
    layout->addWidget(subPublishing);
    return scrolled(tab);
}
