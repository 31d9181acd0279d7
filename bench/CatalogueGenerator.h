#pragma once

class Database;

// Fills a current database with a large, plausible catalogue: works with
// French titles (accents included), rights holders and three shares a work.
void generateCatalogue(Database& db, int works, int rightsHolders);
