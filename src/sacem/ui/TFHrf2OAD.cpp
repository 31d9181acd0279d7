#include "sacem/ui/TFHrf2OAD.h"

#include "catalogue/ui/TFListeAD.h"
#include "catalogue/ui/WorkDropTarget.h"
#include "catalogue/ui/WorkFormFields.h"
#include "catalogue/ui/WorkFormRowsModel.h"
#include "core/Database.h"
#include "core/NameOrder.h"
#include "core/Prompter.h"
#include "core/settings/FieldText.h"
#include "core/ui/grid/DataGrid.h"
#include "sacem/ExternalHolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kKind = u"EXTOE"_s;
const QStringList kPercentages{u"pown"_s, u"pcoll"_s, u"mown"_s, u"mcoll"_s};

QVariantMap rowOf(const WaitingShare& share)
{
    return {{u"nom"_s, share.nomAd}, {u"categorie"_s, share.categorie}, {u"pown"_s, share.pOwn},
            {u"pcoll"_s, share.pColl}, {u"mown"_s, share.mOwn},         {u"mcoll"_s, share.mColl}};
}

} // namespace

TFHrf2OAD::TFHrf2OAD(Database& db, Prompter& prompter, WaitingWorkRecord work, QList<WaitingShare> shares,
                     QWidget* parent)
    : RecordCard(prompter, kKind, u"Hrf2OAD"_s, parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_work(std::move(work))
    , m_shares(std::move(shares))
    , m_storedShares(m_shares)
    , m_binder(new RecordFieldBinder(prompter, this))
{
    setObjectName(u"TFHrf2OAD"_s);
    setWindowTitle(u"Oeuvre en attente"_s);

    auto* tabs = new QTabWidget(body());
    tabs->addTab(buildGeneralPage(), u"Généralités"_s);
    tabs->addTab(buildOtherPage(), u"Divers"_s);
    auto* save = new QPushButton(u"Enregistrer sans fermer"_s, body());
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TFHrf2OAD::enregistrer);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(tabs);
    layout->addWidget(buildSharesBox(), 1);
    layout->addWidget(save, 0, Qt::AlignRight);

    fillChoices();
    m_binder->applyWidths(m_work);
    showWork();
    connect(m_binder, &RecordFieldBinder::edited, this, &TFHrf2OAD::markEdited);
}

QWidget* TFHrf2OAD::buildGeneralPage()
{
    auto* page = new QWidget(this);
    m_title = new QLineEdit(page);
    m_cotage = new QLineEdit(page);
    m_code = new QLineEdit(page);
    auto* contract = new QLineEdit(page);
    auto* nationality = new QLineEdit(page);
    auto* comments = new QLineEdit(page);
    auto* numImport = new QLineEdit(page);
    numImport->setReadOnly(true);
    auto* numExport = new QLineEdit(page);
    numExport->setReadOnly(true);
    m_company = new QComboBox(page);
    auto* subtitle = new QLineEdit(page);
    auto* particular = new QCheckBox(u"Contrat particulier"_s, page);
    const QList<std::pair<QString, QWidget*>> fields{
        {u"Titre"_s, m_title},         {u"Cotage"_s, m_cotage},       {u"CodeSacem"_s, m_code},
        {u"CodeContrat"_s, contract},  {u"Nationalite"_s, nationality}, {u"Commentaires"_s, comments},
        {u"NumImport"_s, numImport},   {u"NumExport"_s, numExport},   {u"SousTitre"_s, subtitle}};
    for (const auto& [field, widget] : fields) {
        widget->setObjectName(field);
        m_binder->bind(field, static_cast<QLineEdit*>(widget));
    }
    m_binder->bind(u"idsociete"_s, m_company);
    m_binder->bind(u"contratparticulier"_s, particular);

    // Two columns, so that the shares below keep the room they need.
    auto* left = new QFormLayout;
    left->addRow(u"Titre"_s, m_title);
    left->addRow(u"N° cotage"_s, m_cotage);
    left->addRow(u"Code SACEM"_s, m_code);
    left->addRow(u"Code contrat"_s, contract);
    left->addRow(u"Nationalité"_s, nationality);
    left->addRow(u"Sous-titre"_s, subtitle);
    auto* right = new QFormLayout;
    right->addRow(u"Commentaires"_s, comments);
    right->addRow(u"N° import"_s, numImport);
    right->addRow(u"N° Export"_s, numExport);
    right->addRow(u"Société"_s, m_company);
    right->addRow(QString(), particular);
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    return page;
}

QWidget* TFHrf2OAD::buildOtherPage()
{
    auto* page = new QWidget(this);
    auto* left = new QFormLayout;
    for (const auto& [field, caption] : QList<std::pair<QString, QString>>{
             {u"DateCrea"_s, u"Date de création"_s}, {u"DatePubli"_s, u"Date de publication"_s},
             {u"DateEnreg"_s, u"Date d'enregistrement"_s}}) {
        auto* date = new DateField(page);
        date->setObjectName(field);
        m_binder->bind(field, date);
        left->addRow(caption, date);
    }
    m_depositor = new QComboBox(page);
    m_depositor->setObjectName(u"CAEsoused"_s);
    left->addRow(u"CAE du sous-éditeur"_s, m_depositor);
    connect(m_depositor, &QComboBox::activated, this, &TFHrf2OAD::depositorChosen);
    auto* right = new QFormLayout;
    for (const auto& [field, caption] : QList<std::pair<QString, QString>>{
             {u"Territoire"_s, u"Territoire"_s}, {u"Reversion"_s, u"Réversion"_s},
             {u"Premarquage"_s, u"Prémarquage"_s}, {u"NomFichier"_s, u"Fichier"_s}, {u"ISWC"_s, u"ISWC"_s}}) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(field);
        m_binder->bind(field, edit);
        right->addRow(caption, edit);
    }
    auto* notes = new QPlainTextEdit(page);
    notes->setMaximumHeight(60);
    m_binder->bind(u"Observations"_s, notes);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(columns);
    layout->addWidget(new QLabel(u"Observations"_s, page));
    layout->addWidget(notes);
    return page;
}

QWidget* TFHrf2OAD::buildSharesBox()
{
    auto* box = new QGroupBox(u"Ayants droit"_s, this);
    QList<GridColumn> columns;
    const QList<std::pair<QString, QString>> captions{
        {u"nom"_s, u"Ayant Droit"_s},       {u"categorie"_s, u"Categorie"_s},   {u"pown"_s, u"DEP Possédé"_s},
        {u"pcoll"_s, u"DEP Collecté"_s},    {u"mown"_s, u"DRM Possédé"_s},      {u"mcoll"_s, u"DRM Collecté"_s}};
    for (const auto& [field, caption] : captions) {
        GridColumn c;
        c.field = field;
        c.caption = caption;
        c.width = field == u"nom"_s ? 220 : 90;
        if (kPercentages.contains(field)) {
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            c.displayFormat = u"##0.00"_s;
            c.summary = {GridSummary::Kind::Sum, u"##0.00"_s};
        }
        columns << c;
    }
    m_model = new WorkFormRowsModel({u"nom"_s, u"categorie"_s, u"pown"_s, u"pcoll"_s, u"mown"_s, u"mcoll"_s}, this);
    m_model->setEditor(QStringList{u"categorie"_s} + kPercentages,
                       [this](int row, const QString& field, const QVariant& value) -> std::optional<QVariant> {
                           if (row < 0 || row >= m_shares.size())
                               return std::nullopt;
                           WaitingShare& share = m_shares[row];
                           if (field == u"categorie"_s) {
                               share.categorie = value.toString().trimmed().toUpper().left(3);
                               sharesChanged();
                               return share.categorie;
                           }
                           const ParsedField number = fieldtext::parseNumber(value.toString());
                           if (!number.ok)
                               return std::nullopt;
                           QVariant& slot = field == u"pown"_s    ? share.pOwn
                                            : field == u"pcoll"_s ? share.pColl
                                            : field == u"mown"_s  ? share.mOwn
                                                                  : share.mColl;
                           slot = number.value;
                           sharesChanged();
                           return number.value;
                       });
    m_grid = new DataGrid(box);
    m_grid->setPrompter(&m_prompter);
    m_grid->setLayoutKey(u"Hrf2OAD/gShares"_s);
    m_grid->setModel(m_model, columns);
    m_grid->setFooterVisible(true);
    m_grid->setFooterStyle([this](int column, const QVariant&) -> std::optional<QColor> {
        if (totalIsValid(column))
            return std::nullopt;
        return QColor(Qt::red);
    });
    m_grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->view()->setToolTip(
        u"Pour ajouter un ayant droit du Lirado, faites-le glisser depuis la liste des ayants droit"_s);
    new WorkDropTarget(m_grid->view()->viewport(), QString::fromLatin1(kRightsHolderListMimeType),
                       [this](const QStringList& keys) { adoptHolders(keys); });

    m_holderChoice = new QComboBox(box);
    m_holderChoice->setObjectName(u"choixAyantDroit"_s);
    auto* add = new QPushButton(u"Ajouter un ayant droit"_s, box);
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &TFHrf2OAD::ajouterAyantDroit);
    auto* remove = new QPushButton(u"Supprimer un ayant droit"_s, box);
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, &TFHrf2OAD::supprimerAyantDroit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_holderChoice, 1);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    return box;
}

void TFHrf2OAD::fillChoices()
{
    try {
        m_company->addItem(QString(), QVariant());
        QSqlQuery companies = m_db.select(u"SELECT id, nom FROM societes ORDER BY id"_s);
        while (companies.next())
            m_company->addItem(companies.value(1).toString(), companies.value(0).toLongLong());
        QSqlQuery holders = m_db.select(u"SELECT id, nom, \"type\", codecae FROM extad ORDER BY "_s +
                                        nameorder::sqlOrder(u"nom"_s) + u", id"_s);
        m_depositor->addItem(QString(), QVariant());
        while (holders.next()) {
            const QString type = holders.value(2).toString();
            m_holderChoice->addItem(holders.value(1).toString() + (type.isEmpty() ? QString() : u" ("_s + type + u')'),
                                    holders.value(0).toLongLong());
            if (type == ExternalHolderStore::kSubPublisherType)
                m_depositor->addItem(holders.value(3).toString() + u" - "_s + holders.value(1).toString(),
                                     holders.value(0).toLongLong());
        }
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}

TFHrf2OAD* TFHrf2OAD::open(ListWindowManager& windows, Database& db, Prompter& prompter, int id)
{
    if (id == 0) {
        WaitingWorkRecord work;
        // Entered by hand, as the holders entered by hand.
        work.setValue(u"NumImport"_s, 0);
        return windows.showNewWindow<TFHrf2OAD>(db, prompter, std::move(work), QList<WaitingShare>());
    }
    for (QWidget* window : windows.windows()) {
        auto* card = qobject_cast<TFHrf2OAD*>(window);
        if (card && card->workId() == id) {
            windows.activate(card);
            return card;
        }
    }
    try {
        WaitingWorkStore store(db);
        std::optional<WaitingWorkRecord> work = store.load(id);
        if (!work) {
            prompter.error(u"Cette oeuvre n'existe plus : un autre poste l'a supprimée."_s);
            return nullptr;
        }
        return windows.showNewWindow<TFHrf2OAD>(db, prompter, std::move(*work), store.shares(id));
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return nullptr;
    }
}

void TFHrf2OAD::showWork()
{
    m_binder->load(m_work);
    showShares();
    // The depositor is the sub-publisher of the depositing "SE" share.
    m_depositor->setCurrentIndex(0);
    for (const WaitingShare& share : std::as_const(m_shares)) {
        if (share.isDeposant && share.categorie == u"SE"_s) {
            const int index = m_depositor->findData(share.idAd);
            if (index >= 0)
                m_depositor->setCurrentIndex(index);
        }
    }
    setEditing(false);
}

void TFHrf2OAD::showShares()
{
    QList<QVariantMap> rows;
    for (const WaitingShare& share : std::as_const(m_shares))
        rows << rowOf(share);
    m_model->setRows(rows);
    m_grid->recomputeSummaries();
}

void TFHrf2OAD::sharesChanged()
{
    m_sharesEdited = true;
    markEdited();
    m_grid->recomputeSummaries();
}

bool TFHrf2OAD::totalIsValid(int gridColumn) const
{
    const QString field = gridColumn >= 0 && gridColumn < m_grid->columns().size()
                              ? m_grid->columns().at(gridColumn).field
                              : QString();
    if (!kPercentages.contains(field))
        return true;
    const WaitingShareTotals totals = WaitingShareTotals::of(m_shares);
    const double total = field == u"pown"_s    ? totals.pOwn
                         : field == u"pcoll"_s ? totals.pColl
                         : field == u"mown"_s  ? totals.mOwn
                                               : totals.mColl;
    return WaitingShareTotals::isValid(total);
}

void TFHrf2OAD::depositorChosen()
{
    const QVariant chosen = m_depositor->currentData();
    if (chosen.isNull())
        return;
    const qint64 idAd = chosen.toLongLong();
    for (WaitingShare& share : m_shares) {
        if (share.isDeposant && share.categorie == u"SE"_s) {
            share.idAd = idAd;
            share.nomAd = m_depositor->currentText().section(u" - "_s, 1);
        }
    }
    QString cae;
    try {
        cae = m_db.scalar(u"SELECT codecae FROM extad WHERE id = ?"_s, {idAd}).toString();
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    m_work.setValue(u"CAEsoused"_s, cae);
    showShares();
    sharesChanged();
}

void TFHrf2OAD::ajouterAyantDroit()
{
    const QVariant chosen = m_holderChoice->currentData();
    if (chosen.isNull()) {
        m_prompter.warn(u"Vous devez choisir au moins un ayant droit\r\nCréation annulée."_s);
        return;
    }
    addShareOf(chosen.toLongLong());
}

void TFHrf2OAD::addShareOf(qint64 idAd)
{
    WaitingShare share;
    share.idAd = idAd;
    try {
        if (const std::optional<QVariantList> holder =
                m_db.firstRow(u"SELECT nom, \"type\" FROM extad WHERE id = ?"_s, {idAd})) {
            share.nomAd = holder->at(0).toString();
            share.categorie = holder->at(1).toString() == u"Publisher"_s ? u"E"_s : u"CA"_s;
        }
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    m_shares.append(share);
    m_model->appendRow(rowOf(share));
    sharesChanged();
}

int TFHrf2OAD::adoptHolders(const QStringList& keys)
{
    int added = 0;
    try {
        ExternalHolderStore holders(m_db);
        for (const QString& key : keys) {
            if (const std::optional<qint64> id = holders.adopt(key)) {
                addShareOf(*id);
                ++added;
            }
        }
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    if (added > 0)
        ListWindowManager::refreshLists(u"EXTAD"_s);
    return added;
}

void TFHrf2OAD::supprimerAyantDroit()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_shares.size())
        return;
    if (m_prompter.ask(u"Effacer cet ayant droit ?"_s, Choices::YesNo, Answer::No) != Answer::Yes)
        return;
    m_shares.removeAt(row);
    m_model->removeRowAt(row);
    sharesChanged();
}

WaitingWorkRecord TFHrf2OAD::currentRecord() const
{
    WaitingWorkRecord work = m_work;
    m_binder->store(work);
    work.setValue(u"CAEsoused"_s, m_work.value(u"CAEsoused"_s));
    return work;
}

bool TFHrf2OAD::isEditing() const
{
    return m_sharesEdited || currentRecord().isModified();
}

QString TFHrf2OAD::closeQuestion() const
{
    return u"Enregistrer les modifications apportées à cette oeuvre ?"_s;
}

bool TFHrf2OAD::enregistrer()
{
    return save();
}

bool TFHrf2OAD::save()
{
    WaitingWorkRecord work = currentRecord();
    QList<WaitingShare> shares = m_shares;
    QString refused;
    try {
        refused = WaitingWorkStore(m_db).save(work, shares);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    if (!refused.isEmpty()) {
        m_prompter.warn(refused);
        return false;
    }
    m_work = work;
    m_shares = shares;
    m_storedShares = shares;
    m_sharesEdited = false;
    setEditing(false);
    ListWindowManager::refreshLists(kKind);
    return true;
}

void TFHrf2OAD::discard()
{
    m_work.revert();
    m_shares = m_storedShares;
    m_sharesEdited = false;
    showWork();
}
