#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class Database;
class SqlRow;

// Reads the rows matching many keys in a few statements: `before` + "(?, ?,
// ...)" + `after`, with the keys bound in lists of a fixed length (the last
// list filled up with its first key, which matches nothing more), so that the
// engine prepares one text whatever the number of keys. `leading` are bound
// before the keys (the values of the placeholders in `before`). onRow, as for
// Database::forEachRow(), must not use the connection.
//
// selectInLists(db, u"SELECT Cocv, Titre FROM OEU WHERE Cocv IN "_s, {}, {}, codes, onRow);
void selectInLists(Database& db, const QString& before, const QString& after, const QVariantList& leading,
                   const QVariantList& keys, const std::function<void(const SqlRow&)>& onRow);

// The same for a statement that changes rows: `before` + "(?, ?, ...)", run
// for every list of keys.
//
// execInLists(db, u"UPDATE OAd SET QPDepSacem = 0 WHERE id_oad IN "_s, {}, ids);
void execInLists(Database& db, const QString& before, const QVariantList& leading, const QVariantList& keys);

// How many keys one statement of these functions binds.
inline constexpr qsizetype kKeysPerInList = 200;
