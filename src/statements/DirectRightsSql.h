#pragma once

#include <QString>

// Pieces of SQL shared by the steps of "Calculer !" (and by whoever reads
// direct rights the way they do).
namespace directrightssql {

// The rate to the euro of the currency of the DroitsDirects row aliased dd: a
// currency missing from Parites counts at 1, a rate left empty at 0. MIN keeps
// one rate when a currency stands twice, where a join would give the line once
// per row of the currency.
inline QString currencyRate()
{
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM Parites pa WHERE pa.code = dd.devise) "
                          "THEN COALESCE((SELECT MIN(pa.Taux) FROM Parites pa WHERE pa.code = dd.devise), 0) "
                          "ELSE 1 END");
}

// The columns of tmpdroits in the order the steps write them.
inline QString insertDroits()
{
    return QStringLiteral("INSERT INTO tmpdroits (adapayer, cocv, qte, montant, montantoeuvre, provenance, periode, "
                          "typedroits, catdroits, libelledroits, qprecue, libelle1, libelle2) ");
}

} // namespace directrightssql
