#pragma once

class Database;

// Demo data of the supports and films windows, once the demo statements are
// imported (they bring the supports, the films and their links): names for
// the best-selling supports, a disc group with follow-up notes, markers on
// the films.
void addDemoSupports(Database& db);
