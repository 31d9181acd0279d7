#include "commerce/ui/TFGesCoListeMvts.h"

#include "commerce/Movements.h"
#include "commerce/ui/TFFicheMouvement.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

GridColumn column(const QString& field, const QString& caption, int width, const QString& format = {})
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.displayFormat = format;
    if (!format.isEmpty() && format.contains(u'0'))
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

} // namespace

TFGesCoListeMvts::TFGesCoListeMvts(Database& db, Prompter& prompter, ListWindowManager& windows, QWidget* parent)
    : CommerceListWindow(db, prompter, windows,
                         {u"MVTS"_s, u"GesCoListeMvts"_s, MovementStore::list(),
                          {column(u"datemvt"_s, u"Date"_s, 90, u"dd/MM/yyyy"_s),
                           column(u"typelibelle"_s, u"Type"_s, 110), column(u"cotage"_s, u"Cotage"_s, 100),
                           column(u"produit"_s, u"Produit"_s, 180), column(u"qt"_s, u"Qté"_s, 60, u"0"_s),
                           column(u"montanttot"_s, u"Montant Total"_s, 100, u"### ##0.00"_s),
                           column(u"depart"_s, u"Départ"_s, 110), column(u"arrivee"_s, u"Arrivée"_s, 110),
                           column(u"libelle"_s, u"Libellé"_s, 180)},
                          u"datemvt"_s,
                          u"Supprimer ce mouvement, cette action est irréversible.\r\nContinuer ?"_s},
                         parent)
    , m_import(new QPushButton(u"Importer les droits"_s, this))
    , m_refresh(new QPushButton(u"Actualiser"_s, this))
{
    setObjectName(u"TFGesCoListeMvts"_s);
    setWindowTitle(u"Liste des mouvements"_s);
    addCommand(m_import);
    addCommand(m_refresh);
    m_import->setEnabled(static_cast<bool>(rightsImportOpener()));
    connect(m_import, &QPushButton::clicked, this, [] {
        if (rightsImportOpener())
            rightsImportOpener()();
    });
    connect(m_refresh, &QPushButton::clicked, this, &TFGesCoListeMvts::refresh);
}

std::function<void()>& TFGesCoListeMvts::rightsImportOpener()
{
    static std::function<void()> opener;
    return opener;
}

void TFGesCoListeMvts::openCard(int id)
{
    TFFicheMouvement::open(m_windows, m_db, m_prompter, id);
}

void TFGesCoListeMvts::deleteRow(int id)
{
    MovementStore(m_db).remove(id);
}
