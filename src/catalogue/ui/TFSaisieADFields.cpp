/*
 * Builds the widgets of the rights-holder card's record fields and keeps, for each widget, the
 * field it shows and its kind. The tab builders create their pages by calling the binder's
 * factories, so every widget they place is bound. load then fills all bound widgets from a record,
 * and collect writes them back, both in the order the widgets were made. Drop-downs keep at most
 * one extra item for a stored value that is not among their choices, and number fields forward
 * refused input to a handler that can be set at any time.
 */
#include "catalogue/ui/TFSaisieADFields.h"

#include "catalogue/CollectingSocieties.h"
#include "catalogue/RightsHolderRecord.h"
#include "core/ui/config/NumberEdit.h"
#include "core/ui/grid/GridDateDelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

void HolderFieldBinder::add(const QString& field, Kind kind, QWidget* widget)
{
    // The object name becomes the field name. The hash key is lowercased, so widget() finds a
    // field whatever its case. A field added twice gets two bindings, but only the latest widget
    // is in the hash.
    widget->setObjectName(field);
    m_bindings.append({field, kind, widget});
    m_widgets.insert(field.toLower(), widget);
}

QLineEdit* HolderFieldBinder::text(const QString& field, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The length limit comes from the record's field description; an unknown field, or a width of
    // zero, sets none.
    if (const RightsHolderField* f = RightsHolderRecord::field(field); f && f->width > 0)
        edit->setMaxLength(f->width);
    add(field, Kind::Text, edit);
    return edit;
}

QCheckBox* HolderFieldBinder::check(const QString& field, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    add(field, Kind::Check, box);
    return box;
}

NumberEdit* HolderFieldBinder::number(const QString& field, const QString& pattern, QWidget* parent,
                                      const QString& emptyText)
{
    auto* edit = new NumberEdit(parent);
    edit->setDisplayPattern(pattern);
    edit->setPlaceholderText(emptyText);
    const RightsHolderField* f = RightsHolderRecord::field(field);
    // Integer fields accept only whole numbers from 0 to 9999: 12.5 or 10000 is refused. Other
    // kinds keep NumberEdit's own acceptance.
    if (f && f->kind == FieldKind::Integer)
        edit->setAcceptance([](double v) { return v == std::floor(v) && v >= 0 && v <= 9999; });
    // The handler is looked up when a refusal happens, so it may be set after the tabs are built.
    // The lambda captures this, so the binder must outlive its number fields. The connection's
    // context is the edit itself, so it ends with that widget.
    QObject::connect(edit, &NumberEdit::valueRefused, edit, [this](const QString& text) {
        if (m_refused)
            m_refused(text);
    });
    add(field, Kind::Number, edit);
    return edit;
}

GridDateEditor* HolderFieldBinder::date(const QString& field, QWidget* parent)
{
    auto* editor = new GridDateEditor(parent);
    add(field, Kind::Date, editor);
    return editor;
}

QComboBox* HolderFieldBinder::choice(const QString& field, const QList<LookupItem>& items, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // The first item is blank, with a null value; showChoice selects it for an empty value.
    combo->addItem(QString(), QVariant());
    for (const LookupItem& item : items)
        combo->addItem(item.label, item.key);
    add(field, Kind::Choice, combo);
    return combo;
}

QComboBox* HolderFieldBinder::society(const QString& field, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->addItem(QString(), QVariant());
    for (const CollectingSociety& s : collectingsocieties::all())
        combo->addItem(s.code + u" - "_s + s.description, s.code);
    combo->setMaxVisibleItems(20);
    add(field, Kind::Society, combo);
    return combo;
}

// The items past the choices are values that were stored before: one at
// most, put back each time a record is shown.
void HolderFieldBinder::showChoice(QComboBox* combo, const QVariant& value)
{
    // The "extraItem" property holds the index of the added item. 0 means none, since index 0 is
    // always the blank item. Removing it first prevents a value from the previous record from
    // matching the new one.
    const int extra = combo->property("extraItem").toInt();
    if (extra > 0) {
        combo->removeItem(extra);
        combo->setProperty("extraItem", 0);
    }
    // A null value and an empty string both show the blank item.
    if (value.isNull() || value.toString().isEmpty()) {
        combo->setCurrentIndex(0);
        return;
    }
    const int found = combo->findData(value);
    if (found >= 0) {
        combo->setCurrentIndex(found);
        return;
    }
    // An unknown value is added with its own text as label and as data, so collect writes it back
    // unchanged unless another item is chosen.
    combo->addItem(value.toString(), value);
    combo->setProperty("extraItem", combo->count() - 1);
    combo->setCurrentIndex(combo->count() - 1);
}

void HolderFieldBinder::showSociety(QComboBox* combo, const QString& stored)
{
    // With exactly one matching society, its full code is selected. With none, showChoice shows
    // the stored text as an extra item. With several, the shown item is relabelled with every
    // candidate, in the form "X (A ou B)".
    const QList<CollectingSociety> matches = collectingsocieties::matching(stored);
    if (matches.size() == 1) {
        showChoice(combo, matches.first().code);
        return;
    }
    showChoice(combo, stored);
    if (matches.size() > 1) {
        // The four characters kept cannot tell these societies apart.
        QStringList codes;
        for (const CollectingSociety& s : matches)
            codes << s.code;
        combo->setItemText(combo->currentIndex(), stored + u" ("_s + codes.join(u" ou "_s) + u')');
    }
}

void HolderFieldBinder::load(const RightsHolderRecord& record)
{
    // Bindings are visited in the order they were made. Each static_cast relies on the kind stored
    // by the factory that made the widget.
    for (const Binding& b : std::as_const(m_bindings)) {
        const QVariant value = record.value(b.field);
        switch (b.kind) {
        case Kind::Text:
            static_cast<QLineEdit*>(b.widget)->setText(value.toString());
            break;
        case Kind::Check:
            static_cast<QCheckBox*>(b.widget)->setChecked(value.toBool());
            break;
        case Kind::Number:
            static_cast<NumberEdit*>(b.widget)->setValue(value);
            break;
        case Kind::Date:
            // A null value becomes nullopt, so the editor shows no date.
            static_cast<GridDateEditor*>(b.widget)->setDate(value.isNull() ? std::nullopt
                                                                           : std::optional(value.toDate()));
            break;
        case Kind::Choice:
            showChoice(static_cast<QComboBox*>(b.widget), value);
            break;
        case Kind::Society:
            showSociety(static_cast<QComboBox*>(b.widget), value.toString());
            break;
        }
    }
}

void HolderFieldBinder::collect(RightsHolderRecord& record) const
{
    // A number is taken when its field loses the focus.
    if (auto* typing = qobject_cast<NumberEdit*>(QApplication::focusWidget()); typing && m_widgets.values().contains(typing))
        typing->clearFocus();
    for (const Binding& b : m_bindings) {
        switch (b.kind) {
        case Kind::Text:
            record.setValue(b.field, static_cast<QLineEdit*>(b.widget)->text());
            break;
        case Kind::Check:
            record.setValue(b.field, static_cast<QCheckBox*>(b.widget)->isChecked());
            break;
        case Kind::Number:
            record.setValue(b.field, static_cast<NumberEdit*>(b.widget)->value());
            break;
        case Kind::Date: {
            const std::optional<QDate> day = static_cast<GridDateEditor*>(b.widget)->date();
            // An empty date is stored as a null value.
            record.setValue(b.field, day ? QVariant(*day) : QVariant());
            break;
        }
        case Kind::Choice:
            // The blank item gives a null value; an extra item gives back the stored value it was
            // made from.
            record.setValue(b.field, static_cast<QComboBox*>(b.widget)->currentData());
            break;
        case Kind::Society:
            record.setValue(b.field,
                            collectingsocieties::storedCode(static_cast<QComboBox*>(b.widget)->currentData().toString()));
            break;
        }
    }
}

namespace {

QGroupBox* group(const QString& title, QWidget* parent)
{
    return new QGroupBox(title, parent);
}

} // namespace

// General tab: the address form, then the bank details. The three further address lines have empty
// labels, so they line up under "Adresse".
QWidget* buildGeneralTab(HolderFieldBinder& fields, QWidget* parent)
{
    auto* page = new QWidget(parent);

    QGroupBox* address = group(u"Coordonnées"_s, page);
    auto* form = new QFormLayout(address);
    form->addRow(u"Destinataire postal"_s, fields.text(u"DestinatairePostal"_s, address));
    form->addRow(u"Adresse"_s, fields.text(u"Adr1"_s, address));
    form->addRow(QString(), fields.text(u"Adr2"_s, address));
    form->addRow(QString(), fields.text(u"Adr3"_s, address));
    form->addRow(QString(), fields.text(u"Adr4"_s, address));
    form->addRow(u"Téléphone"_s, fields.text(u"Tel1"_s, address));
    form->addRow(u"Fax"_s, fields.text(u"Fax1"_s, address));
    form->addRow(u"E-mail"_s, fields.text(u"Email"_s, address));
    form->addRow(QString(), fields.check(u"IsSociete"_s, u"Société"_s, address));

    QGroupBox* bank = group(u"Relevé d'Identité Bancaire"_s, page);
    auto* grid = new QGridLayout(bank);
    // Each part has its caption on row 0 and its field on row 1, in its own column. The stretch
    // factors 2, 2, 4 and 1 make the account number the widest, and the key the narrowest.
    const struct {
        QString caption;
        QString field;
        int stretch;
    } parts[] = {{u"Banque"_s, u"RIBBanque"_s, 2},
                 {u"Guichet"_s, u"RIBGuichet"_s, 2},
                 {u"N° de compte"_s, u"RIBCompte"_s, 4},
                 {u"Clé"_s, u"RIBCle"_s, 1}};
    int column = 0;
    for (const auto& part : parts) {
        grid->addWidget(new QLabel(part.caption, bank), 0, column);
        grid->addWidget(fields.text(part.field, bank), 1, column);
        grid->setColumnStretch(column, part.stretch);
        ++column;
    }

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(address);
    layout->addWidget(bank);
    layout->addStretch(1);
    return page;
}

// Miscellaneous tab; the nationality drop-down takes the lookup items it is given.
QWidget* buildMiscTab(HolderFieldBinder& fields, const QList<LookupItem>& nationalities, QWidget* parent)
{
    auto* page = new QWidget(parent);

    QGroupBox* statement = group(u"Apparence du décompte"_s, page);
    auto* checks = new QVBoxLayout(statement);
    checks->addWidget(fields.check(u"EnAnglais"_s, u"Décompte en anglais"_s, statement));
    checks->addWidget(fields.check(u"DecVoirDetail"_s, u"Voir les détails"_s, statement));
    checks->addWidget(fields.check(u"DecVoirResume"_s, u"Voir résumé par type de droits"_s, statement));
    checks->addWidget(fields.check(u"DecVoirTotRub"_s, u"Voir le regroupement de provenances"_s, statement));
    checks->addWidget(fields.check(u"DecVoirTotType"_s, u"Voir le regroupement par type de droits"_s, statement));

    QGroupBox* international = group(u"International"_s, page);
    auto* form = new QFormLayout(international);
    form->addRow(u"Nationalité"_s, fields.choice(u"Nationalite"_s, nationalities, international));
    form->addRow(u"Société DE"_s, fields.society(u"SocieteDE"_s, international));
    form->addRow(u"Société DR"_s, fields.society(u"SocieteDR"_s, international));
    form->addRow(u"Code CAE"_s, fields.text(u"CodeCAE"_s, international));
    // An empty withholding rate shows "Aucune" instead of a blank field.
    NumberEdit* withholding = fields.number(u"RetenueSource"_s, u"##0.00 %"_s, international, u"Aucune"_s);
    withholding->setMaximumWidth(120);
    form->addRow(u"Retenue à la source"_s, withholding);
    form->addRow(QString(),
                 fields.check(u"Etranger"_s, u"Pas de charges sociales (réside à l'étranger)"_s, international));

    QGroupBox* management = group(u"Gestion éditoriale"_s, page);
    auto* managed = new QVBoxLayout(management);
    managed->addWidget(fields.check(u"GereParLirado"_s, u"Géré par le Lirado"_s, management));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(statement);
    layout->addWidget(international);
    layout->addWidget(management);
    layout->addStretch(1);
    return page;
}

// Succession tab: six heirs on grid rows 1 to 6 under a header row, bound to Heritier1 to
// Heritier6 and Heritier1Pct to Heritier6Pct, with the heir's number in column 0.
QWidget* buildSuccessionTab(HolderFieldBinder& fields, QWidget* parent)
{
    auto* page = new QWidget(parent);
    QCheckBox* deceased = fields.check(u"Decede"_s, u"L'ayant-droit est décédé"_s, page);

    QGroupBox* heirs = group(u"Succession"_s, page);
    auto* grid = new QGridLayout(heirs);
    grid->addWidget(new QLabel(u"Héritiers"_s, heirs), 0, 1);
    grid->addWidget(new QLabel(u"Part (%)"_s, heirs), 0, 2);
    for (int i = 1; i <= 6; ++i) {
        const QString n = QString::number(i);
        grid->addWidget(new QLabel(n, heirs), i, 0);
        grid->addWidget(fields.text(u"Heritier"_s + n, heirs), i, 1);
        NumberEdit* share = fields.number(u"Heritier"_s + n + u"Pct"_s, u"##0.00"_s, heirs);
        share->setMaximumWidth(90);
        grid->addWidget(share, i, 2);
    }
    // Only the name column takes extra width.
    grid->setColumnStretch(1, 1);

    QGroupBox* biography = group(u"Biographie"_s, page);
    auto* form = new QFormLayout(biography);
    // The pattern "0" shows no decimals. If the record marks these fields as Integer, number()
    // also limits them to 0 to 9999.
    NumberEdit* born = fields.number(u"AnneeNaissance"_s, u"0"_s, biography);
    NumberEdit* died = fields.number(u"AnneeDeces"_s, u"0"_s, biography);
    born->setMaximumWidth(70);
    died->setMaximumWidth(70);
    form->addRow(u"Année de naissance"_s, born);
    form->addRow(u"Année de décès"_s, died);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(deceased);
    layout->addWidget(heirs);
    layout->addWidget(biography);
    layout->addStretch(1);
    return page;
}

// Preference tab: the contract flag, two dates, and four money totals that share one pattern and
// width.
QWidget* buildPreferenceTab(HolderFieldBinder& fields, QWidget* parent)
{
    auto* page = new QWidget(parent);
    QCheckBox* preference =
        fields.check(u"Preference"_s, u"L'ayant-droit bénéficie d'un contrat de préférence"_s, page);

    QGroupBox* dates = group(u"Versements / créance"_s, page);
    auto* when = new QFormLayout(dates);
    GridDateEditor* payment = fields.date(u"ProchainVersement"_s, dates);
    GridDateEditor* assignment = fields.date(u"ProchaineCessionCreance"_s, dates);
    payment->setMaximumWidth(300);
    assignment->setMaximumWidth(300);
    when->addRow(u"Prochain versement"_s, payment);
    when->addRow(u"Renouvellement de la cession de créance"_s, assignment);

    QGroupBox* totals = group(u"Bilan"_s, page);
    auto* form = new QFormLayout(totals);
    const struct {
        QString caption;
        QString field;
    } amounts[] = {{u"Total versé à l'ayant droit"_s, u"PTotalVerse"_s},
                   {u"Total perçu (droits éditoriaux)"_s, u"PTotalPercu"_s},
                   {u"Total des remboursements SACEM"_s, u"PTotalRembSacem"_s},
                   {u"Total des frais à la charge de l'ayant droit"_s, u"TotalFrais"_s}};
    for (const auto& amount : amounts) {
        NumberEdit* edit = fields.number(amount.field, u"### ##0.00 €"_s, totals);
        edit->setMaximumWidth(160);
        form->addRow(amount.caption, edit);
    }

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(preference);
    layout->addWidget(dates);
    layout->addWidget(totals);
    layout->addStretch(1);
    return page;
}
