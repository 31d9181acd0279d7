#pragma once

class Database;

// Adds to the demo catalogue two song books with their works and a few
// receipts entered outside SACEM (a private concert, sheet-music and song-book
// sales, a foreign synchronisation paid in dollars, a licence), reported under
// the distributions of the demo's 2024 and 2025 half-years. Does nothing when
// direct rights or song books are already there, or when the demo works are
// not: the rows would name works of someone else's catalogue.
void addDemoDirectRights(Database& db);
