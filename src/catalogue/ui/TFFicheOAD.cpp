/*
 * A dialog that edits one ShareRecord: the holder and category, five groups of percentage fields,
 * trait check boxes, an advance and a paid account. Each editable widget is bound to a
 * RecordFieldBinder under a field name that is also its object name. The constructor fills the
 * combo boxes before binding them and calls load(m_share) last, once every widget is bound. accept
 * writes the widgets back into m_share, checks ShareStore::refusal, saves, and keeps the dialog
 * open on any message.
 */
#include "catalogue/ui/TFFicheOAD.h"

#include "catalogue/ShareCategories.h"
#include "catalogue/ShareRecord.h"
#include "catalogue/ui/WorkFormFields.h"
#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/config/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The field name is both the binder key and the widget's object name; the caption is the label
// beside it.
struct Percentage {
    QString field;
    QString caption;
};

// A group of percentage fields, two per line.
QGroupBox* percentages(const QString& title, const QList<Percentage>& list, RecordFieldBinder* binder,
                       QWidget* parent)
{
    // Item i goes to row i / 2 at columns (i % 2) * 2 and the next one: with five items, i = 3
    // lands on row 1 at columns 2 and 3, and i = 4 on row 2 at columns 0 and 1.
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    for (qsizetype i = 0; i < list.size(); ++i) {
        auto* edit = new NumberEdit(box);
        edit->setObjectName(list.at(i).field);
        edit->setDisplayPattern(u"##0.00 %"_s);
        edit->setFixedWidth(90);
        auto* label = new QLabel(list.at(i).caption, box);
        label->setBuddy(edit);
        const int row = int(i / 2);
        const int column = int(i % 2) * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        binder->bind(list.at(i).field, edit);
    }
    // Column 2 keeps the two pairs apart, and the stretch on column 4 keeps the pairs pressed to
    // the left.
    grid->setColumnMinimumWidth(2, 70);
    grid->setColumnStretch(4, 1);
    return box;
}

// A check box bound under the field, with the field as object name.
QCheckBox* tick(const QString& caption, const QString& field, RecordFieldBinder* binder, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(field);
    binder->bind(field, box);
    return box;
}

} // namespace

TFFicheOAD::TFFicheOAD(Database& db, Prompter& prompter, ShareRecord& share, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_share(share)
    , m_binder(new RecordFieldBinder(prompter, this))
    , m_holder(new QComboBox(this))
    , m_category(new QComboBox(this))
    , m_paidAccount(new QComboBox(this))
{
    setWindowTitle(u"Données concernant l'ayant droit"_s);

    // "Général"
    auto* general = new QGroupBox(u"Général"_s, this);
    auto* generalForm = new QFormLayout(general);
    m_holder->setObjectName(u"CodeCle"_s);
    m_holder->setMinimumWidth(320);
    m_category->setObjectName(u"Categorie"_s);
    // A blank first entry with null data, so a record without a category shows nothing.
    m_category->addItem(QString(), QVariant());
    for (const ShareCategory& category : shareCategories())
        m_category->addItem(category.code + u" - "_s + category.description, category.code);
    generalForm->addRow(u"Ayant droit"_s, m_holder);
    generalForm->addRow(u"Catégorie"_s, m_category);
    // Fills both holder combos before they are bound, so load can select the stored key.
    buildHolderLists();
    m_binder->bind(u"CodeCle"_s, m_holder);
    m_binder->bind(u"Categorie"_s, m_category);

    auto* sacem = percentages(u"Quote parts SACEM"_s,
                              {{u"QPDepSacem"_s, u"DEP"_s}, {u"QPDrmSacem"_s, u"DRM"_s}, {u"QPPhonoSacem"_s, u"PHONO"_s}},
                              m_binder, this);
    auto* commercial =
        percentages(u"Reversements commerciaux sur droits SACEM"_s,
                    {{u"QPDep"_s, u"DEP"_s}, {u"QPDrm"_s, u"DRM"_s}, {u"QPPhono"_s, u"PHONO"_s}}, m_binder, this);
    auto* direct = percentages(u"Reversements sur droits directs"_s,
                               {{u"QPDivers"_s, u"Divers"_s},
                                {u"QPEtranger"_s, u"Etranger"_s},
                                {u"QPPartitions"_s, u"Partitions"_s},
                                {u"QPRecueils"_s, u"Recueils"_s},
                                {u"QPLicences"_s, u"Licences"_s}},
                               m_binder, this);
    auto* foreign = percentages(u"Reversements sur droits étrangers"_s,
                                {{u"QPEtDep"_s, u"DEP"_s},
                                 {u"QPEtDrm"_s, u"DRM"_s},
                                 {u"QPEtPhono"_s, u"PHONO"_s},
                                 {u"QPEtDivers"_s, u"Divers"_s},
                                 {u"QPEtPartitions"_s, u"Partitions"_s},
                                 {u"QPEtRecueils"_s, u"Recueils"_s},
                                 {u"QPEtLicences"_s, u"Licences"_s}},
                                m_binder, this);
    auto* operations = percentages(u"Reversements sur opérations commerciales"_s,
                                   {{u"QPAutre1"_s, u"A1"_s},
                                    {u"QPAutre2"_s, u"A2"_s},
                                    {u"QPAutre3"_s, u"A3"_s},
                                    {u"QPAutre4"_s, u"A4"_s},
                                    {u"QPAutre5"_s, u"A5"_s}},
                                   m_binder, this);

    // "Caractéristiques de l'ayant droit"
    auto* traits = new QGroupBox(u"Caractéristiques de l'ayant droit"_s, this);
    auto* traitsLayout = new QGridLayout(traits);
    traitsLayout->addWidget(tick(u"Gestionnaire"_s, u"EstGestionnaire"_s, m_binder, traits), 0, 0);
    traitsLayout->addWidget(tick(u"Ayant droit Commercial"_s, u"EstCommercial"_s, m_binder, traits), 1, 0);
    traitsLayout->addWidget(tick(u"Droits réservés"_s, u"DroitsReserves"_s, m_binder, traits), 2, 0);
    traitsLayout->addWidget(tick(u"Editeur à compte d'auteur"_s, u"EdiACompteAuteur"_s, m_binder, traits), 0, 1);
    traitsLayout->addWidget(tick(u"Précompte"_s, u"Precompte"_s, m_binder, traits), 1, 1);
    auto* advance = new NumberEdit(traits);
    advance->setObjectName(u"AvanceInitiale"_s);
    advance->setDisplayPattern(u"# ##0.00 €"_s);
    advance->setMaximumWidth(120);
    m_binder->bind(u"AvanceInitiale"_s, advance);
    auto* money = new QFormLayout;
    money->addRow(u"Avance"_s, advance);
    m_paidAccount->setObjectName(u"CodeCle_payee"_s);
    m_paidAccount->setToolTip(u"Ayant droit payé à la place de celui-ci ; vide : lui-même"_s);
    money->addRow(u"Compte payé"_s, m_paidAccount);
    m_binder->bind(u"CodeCle_payee"_s, m_paidAccount);
    traitsLayout->addLayout(money, 3, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    buttons->addButton(u"Annuler"_s, QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFFicheOAD::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFFicheOAD::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(general);
    left->addWidget(sacem);
    left->addWidget(commercial);
    left->addWidget(traits);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(direct);
    right->addWidget(foreign);
    right->addWidget(operations);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    // Last step, after every widget is bound, so each one shows its field.
    m_binder->load(m_share);
}

// On a database error the message is shown and both lists stay without holders. Each entry reads
// "label  (key)" and carries the key as data.
void TFFicheOAD::buildHolderLists()
{
    QList<LookupItem> holders;
    try {
        holders = ShareStore(m_db).holders();
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    // The paid account alone has a blank null entry, which the tooltip describes as paying the
    // holder itself.
    m_paidAccount->addItem(QString(), QVariant());
    for (const LookupItem& holder : std::as_const(holders)) {
        const QString text = holder.label + u"  ("_s + holder.key.toString() + u')';
        m_holder->addItem(text, holder.key);
        m_paidAccount->addItem(text, holder.key);
    }
    // No holder selected until load picks the stored one.
    m_holder->setCurrentIndex(-1);
}

// The widgets are stored into m_share before the check, so m_share holds the edits even when the
// dialog stays open. A non-empty text from refusal skips the save; save returns a text too, and a
// database error's message joins the same path.
void TFFicheOAD::accept()
{
    m_binder->store(m_share);
    QString why = ShareStore::refusal(m_share);
    if (why.isEmpty()) {
        try {
            why = ShareStore(m_db).save(m_share);
        } catch (const DatabaseError& e) {
            why = e.message();
        }
    }
    if (!why.isEmpty()) {
        m_prompter.error(why);
        return;
    }
    QDialog::accept();
}
