#include "sacem/ui/TFHrf2ListeCg.h"

#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/config/BandedHeader.h"
#include "core/ui/report/ReportPreview.h"
#include "sacem/GeneralContracts.h"
#include "sacem/GeneralContractsModel.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFHrf2ListeCg::TFHrf2ListeCg(Database& db, Prompter& prompter, QWidget* parent)
    : InPlaceListWindow(new GeneralContractsModel(db, prompter),
                        {u"Code"_s, u"Date début"_s, u"Date fin"_s, u"Code"_s, u"Nom"_s, u"Code"_s, u"Nom"_s},
                        prompter, u"La fiche de ce contrat n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s,
                        parent)
    , m_db(db)
    , m_prompter(prompter)
{
    setObjectName(u"TFHrf2ListeCg"_s);
    setWindowTitle(u"Liste des contrats généraux"_s);
    setGridBands(grid(), {{u"Contrat"_s, 0, 2}, {u"Cédant"_s, 3, 4}, {u"Cessionnaire"_s, 5, 6}});
    for (const int name : {4, 6})
        grid()->setColumnWidth(name, 220);
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->insertWidget(0, new QLabel(u"Les dates de contrat doivent être saisies sous la forme AAAAMMJJ"_s, this));

    auto* print = new QPushButton(u"Imprimer"_s, this);
    connect(print, &QPushButton::clicked, this, &TFHrf2ListeCg::imprimer);
    addButton(print);
    auto* closing = new QPushButton(u"Fermer"_s, this);
    connect(closing, &QPushButton::clicked, this, &QWidget::close);
    addButton(closing);
    WindowPlacement::keep(this, u"Hrf2ListeCG"_s);
}

void TFHrf2ListeCg::imprimer()
{
    if (!model()->post())
        return;
    try {
        ReportPreview::preview(generalcontracts::listing(m_db), m_prompter, this, windowTitle());
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}

QString TFHrf2ListeCg::listKind() const
{
    return u"EXTCG"_s;
}

void TFHrf2ListeCg::refresh()
{
    if (!model()->hasPending())
        model()->reload();
}
