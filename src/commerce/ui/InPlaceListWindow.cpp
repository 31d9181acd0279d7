#include "commerce/ui/InPlaceListWindow.h"

#include "commerce/CommerceTables.h"
#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/settings/SettingsTableModel.h"
#include "core/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

SettingsTableModel* modelOf(Database& db, Prompter& prompter, const SettingsTableDefinition& definition,
                            const QList<std::pair<QString, QList<LookupItem>>>& lookups)
{
    auto* model = new SettingsTableModel(db, prompter, definition);
    for (const auto& [field, items] : lookups)
        model->setLookup(field, items);
    model->reload();
    return model;
}

// The drop-downs are read when the window opens; a read that fails leaves
// them empty rather than keeping the window from opening.
template <class Read>
QList<LookupItem> lookupOf(Prompter& prompter, Read read)
{
    try {
        return read();
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
        return {};
    }
}

} // namespace

InPlaceListWindow::InPlaceListWindow(SettingsTableModel* model, const QStringList& captions, Prompter& prompter,
                                     QString closeQuestion, QWidget* parent)
    : SettingsGridTab(model, captions, {u"&Créer"_s, u"Supprimer"_s, true, false}, parent)
    , m_prompter(prompter)
    , m_closeQuestion(std::move(closeQuestion))
{
    auto* edit = new QPushButton(u"&Modifier"_s, this);
    connect(edit, &QPushButton::clicked, this, &InPlaceListWindow::modifier);
    addButton(edit);
}

void InPlaceListWindow::modifier()
{
    const QModelIndex current = grid()->currentIndex();
    if (!current.isValid())
        return;
    grid()->setFocus();
    grid()->edit(current);
}

void InPlaceListWindow::closeEvent(QCloseEvent* event)
{
    if (!model()->hasPending()) {
        event->accept();
        return;
    }
    switch (m_prompter.ask(m_closeQuestion, Choices::YesNoCancel, Answer::Cancel)) {
    case Answer::Yes:
        if (!model()->post()) {
            event->ignore();
            return;
        }
        event->accept();
        return;
    case Answer::No:
        model()->cancel();
        event->accept();
        return;
    default:
        event->ignore();
        return;
    }
}

TFGesCoListeDepots::TFGesCoListeDepots(Database& db, Prompter& prompter, QWidget* parent)
    : InPlaceListWindow(
          modelOf(db, prompter, commercetables::depots(),
                  {{u"TypeDepot"_s, lookupOf(prompter, [&db] { return commercetables::depotKinds(db); })}}),
          {u"Nom"_s, u"Type"_s, u"Code"_s}, prompter,
          u"Cette fiche Depot n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s, parent)
{
    setObjectName(u"TFGesCoListeDepots"_s);
    setWindowTitle(u"Liste des dépôts"_s);
    WindowPlacement::keep(this, u"GesCoListeDepots"_s);
}

TFGesCoListeTypesMvts::TFGesCoListeTypesMvts(Database& db, Prompter& prompter, QWidget* parent)
    : InPlaceListWindow(
          modelOf(db, prompter, commercetables::movementTypes(),
                  {{u"DepotFrom"_s, lookupOf(prompter, [&db] { return commercetables::depotChoices(db); })},
                   {u"DepotTo"_s, lookupOf(prompter, [&db] { return commercetables::depotChoices(db); })},
                   {u"QPToUse"_s, lookupOf(prompter, [&db] { return commercetables::rightsFamilies(db); })}}),
          {u"N°"_s, u"Libellé"_s, u"Libellé court"_s, u"Stock"_s, u"Depot départ"_s, u"Depot arrivée"_s,
           u"Quote-part"_s},
          prompter, u"Enregistrer la fiche ?"_s, parent)
{
    setObjectName(u"TFGesCoListeTypesMvts"_s);
    setWindowTitle(u"Liste des types de mouvements"_s);
    WindowPlacement::keep(this, u"GesCoListeTypesMvts"_s);
}
