/*
 * Imports movements of commercial rights from a spreadsheet. run reads every row of the used range
 * and loads the depots, movement types and products from the database. It checks each row and
 * appends each valid row through salesworkbook::append, all inside a single transaction. Rows
 * whose type cell is not a positive whole number are skipped silently. Other faulty rows add one
 * memo line per problem, and any error leaves the transaction uncommitted so nothing is kept.
 */
#include "distributions/CommercialRightsImport.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "core/spreadsheet/SpreadsheetReader.h"
#include "distributions/EuropaImport.h"
#include "distributions/SalesCells.h"
#include "distributions/SalesWorkbook.h"

#include <QHash>
#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Indexes count from column A as 0, so Reference is column E and Label column I; column F is never
// read.
enum Column { Type = 0, Date = 1, From = 2, To = 3, Reference = 4, Quantity = 6, Amount = 7, Label = 8 };

struct Depots {
    QHash<QString, int> byCode;
    QSet<int> ids;

    // By code, else by number.
    int find(const QString& typed) const
    {
        if (typed.isEmpty())
            return 0;
        if (const auto it = byCode.constFind(typed); it != byCode.constEnd())
            return it.value();
        bool ok = false;
        const int id = typed.toInt(&ok);
        return ok && ids.contains(id) ? id : 0;
    }
};

Depots readDepots(Database& db)
{
    Depots depots;
    QSqlQuery query = db.select(u"SELECT id, code FROM Depots ORDER BY id"_s);
    while (query.next()) {
        const int id = query.value(0).toInt();
        depots.ids.insert(id);
        const QString code = query.value(1).toString().trimmed();
        // Blank codes can only be found by number; for a duplicate code the lowest id wins, since
        // rows come ordered by id.
        if (!code.isEmpty() && !depots.byCode.contains(code))
            depots.byCode.insert(code, id);
    }
    return depots;
}

QSet<int> movementTypes(Database& db)
{
    QSet<int> ids;
    QSqlQuery query = db.select(u"SELECT id FROM TypeMvts"_s);
    while (query.next())
        ids.insert(query.value(0).toInt());
    return ids;
}

// Compares the cotage without regard to case; the first matching product wins, and 0 means none.
int productOf(const QList<salesworkbook::Product>& products, const QString& reference)
{
    if (reference.isEmpty())
        return 0;
    for (const salesworkbook::Product& product : products) {
        if (product.cotage.compare(reference, Qt::CaseInsensitive) == 0)
            return product.id;
    }
    return 0;
}

QString errorLine(int rowNumber, const QString& text)
{
    return u"ERREUR: Ligne "_s + QString::number(rowNumber) + u" : "_s + text;
}

} // namespace

RightsImportOutcome CommercialRightsImport::run(const QString& path, const QDate& defaultDate)
{
    RightsImportOutcome outcome;
    // Checked first because rows with no date fall back to defaultDate.
    if (!defaultDate.isValid()) {
        outcome.refusal = EuropaImport::missingDate();
        return outcome;
    }
    QList<SheetRow> rows;
    int firstRow = 0;
    int firstColumn = 0;
    bool dates1904 = false;
    try {
        SpreadsheetReader reader(path);
        firstRow = reader.usedRange().firstRow;
        firstColumn = reader.usedRange().firstColumn;
        dates1904 = reader.dates1904();
        rows = reader.rows();
    } catch (const SpreadsheetError& failure) {
        outcome.refusal = failure.message();
        return outcome;
    }
    // Columns count from A, wherever the used range starts.
    const auto cell = [firstColumn](const SheetRow& row, int column) -> const SheetCell& {
        // With a used range that starts at column C, firstColumn is 2, so Reference (4, column E)
        // is read at index 2 of the row.
        return salesworkbook::cellAt(row, column - firstColumn);
    };

    const Depots depots = readDepots(m_db);
    const QSet<int> types = movementTypes(m_db);
    const QList<salesworkbook::Product> products = salesworkbook::products(m_db);
    m_progress.setStep(u"Import des droits"_s);

    // Opened only after the lookups are loaded; every append below belongs to this one
    // transaction.
    Transaction transaction(m_db);
    for (int i = 0; i < rows.size(); ++i) {
        m_progress.setProgress(i + 1, rows.size());
        m_progress.keepAlive();
        const SheetRow& row = rows.at(i);
        const int rowNumber = firstRow + i + 1;

        const std::optional<double> kind = salescells::number(cell(row, Type));
        // This skips headings, blank lines and values such as 0, -1 or 2.5 without reporting an
        // error.
        if (!kind || *kind < 1 || *kind != std::trunc(*kind))
            continue;
        const int type = int(*kind);
        bool failed = false;
        // Every check still runs after a failure, so one row can add several memo lines, each
        // counted in errors.
        const auto fail = [&](const QString& text) {
            outcome.memo.append(errorLine(rowNumber, text));
            ++outcome.errors;
            failed = true;
        };
        // A kind of movement that TypeMvts lacks would never pay anyone.
        if (!types.contains(type))
            fail(u"Type de mouvement inconnu "_s + QString::number(type));

        const salescells::DateCell day = salescells::date(cell(row, Date), dates1904);
        // A date cell that is neither valid nor invalid is not an error; the row takes defaultDate
        // when it is written.
        if (day.state == salescells::DateCell::State::Invalid)
            fail(u"Date incorrecte "_s + salescells::text(cell(row, Date)));

        const int from = depots.find(salescells::text(cell(row, From)).trimmed());
        if (from == 0)
            fail(u"N°/Code dépôt de départ incorrect"_s);
        const int to = depots.find(salescells::text(cell(row, To)).trimmed());
        if (to == 0)
            fail(u"N°/Code dépôt d'arrivée incorrect"_s);
        const QString reference = salescells::text(cell(row, Reference)).trimmed();
        const int product = productOf(products, reference);
        if (product == 0)
            fail(u"Réf produit inconnue "_s + reference);
        if (failed)
            continue;

        const std::optional<double> typedQuantity = salescells::number(cell(row, Quantity));
        // Rounded to the nearest whole copy, so 2.6 becomes 3; a blank or zero quantity counts as
        // one copy.
        int quantity = typedQuantity ? int(std::llround(*typedQuantity)) : 0;
        if (quantity == 0)
            quantity = 1;
        const double amount = salescells::number(cell(row, Amount)).value_or(0);
        // A refund is written as a negative amount; its copies come back.
        if (amount < 0 && quantity > 0)
            quantity = -quantity;
        salesworkbook::append(m_db, {day.state == salescells::DateCell::State::Valid ? day.date : defaultDate, from,
                                     to, product, type, quantity, amount, salescells::text(cell(row, Label))});
        // Counts rows appended inside the transaction, which are kept only if it commits.
        ++outcome.written;
    }
    if (outcome.errors > 0) {
        // Left uncommitted, the transaction rolls back when it goes.
        outcome.written = 0;
        outcome.conclusion = u"Erreurs trouvées, import annulé."_s;
    } else {
        transaction.commit();
        outcome.conclusion = u"Import des droits terminé."_s;
    }
    return outcome;
}
