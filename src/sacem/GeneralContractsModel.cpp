/*
 * Presents ExtCG as an in-place settings table and screens each typed value before it reaches the
 * base model. A rejected value is reported to the user through the Prompter.
 */
#include "sacem/GeneralContractsModel.h"

#include "core/Prompter.h"
#include "sacem/GeneralContracts.h"

using namespace Qt::StringLiterals;

GeneralContractsModel::GeneralContractsModel(Database& db, Prompter& prompter, QObject* parent)
    : SettingsTableModel(db, prompter, tableDefinition(), parent)
    , prompter_(prompter)
{
}

SettingsTableDefinition GeneralContractsModel::tableDefinition()
{
    SettingsTableDefinition d;
    d.table = u"ExtCG"_s;
    const auto text = [](const QString& name, int width) {
        // Every column is a text field. The widths match the checks applied in setData: 9 for the
        // contract number and 8 for the dates.
        return SettingsField{name, FieldKind::Text, width, false, {}};
    };
    d.fields = {text(u"Code"_s, 9),     text(u"DateDeb"_s, 8),   text(u"DateFin"_s, 8), text(u"CodeCed"_s, 15),
                text(u"NomCed"_s, 40),  text(u"CodeCess"_s, 15), text(u"NomCess"_s, 40)};
    // COALESCE puts null values together with empty ones, so rows without a code sort first on
    // every engine instead of wherever that engine places nulls.
    d.orderBy = u"COALESCE(Code, ''), COALESCE(CodeCed, ''), COALESCE(CodeCess, '')"_s;
    d.firstField = u"Code"_s;
    d.deletionQuestion = u"Voulez-vous vraiment supprimer ce contrat ?\r\nCette opération est irréversible."_s;
    d.deletionChoices = Choices::YesNo;
    return d;
}

bool GeneralContractsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role == Qt::EditRole && index.isValid()) {
        // The column index picks the field's name from the definition. An out-of-range column
        // gives an empty name, which matches none of the checks.
        const QString field = definition().fields.value(index.column()).name;
        const QString text = value.toString();
        QString refusal;
        if (field == u"Code")
            refusal = generalcontracts::codeRefusal(text);
        else if (field == u"CodeCed" || field == u"CodeCess")
            refusal = generalcontracts::caeRefusal(text);
        else if (field == u"DateDeb" || field == u"DateFin")
            refusal = generalcontracts::dateRefusal(text);
        if (!refusal.isEmpty()) {
            prompter_.error(refusal);
            // The base model is not called, so the cell keeps its previous value once the error
            // has been shown.
            return false;
        }
        // Codes and dates are stored trimmed, in the form the checks accepted. The two name
        // columns are passed on as typed, surrounding spaces included.
        if (field != u"NomCed" && field != u"NomCess")
            return SettingsTableModel::setData(index, text.trimmed(), role);
    }
    // Other roles, invalid indexes and name edits reach the base model with the value unchanged.
    return SettingsTableModel::setData(index, value, role);
}
