#pragma once

class Database;

// Contract details of a few demo works (date, territory, a managing
// publisher among two), so that "Créer les contrats" has something to write.
void addDemoContractDetails(Database& db);
