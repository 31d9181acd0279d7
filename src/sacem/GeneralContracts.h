#pragma once

#include <QList>
#include <QString>

class Database;
class TableReport;

// The general contracts (ExtCG) as they are listed and chosen: the table has
// no key, so a row is only its values.
struct GeneralContract {
    QString code;
    QString assignorCae;  // CodeCed
    QString assignorName; // NomCed
    QString assigneeCae;  // CodeCess
    QString assigneeName; // NomCess
    QString startDate;    // AAAAMMJJ or empty
    QString endDate;
};

namespace generalcontracts {

// Every row, by code then the other values, in the same order on every
// engine (the order is made here, not by the engine's collation).
QList<GeneralContract> all(Database& db);

// The printed list of the contracts, in the same order.
TableReport listing(Database& db);

// The checks of a value typed in the contract list: the French refusal, or
// an empty text when the value is accepted. A blank value is accepted (the
// settings keep the company's import code in a row without contract number).
QString codeRefusal(const QString& text); // 1 to 9 digits
QString caeRefusal(const QString& text);  // at most 10 digits
QString dateRefusal(const QString& text); // a real date written AAAAMMJJ

} // namespace generalcontracts
