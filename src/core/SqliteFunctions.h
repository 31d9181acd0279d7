#pragma once

class QSqlDatabase;

// Registers the program's SQL functions (pointsvirgules, lirado_fold) on an
// open SQLite connection. They live as long as the connection.
void registerSqliteFunctions(QSqlDatabase& connection);
