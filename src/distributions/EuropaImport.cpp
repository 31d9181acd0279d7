/*
 * Reads an Europa sales spreadsheet and turns each matched row into a stock movement of the
 * configured sale type, between the configured depots. The date and the Config settings are
 * checked first. Then every data row is read, matched to a product and reported in memo before
 * anything is written. Writing happens only in Import mode, when no row had an error or errors are
 * to be ignored, and all movements go into one transaction.
 */
#include "distributions/EuropaImport.h"

#include "core/Database.h"
#include "core/spreadsheet/SpreadsheetReader.h"
#include "distributions/SalesCells.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace europa {

int productContaining(const QList<salesworkbook::Product>& products, const QString& reference, int rowNumber,
                      QStringList& memo)
{
    // An empty reference matches nothing. When several cotages contain it, case-insensitively, the
    // first in list order wins and a warning naming all of them goes to memo. For example, "123"
    // found in "A123" and "B1234" picks "A123" and warns.
    const QString wanted = reference.trimmed();
    if (wanted.isEmpty())
        return 0;
    QList<const salesworkbook::Product*> found;
    for (const salesworkbook::Product& product : products) {
        if (product.cotage.contains(wanted, Qt::CaseInsensitive))
            found.append(&product);
    }
    if (found.isEmpty())
        return 0;
    if (found.size() > 1) {
        QString line = u"Warn: Ligne "_s + QString::number(rowNumber) + u" : "_s
            + u"Il y a plusieurs produits pour ce code : "_s + wanted + u" : "_s;
        for (const salesworkbook::Product* product : std::as_const(found))
            line += product->cotage + u" - "_s;
        memo.append(line);
    }
    return found.first()->id;
}

} // namespace europa

namespace {

// Data rows start three rows below the first used row.
constexpr int kHeaderRows = 3;
constexpr int kQuantityColumn = 6;
constexpr int kAmountColumn = 7;

// An exact, case-sensitive match of the whole cotage, tried before any substring search.
int exactProduct(const QList<salesworkbook::Product>& products, const QString& reference)
{
    if (reference.isEmpty())
        return 0;
    for (const salesworkbook::Product& product : products) {
        if (product.cotage == reference)
            return product.id;
    }
    return 0;
}

} // namespace

QString EuropaImport::missingDate()
{
    return u"Il FAUT renseigner la date !"_s;
}

QString EuropaImport::missingSettings()
{
    return u"Les ventes Europa ne sont pas paramétrées : choisissez le type de vente, le dépôt de départ et le "
           u"dépôt d'arrivée dans la configuration (onglet de la gestion commerciale, « Ventes Europa »)."_s;
}

std::optional<EuropaImport::Settings> EuropaImport::settings()
{
    // Columns 0 to 2 are the configured ids, and columns 3 to 5 count the rows each one still
    // names.
    QSqlQuery q = m_db.select(
        u"SELECT c.TypeVenteEuropa, c.DepotFromEuropa, c.DepotToEuropa, "
        "(SELECT COUNT(*) FROM TypeMvts t WHERE t.id = c.TypeVenteEuropa), "
        "(SELECT COUNT(*) FROM Depots d WHERE d.id = c.DepotFromEuropa), "
        "(SELECT COUNT(*) FROM Depots d WHERE d.id = c.DepotToEuropa) FROM Config c"_s);
    // Without a Config row there are no settings.
    if (!q.next())
        return std::nullopt;
    for (int i = 0; i < 3; ++i) {
        // Unset, or naming a type or a depot deleted since: such sales
        // would be paid to no one and belong to no depot.
        if (q.value(i).isNull() || q.value(i + 3).toInt() == 0)
            return std::nullopt;
    }
    return Settings{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
}

EuropaOutcome EuropaImport::run(const QString& path, const QDate& date, Mode mode, bool ignoreErrors)
{
    EuropaOutcome outcome;
    if (!date.isValid()) {
        outcome.refusal = missingDate();
        return outcome;
    }
    const std::optional<Settings> chosen = settings();
    if (!chosen) {
        outcome.refusal = missingSettings();
        return outcome;
    }
    QList<SheetRow> rows;
    int firstRow = 0;
    try {
        SpreadsheetReader reader(path);
        firstRow = reader.usedRange().firstRow;
        reader.forEachRow([&](int row, const SheetRow& cells) {
            if (row >= firstRow + kHeaderRows)
                rows.append(cells);
            return true;
        });
    } catch (const SpreadsheetError& failure) {
        outcome.refusal = failure.message();
        return outcome;
    }

    const QList<salesworkbook::Product> products = salesworkbook::products(m_db);
    QList<salesworkbook::Movement> movements;
    for (int i = 0; i < rows.size(); ++i) {
        const SheetRow& cells = rows.at(i);
        const int rowNumber = firstRow + kHeaderRows + i + 1;
        const QString first = salescells::text(salesworkbook::cellAt(cells, 0)).trimmed();
        QString second = salescells::text(salesworkbook::cellAt(cells, 1)).trimmed();

        // Tried in order: the first cell exactly, then fromFirstDigit of it as a substring, then
        // the second cell, then fromFirstDigit of the second cell. The first product found stops
        // the search.
        int product = exactProduct(products, first);
        if (product == 0)
            product = europa::productContaining(products, salescells::fromFirstDigit(first), rowNumber, outcome.memo);
        if (product == 0) {
            // "TRDIV" is replaced by "TJLI1669" before the second cell is searched.
            if (second == u"TRDIV")
                second = u"TJLI1669"_s;
            product = europa::productContaining(products, second, rowNumber, outcome.memo);
            if (product == 0)
                product = europa::productContaining(products, salescells::fromFirstDigit(second), rowNumber,
                                                    outcome.memo);
        }
        if (product == 0) {
            // Every unmatched row is reported in memo, but only a row with some reference counts
            // as an error.
            outcome.memo.append(u"Err: Ligne "_s + QString::number(rowNumber) + u" : Référence \""_s + first
                                + u"\" ("_s + second + u") inconnue"_s);
            // A row without any reference is the blank end of a sheet.
            if (!first.isEmpty() || !second.isEmpty())
                ++outcome.errors;
            continue;
        }
        ++outcome.correct;
        const std::optional<double> quantity = salescells::number(salesworkbook::cellAt(cells, kQuantityColumn));
        const std::optional<double> amount = salescells::number(salesworkbook::cellAt(cells, kAmountColumn));
        // The quantity is rounded to the nearest whole number, halves away from zero, so 2.5 gives
        // 3. A missing quantity or amount gives 0.
        movements.append({date, chosen->depotFrom, chosen->depotTo, product, chosen->type,
                          quantity ? int(std::llround(*quantity)) : 0, amount.value_or(0), u"Ventes Europa"_s});
    }
    outcome.memo.append(QString::number(outcome.correct) + u" correcte(s), "_s + QString::number(outcome.errors)
                        + u" erreur(s)"_s);

    // In any other case nothing is written and written stays 0, but the counts and memo are still
    // filled for the user.
    if (mode == Mode::Import && (outcome.errors == 0 || ignoreErrors)) {
        Transaction transaction(m_db);
        for (const salesworkbook::Movement& movement : std::as_const(movements))
            salesworkbook::append(m_db, movement);
        transaction.commit();
        outcome.written = int(movements.size());
    }
    return outcome;
}
