#pragma once

#include "catalogue/HolderProfitability.h"
#include "core/report/TableReport.h"

#include <QDate>

// The printed analyses of a rights holder's works.
namespace holderprofitabilityreport {

// "CALCUL DE RENTABILITE NETTE", subtitle name - key, totals "TOTAUX".
TableReport net(const QList<HolderProfitability::NetRow>& rows, const QString& holderName, const QString& codeCle,
                const QDate& printed);
// "Rentabilité des oeuvres pour : " + name, landscape.
TableReport weighted(const QList<HolderProfitability::WeightedRow>& rows, const QString& holderName,
                     const QDate& printed);

} // namespace holderprofitabilityreport
