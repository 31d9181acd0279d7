/*
 * Defines the payments, exceptional credits and balances tables of a rights holder as
 * settings-table definitions. It also provides the model that edits them, which hands the holder
 * column to SettingsTableModel as the owner column. The two helpers build fields: a plain column
 * with an optional width, or a Real amount with a display pattern. The model overrides only how an
 * unknown choice and a rejected value are shown.
 */
#include "catalogue/HolderDetailModel.h"

using namespace Qt::StringLiterals;

namespace {

SettingsField column(const QString& name, FieldKind kind, int width = 0)
{
    // Width defaults to 0. Only the text columns here pass one.
    return {name, kind, width, false, QString()};
}

SettingsField amount(const QString& name)
{
    // Every amount column shares this Real kind and the pattern "### ##0.00".
    return {name, FieldKind::Real, 0, false, u"### ##0.00"_s};
}

} // namespace

namespace holderdetails {

HolderDetailDefinition payments()
{
    HolderDetailDefinition d;
    d.table = u"Reglements"_s;
    d.key = u"id"_s;
    // The holder column is spelled differently in each table (CodeCle, codecle, Codecle), as each
    // table names it.
    d.holderField = u"CodeCle"_s;
    d.fields = {column(u"Societe"_s, FieldKind::Integer),
                column(u"DateMvt"_s, FieldKind::Date),
                column(u"Libelle"_s, FieldKind::Text, 60),
                amount(u"MontantBrut"_s),
                amount(u"MontantPaye"_s)};
    // Ending the order with the key keeps rows with the same date in a stable order.
    d.orderBy = u"DateMvt, id"_s;
    d.firstField = u"Societe"_s;
    d.deletionQuestion = u"Supprimer ce règlement ?"_s;
    d.deletionChoices = Choices::YesCancel;
    return d;
}

HolderDetailDefinition credits()
{
    HolderDetailDefinition d;
    d.table = u"CreditsEx"_s;
    d.key = u"id_creditex"_s;
    d.holderField = u"codecle"_s;
    d.fields = {column(u"Societe"_s, FieldKind::Integer),
                column(u"datecredit"_s, FieldKind::Date),
                column(u"libelle"_s, FieldKind::Text, 60),
                amount(u"montant"_s)};
    d.orderBy = u"datecredit, id_creditex"_s;
    d.firstField = u"Societe"_s;
    d.deletionQuestion = u"Supprimer ce crédit exceptionnel ?"_s;
    d.deletionChoices = Choices::YesCancel;
    return d;
}

HolderDetailDefinition balances()
{
    HolderDetailDefinition d;
    d.table = u"Comptes"_s;
    // Unlike the other two definitions, this one sets no key and leaves it at its default.
    d.holderField = u"Codecle"_s;
    d.fields = {column(u"Societe"_s, FieldKind::Integer),
                amount(u"Credit"_s),
                amount(u"Acompte"_s),
                amount(u"Frais"_s),
                column(u"LibelleFrais"_s, FieldKind::Text, 40)};
    d.orderBy = u"Societe"_s;
    d.firstField = u"Societe"_s;
    d.deletionQuestion = u"Voulez-vous vraiment supprimer cette fiche crédit ?\r\nCette opération est irréversible"_s;
    // This question offers three choices; the other two tables offer two.
    d.deletionChoices = Choices::YesNoCancel;
    return d;
}

} // namespace holderdetails

HolderDetailModel::HolderDetailModel(Database& db, Prompter& prompter, const HolderDetailDefinition& definition,
                                     QObject* parent)
    : SettingsTableModel(db, prompter, definition, definition.holderField, parent)
{
}

QString HolderDetailModel::unknownChoiceText(const QVariant& value) const
{
    // The raw value is shown as text, so a company that is no longer listed still shows its
    // number.
    return value.toString();
}

QString HolderDetailModel::invalidValueMessage(const SettingsField&, const QString& text) const
{
    // The rejected text is quoted in French guillemets. The field argument is not used.
    return u"« "_s + text + u" » n'est pas une valeur correcte pour ce champ."_s;
}
