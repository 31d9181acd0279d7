#pragma once

#include <QString>

// The grid's own French texts, the same in every window.
namespace gridtexts {

using namespace Qt::StringLiterals;

// Column-header menu.
inline QString sortAscending() { return u"Tri croissant"_s; }
inline QString sortDescending() { return u"Tri décroissant"_s; }
inline QString clearSort() { return u"Annuler le tri"_s; }
inline QString groupByColumn() { return u"Grouper par cette colonne"_s; }
inline QString removeFromGrouping() { return u"Retirer du groupement"_s; }
inline QString groupByBox() { return u"Zone de groupements"_s; }
inline QString alignment() { return u"Alignement"_s; }
inline QString alignLeft() { return u"Aligné à gauche"_s; }
inline QString alignRight() { return u"Aligné à droite"_s; }
inline QString alignCenter() { return u"Centré"_s; }
inline QString removeColumn() { return u"Retirer cette colonne"_s; }
inline QString fieldChooser() { return u"Choix des champs"_s; }
inline QString bestFit() { return u"Largeur optimale"_s; }
inline QString bestFitAll() { return u"Largeurs optimales (toutes colonnes)"_s; }
inline QString columns() { return u"Colonnes"_s; }
inline QString customize() { return u"Personnaliser..."_s; }

// Footer menu (the summary kinds themselves come from GridSummary::menuLabel).
inline QString footerTotal() { return u"Total"_s; }
inline QString groupFooter() { return u"Sous-total de groupe"_s; }

// Column chooser.
inline QString customizationTitle() { return u"Personnalisation"_s; }
inline QString close() { return u"Fermer"_s; }

// Filter.
inline QString emptyFilter() { return u"Le filtre est vide"_s; }

// Grouping (shown when grouping is offered).
inline QString groupByHint() { return u"Déplacez un en-tête de colonne ici pour grouper par cette colonne."_s; }

// Date editor.
inline QString clearDate() { return u"Effacer"_s; }
inline QString today() { return u"Aujourd'hui"_s; }

} // namespace gridtexts
