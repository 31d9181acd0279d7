#include "distributions/ui/TFSaisieDroitsDirects.h"

#include "catalogue/ui/WorkFormFields.h"
#include "commerce/SongBooks.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/config/NumberEdit.h"
#include "distributions/DirectRightKinds.h"
#include "distributions/ui/GridPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QString kKind = u"DROITSDIRECTS"_s;

// Song-book numbers come back from the engines as int or long long.
QVariant bookKey(const QVariant& id)
{
    return id.isNull() ? QVariant() : QVariant(id.toLongLong());
}

template <class Read>
auto readOrTell(Prompter& prompter, Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return {};
    }
}

} // namespace

TFSaisieDroitsDirects::TFSaisieDroitsDirects(Database& db, Prompter& prompter, DirectRightRecord record,
                                             QWidget* parent)
    : RecordCard(prompter, kKind, {}, parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_record(std::move(record))
    , m_binder(new RecordFieldBinder(prompter, this))
{
    setObjectName(u"TFSaisieDroitsDirects"_s);
    setWindowTitle(u"Saisie de droits directs"_s);

    auto* tabs = new QTabWidget(body());
    tabs->addTab(buildEntryTab(), u"Saisie"_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);

    loadChoices();
    showRecord();
    connect(m_kind, &QComboBox::currentIndexChanged, this, &TFSaisieDroitsDirects::applyKindRules);
    connect(m_imputation, &QComboBox::currentIndexChanged, this, &TFSaisieDroitsDirects::applyKindRules);
}

QWidget* TFSaisieDroitsDirects::buildEntryTab()
{
    auto* page = new QWidget(this);
    m_kind = new QComboBox(page);
    m_kind->setObjectName(u"TypeDroits"_s);
    m_provenance = new QLineEdit(page);
    m_provenance->setObjectName(u"provenance"_s);
    m_provenance->setToolTip(u"Ce libellé apparaîtra sur le décompte"_s);
    m_imputation = new QComboBox(page);
    m_imputation->setObjectName(u"imputation"_s);
    for (const directrightkinds::Imputation& choice : directrightkinds::imputations())
        m_imputation->addItem(choice.label, qlonglong(choice.value));

    m_songBook = new GridPicker({u"Titre"_s, u"Auteurs"_s}, 0, page);
    m_songBook->setObjectName(u"id_recueil"_s);
    m_songBook->setColumnWidths({260, 220});
    m_period = new QSpinBox(page);
    m_period->setObjectName(u"periode"_s);
    m_period->setRange(0, DirectRightStore::kLastPeriod);
    m_period->setMaximumWidth(90);
    m_work = new GridPicker({u"Cocv"_s, u"TitreLong"_s, u"Cotage"_s, u"Societe"_s}, 1, page);
    m_work->setObjectName(u"cocv"_s);
    m_work->setColumnWidths({90, 280, 90, 150});
    m_work->alsoSearch(0); // the code, for those who know it

    m_amount = new NumberEdit(page);
    m_amount->setObjectName(u"montant"_s);
    m_amount->setDisplayPattern(u"### ##0.00"_s);
    m_amount->setMaximumWidth(140);
    m_amountLabel = new QLabel(page);
    m_amountLabel->setBuddy(m_amount);
    m_currency = new QComboBox(page);
    m_currency->setObjectName(u"devise"_s);
    m_quantity = new NumberEdit(page);
    m_quantity->setObjectName(u"quantite"_s);
    m_quantity->setDisplayPattern(u"0"_s);
    m_quantity->setAcceptance([](double copies) {
        return copies == std::floor(copies) && std::abs(copies) <= std::numeric_limits<int>::max();
    });
    m_quantity->setMaximumWidth(90);
    m_credit = new QCheckBox(u"Crédit"_s, page);
    m_credit->setObjectName(u"Credit"_s);
    m_notes = new QPlainTextEdit(page);
    m_notes->setReadOnly(true);
    m_notes->setMaximumHeight(80);

    m_form = new QFormLayout;
    m_form->addRow(u"Type de droits"_s, m_kind);
    m_form->addRow(u"Provenance"_s, m_provenance);
    m_form->addRow(u"Imputation"_s, m_imputation);
    m_form->addRow(u"Recueil"_s, m_songBook);
    m_form->addRow(u"Période"_s, m_period);
    m_form->addRow(u"Oeuvre"_s, m_work);
    m_form->addRow(m_amountLabel, m_amount);
    m_form->addRow(u"Monnaie"_s, m_currency);
    m_form->addRow(u"Quantité"_s, m_quantity);
    m_form->addRow(QString(), m_credit);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(m_form);
    layout->addWidget(new QLabel(u"Notes"_s, page));
    layout->addWidget(m_notes);
    layout->addStretch(1);

    m_binder->bind(u"TypeDroits"_s, m_kind);
    m_binder->bind(u"provenance"_s, m_provenance);
    m_binder->bind(u"imputation"_s, m_imputation);
    m_binder->bind(u"montant"_s, m_amount);
    m_binder->bind(u"devise"_s, m_currency);
    m_binder->bind(u"quantite"_s, m_quantity);
    m_binder->bind(u"Credit"_s, m_credit);
    return page;
}

void TFSaisieDroitsDirects::loadChoices()
{
    DirectRightStore store(m_db);
    m_kind->addItem(QString(), QVariant());
    for (const LookupItem& kind : readOrTell(m_prompter, [&] { return store.kinds(); }))
        m_kind->addItem(kind.label, kind.key);
    for (const LookupItem& currency : readOrTell(m_prompter, [&] { return store.currencies(); }))
        m_currency->addItem(currency.label, currency.key);

    QList<GridPicker::Row> books;
    for (const SongBookChoice& book : readOrTell(m_prompter, [this] { return SongBookStore(m_db).choices(); }))
        books.append({qlonglong(book.id), {book.titre, book.auteurs}});
    m_songBook->setRows(std::move(books));

    QList<GridPicker::Row> works;
    for (const WorkChoice& work : readOrTell(m_prompter, [&] { return store.works(); }))
        works.append({work.cocv, {work.cocv, work.titre, work.cotage, work.societe}});
    m_work->setRows(std::move(works));
}

void TFSaisieDroitsDirects::showRecord()
{
    m_binder->applyWidths(m_record);
    m_binder->load(m_record);
    m_songBook->setKey(bookKey(m_record.value(u"id_recueil"_s)));
    m_work->setKey(m_record.value(u"cocv"_s));
    // An empty period of an old row shows as 0, and stays empty unless changed.
    m_period->setValue(int(m_record.value(u"periode"_s).toLongLong()));
    applyKindRules();
}

DirectRightRecord TFSaisieDroitsDirects::currentRecord() const
{
    DirectRightRecord record = m_record;
    m_binder->store(record);
    record.setValue(u"id_recueil"_s, m_songBook->key());
    record.setValue(u"cocv"_s, m_work->key());
    if (!(m_record.value(u"periode"_s).isNull() && m_period->value() == 0))
        record.setValue(u"periode"_s, m_period->value());
    return record;
}

bool TFSaisieDroitsDirects::isEditing() const
{
    return currentRecord().isModified();
}

void TFSaisieDroitsDirects::applyKindRules()
{
    const directrightkinds::FieldRules rules = directrightkinds::rulesFor(m_kind->currentData().toString());
    m_form->setRowVisible(m_songBook, rules.songBook);
    m_form->setRowVisible(m_work, rules.work());
    m_form->setRowVisible(m_quantity, rules.quantity);
    m_form->setRowVisible(m_currency, rules.currency);
    m_amountLabel->setText(rules.amountCaption);
}

void TFSaisieDroitsDirects::showEvent(QShowEvent* event)
{
    applyKindRules();
    RecordCard::showEvent(event);
}

QString TFSaisieDroitsDirects::closeQuestion() const
{
    return u"Cette fiche n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s;
}

bool TFSaisieDroitsDirects::save()
{
    DirectRightRecord record = currentRecord();
    QString refused;
    try {
        refused = DirectRightStore(m_db).save(record);
    } catch (const DatabaseError& e) {
        refused = e.message();
    }
    if (!refused.isEmpty()) {
        m_prompter.error(refused);
        return false;
    }
    m_record = record;
    showRecord();
    return true;
}

void TFSaisieDroitsDirects::discard()
{
    showRecord();
}

TFSaisieDroitsDirects* TFSaisieDroitsDirects::openNew(ListWindowManager& windows, Database& db, Prompter& prompter)
{
    return windows.showNewWindow<TFSaisieDroitsDirects>(db, prompter, DirectRightStore::blank());
}

TFSaisieDroitsDirects* TFSaisieDroitsDirects::openRow(ListWindowManager& windows, Database& db, Prompter& prompter,
                                                       qint64 id)
{
    for (QWidget* window : windows.windows()) {
        auto* form = qobject_cast<TFSaisieDroitsDirects*>(window);
        if (form && form->rowId() == id) {
            windows.activate(form);
            return form;
        }
    }
    std::optional<DirectRightRecord> record;
    try {
        record = DirectRightStore(db).load(id);
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return nullptr;
    }
    if (!record) {
        prompter.error(u"Ces droits n'existent plus : un autre poste les a supprimés."_s);
        return nullptr;
    }
    return windows.showNewWindow<TFSaisieDroitsDirects>(db, prompter, std::move(*record));
}

TFSaisieDroitsDirects* TFSaisieDroitsDirects::openCopyOf(ListWindowManager& windows, Database& db,
                                                          Prompter& prompter, qint64 id)
{
    std::optional<DirectRightRecord> source;
    try {
        source = DirectRightStore(db).load(id);
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return nullptr;
    }
    if (!source) {
        prompter.error(u"Ces droits n'existent plus : un autre poste les a supprimés."_s);
        return nullptr;
    }
    return windows.showNewWindow<TFSaisieDroitsDirects>(db, prompter, DirectRightStore::duplicateOf(*source));
}
