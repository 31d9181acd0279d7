/*
 * Builds the estimate listing: the company names, each looked up once, a table grouped by company,
 * and the spreadsheet file name.
 */
#include "statements/EstimateListing.h"

#include "statements/StatementInputs.h"

using namespace Qt::StringLiterals;

namespace estimatelisting {

QHash<int, QString> companyNames(Database& db, const QList<EstimateRow>& rows)
{
    QHash<int, QString> names;
    for (const EstimateRow& row : rows) {
        if (names.contains(row.company))
            continue;
        const std::optional<CompanyRecord> company = statementinputs::company(db, row.company);
        // Looked up once per company, however many rows it has. A company with no record is named
        // by its number, the same fallback that companyName uses.
        names.insert(row.company, company ? company->nom : QString::number(row.company));
    }
    return names;
}

QString companyName(const QHash<int, QString>& names, int company)
{
    return names.value(company, QString::number(company));
}

TableReport table(const QList<EstimateRow>& rows, const QHash<int, QString>& names, int firstNumber,
                  int lastNumber)
{
    TableReport t;
    t.title = u"Estimation"_s;
    t.subtitles << u"Répartitions "_s + QString::number(firstNumber) + u" à "_s + QString::number(lastNumber);
    t.addColumn(u"Societe"_s, 50);
    t.addColumn(u"CodeCle"_s, 28);
    t.addColumn(u"Nom"_s);
    t.addAmountColumn(u"Montant"_s, 32);
    // Grouping is on the company name as shown, so the sums per company follow the name column.
    t.groupColumn = 0;
    for (const EstimateRow& row : rows)
        t.addRow({companyName(names, row.company), row.codecle, row.nom, row.amount});
    return t;
}

QString fileName(int firstNumber, int lastNumber)
{
    return u"Estimation_"_s + QString::number(firstNumber) + u'_' + QString::number(lastNumber) + u".xlsx"_s;
}

} // namespace estimatelisting
