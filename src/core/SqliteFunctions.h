#pragma once

class QSqlDatabase;

// Registers the program's SQL functions (pointsvirgules, lirado_fold) on an
// open SQLite connection, and makes its LIKE ignore accents as well as case.
// They live as long as the connection.
void registerSqliteFunctions(QSqlDatabase& connection);
