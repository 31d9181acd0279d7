#include "catalogue/ui/TFSaisieAutorisations.h"

#include "catalogue/WorkDetailRecords.h"
#include "catalogue/ui/WorkFormFields.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

TFSaisieAutorisations::TFSaisieAutorisations(Database& db, Prompter& prompter, const QString& cocv,
                                             WorkDetailRecord& record, QWidget* parent)
    : WorkDetailDialog(db, prompter, workdetails::authorisations(), cocv, record,
                       u"Cette autorisation n'existe plus : un autre poste l'a supprimée ou modifiée."_s, parent)
{
    setWindowTitle(u"Ajout/visu d'une autorisation"_s);

    auto* company = new QLineEdit(this);
    company->setObjectName(u"Societe"_s);
    binder()->bind(u"Societe"_s, company);
    auto* date = new DateField(this);
    date->setObjectName(u"Date"_s);
    binder()->bind(u"Date"_s, date);
    auto* kind = new QLineEdit(this);
    kind->setObjectName(u"Genre"_s);
    binder()->bind(u"Genre"_s, kind);
    auto* territories = new QPlainTextEdit(this);
    territories->setObjectName(u"Territoires"_s);
    territories->setTabChangesFocus(true);
    binder()->bind(u"Territoires"_s, territories);
    auto* notes = new QPlainTextEdit(this);
    notes->setObjectName(u"Notes"_s);
    notes->setTabChangesFocus(true);
    binder()->bind(u"Notes"_s, notes);

    auto* form = new QFormLayout;
    form->addRow(u"Société"_s, company);
    form->addRow(u"Date"_s, date);
    form->addRow(u"Genre"_s, kind);
    form->addRow(u"Territoires"_s, territories);
    form->addRow(u"Notes"_s, notes);

    finish(form, 560, 460);
}
