/*
 * Builds the dialog for adding or viewing one sub-publishing record of a work. Each field widget
 * is created, named after its record field and bound to it through the binder of WorkDetailDialog.
 * The publisher and contract groups stack in a left column and the three note memos fill the right
 * one. The combined layout then goes to finish. The base class gets the sub-publishing table
 * description and the message shown when the record vanished or changed meanwhile.
 */
#include "catalogue/ui/TFSaisieSousEd.h"

#include "catalogue/WorkDetailRecords.h"
#include "catalogue/ui/WorkFormFields.h"
#include "core/ui/config/NumberEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFSaisieSousEd::TFSaisieSousEd(Database& db, Prompter& prompter, const QString& cocv, WorkDetailRecord& record,
                               QWidget* parent)
    : WorkDetailDialog(db, prompter, workdetails::subPublishing(), cocv, record,
                       u"Cette sous-édition n'existe plus : un autre poste l'a supprimée ou modifiée."_s, parent)
{
    setWindowTitle(u"Ajout/Visu d'une sous-édition"_s);

    // The three helpers create a widget, give it the field name as its object name and bind it.
    // The field name string is therefore the only link between a widget and its record field.
    const auto line = [this](const QString& field, QWidget* owner) {
        auto* edit = new QLineEdit(owner);
        edit->setObjectName(field);
        binder()->bind(field, edit);
        return edit;
    };
    const auto date = [this](const QString& field, QWidget* owner) {
        auto* edit = new DateField(owner);
        edit->setObjectName(field);
        binder()->bind(field, edit);
        return edit;
    };
    const auto memo = [this](const QString& field, QWidget* owner) {
        auto* edit = new QPlainTextEdit(owner);
        edit->setObjectName(field);
        // The Tab key moves to the next field instead of typing a tab into the memo.
        edit->setTabChangesFocus(true);
        binder()->bind(field, edit);
        return edit;
    };

    auto* publisher = new QGroupBox(u"Sous-éditeur"_s, this);
    auto* publisherForm = new QFormLayout(publisher);
    publisherForm->addRow(u"Nom"_s, line(u"NomSousEd"_s, publisher));
    publisherForm->addRow(u"Adresse"_s, line(u"AdrSousEd1"_s, publisher));
    // The rows with an empty label continue the address under "Adresse", so the address takes four
    // lines.
    publisherForm->addRow(QString(), line(u"AdrSousEd2"_s, publisher));
    publisherForm->addRow(QString(), line(u"AdrSousEd3"_s, publisher));
    publisherForm->addRow(QString(), line(u"AdrSousEd4"_s, publisher));
    publisherForm->addRow(u"Téléphone"_s, line(u"TelSousEd"_s, publisher));
    publisherForm->addRow(u"Fax"_s, line(u"FaxSousEd"_s, publisher));
    publisherForm->addRow(u"Email"_s, line(u"EmailSousEd"_s, publisher));

    auto* contract = new QGroupBox(u"Contrat"_s, this);
    auto* contractForm = new QFormLayout(contract);
    contractForm->addRow(u"Date du contrat"_s, date(u"DateContrat"_s, contract));
    contractForm->addRow(u"Expire le"_s, date(u"DateExpiration"_s, contract));
    contractForm->addRow(u"Fin de collecting"_s, date(u"DateFinCollecting"_s, contract));
    contractForm->addRow(u"Durée"_s, line(u"DureeContrat"_s, contract));
    auto* extension = memo(u"ProlongationContrat"_s, contract);
    extension->setMaximumHeight(70);
    contractForm->addRow(u"Prolongation"_s, extension);
    // The advance is built and bound by hand, since it needs a euro display pattern with a
    // separate negative form and a narrower width.
    auto* advance = new NumberEdit(contract);
    advance->setObjectName(u"Avance"_s);
    advance->setDisplayPattern(u",0.00 €;-,0.00 €"_s);
    advance->setMaximumWidth(140);
    binder()->bind(u"Avance"_s, advance);
    contractForm->addRow(u"Avance"_s, advance);

    auto* notes = new QVBoxLayout;
    notes->addWidget(new QLabel(u"Territoires"_s, this));
    // Each memo gets stretch 1, so the three share the right column's height equally while their
    // labels keep their natural height.
    notes->addWidget(memo(u"Territoires"_s, this), 1);
    notes->addWidget(new QLabel(u"Conditions"_s, this));
    notes->addWidget(memo(u"Conditions"_s, this), 1);
    notes->addWidget(new QLabel(u"Exploitation, observations"_s, this));
    notes->addWidget(memo(u"Observations"_s, this), 1);

    auto* left = new QVBoxLayout;
    left->addWidget(publisher);
    left->addWidget(contract);
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(notes, 1);

    // finish receives both columns together with the sizes 820 and 560.
    finish(columns, 820, 560);
}
