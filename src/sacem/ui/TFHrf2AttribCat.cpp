#include "sacem/ui/TFHrf2AttribCat.h"

#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/report/ReportPreview.h"
#include "sacem/ui/OriginalPublishersModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QList<GeneralContract> readContracts(Database& db, Prompter& prompter)
{
    try {
        return generalcontracts::all(db);
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return {};
    }
}

// The contract number is chosen among the general contracts, shown with
// their parties; the empty first choice takes the contract away.
class ContractChoiceDelegate final : public QStyledItemDelegate {
public:
    ContractChoiceDelegate(const OriginalPublishersModel& model, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->addItem(QString(), QString());
        for (const GeneralContract& contract : m_model.contracts())
            box->addItem(OriginalPublishersModel::choiceText(contract), contract.code);
        // The choices show the parties too: the list opens as wide as they need.
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        box->setCurrentIndex(std::max(0, box->findData(index.data(Qt::EditRole).toString())));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentData(), Qt::EditRole);
    }

private:
    const OriginalPublishersModel& m_model;
};

} // namespace

TFHrf2AttribCat::TFHrf2AttribCat(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_service(db, prompter)
    , m_model(new OriginalPublishersModel(m_service, readContracts(db, prompter), this))
    , m_grid(new QTableView(this))
{
    setObjectName(u"TFHrf2AttribCat"_s);
    setWindowTitle(u"Editeurs originaux: Attribution des contrats"_s);
    m_grid->setModel(m_model);
    m_grid->setItemDelegateForColumn(OriginalPublishersModel::ContractColumn,
                                     new ContractChoiceDelegate(*m_model, m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->horizontalHeader()->setSectionResizeMode(OriginalPublishersModel::NameColumn, QHeaderView::Stretch);
    m_grid->setColumnWidth(OriginalPublishersModel::ContractColumn, 160);
    m_grid->verticalHeader()->hide();

    auto* createAuto = new QPushButton(u"Créer auto"_s, this);
    createAuto->setToolTip(u"Créer automatiquement les éditeurs originaux saisis manuellement"_s);
    auto* withoutContract = new QPushButton(u"Liste des éditeurs originaux sans contrat"_s, this);
    auto* remove = new QPushButton(u"Supprimer de la liste"_s, this);
    auto* closing = new QPushButton(u"Fermer"_s, this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {createAuto, withoutContract, remove}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    closing->setAutoDefault(false);
    buttons->addWidget(closing);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(createAuto, &QPushButton::clicked, this, &TFHrf2AttribCat::creerAuto);
    connect(withoutContract, &QPushButton::clicked, this, &TFHrf2AttribCat::imprimerSansContrat);
    connect(remove, &QPushButton::clicked, this, &TFHrf2AttribCat::supprimerDeLaListe);
    connect(closing, &QPushButton::clicked, this, &QWidget::close);
    WindowPlacement::keep(this, u"Hrf2AttribCat"_s);
}

void TFHrf2AttribCat::creerAuto()
{
    std::optional<int> added;
    {
        WaitCursor wait;
        added = m_service.createAuto();
    }
    if (!added)
        return;
    refresh();
    m_prompter.inform(QString::number(*added) + u" éditeur(s) original(aux) ajouté(s)."_s);
}

void TFHrf2AttribCat::imprimerSansContrat()
{
    try {
        ReportPreview::preview(m_service.withoutContractListing(), m_prompter, this,
                               u"Liste des éditeurs originaux sans contrat"_s);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}

void TFHrf2AttribCat::supprimerDeLaListe()
{
    const OriginalPublisher* row = m_model->publisher(m_grid->currentIndex().row());
    if (!row)
        return;
    if (m_prompter.ask(u"Supprimer "_s + row->name + u" ?\r\nCette action est irréversible ..."_s, Choices::YesNo,
                       Answer::No)
        != Answer::Yes)
        return;
    const int current = m_grid->currentIndex().row();
    if (!m_service.removeFromList(row->id))
        return;
    refresh();
    m_grid->setCurrentIndex(m_model->index(std::min(current, m_model->rowCount() - 1), 0));
}

QString TFHrf2AttribCat::listKind() const
{
    return u"EXTMATCH"_s;
}

void TFHrf2AttribCat::refresh()
{
    m_model->reload();
}
