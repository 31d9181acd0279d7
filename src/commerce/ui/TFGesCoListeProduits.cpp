#include "commerce/ui/TFGesCoListeProduits.h"

#include "commerce/Products.h"
#include "commerce/ui/TFFicheProduit.h"

using namespace Qt::StringLiterals;

namespace {

GridColumn column(const QString& field, const QString& caption, int width)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

} // namespace

TFGesCoListeProduits::TFGesCoListeProduits(Database& db, Prompter& prompter, ListWindowManager& windows,
                                           QWidget* parent)
    : CommerceListWindow(db, prompter, windows,
                         {u"PRODUITS"_s, u"GesCoListeProduits"_s, ProductStore::list(),
                          {column(u"cotage"_s, u"Cotage"_s, 120), column(u"cocv"_s, u"Cocv"_s, 100),
                           column(u"libelle"_s, u"Libellé"_s, 220), column(u"collection"_s, u"Collection"_s, 160),
                           column(u"typeproduit"_s, u"Type"_s, 60)},
                          u"cotage"_s,
                          u"Supprimer ce produit, cette action est irréversible.\r\nContinuer ?"_s},
                         parent)
{
    setObjectName(u"TFGesCoListeProduits"_s);
    setWindowTitle(u"Liste des produits"_s);
}

void TFGesCoListeProduits::openCard(int id)
{
    TFFicheProduit::open(m_windows, m_db, m_prompter, id);
}

void TFGesCoListeProduits::deleteRow(int id)
{
    ProductStore(m_db).remove(id);
}
