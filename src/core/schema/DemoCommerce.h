#pragma once

class Database;

// Adds to the demo catalogue the publisher's own sales: three depots, a few
// printed editions of demo works, their sales of the first half of 2025
// (one on its last day), and the Europa settings. Sales pay the sheet-music
// shares, so the demo statements of that half-year show commercial lines.
// Does nothing when products are already there or the demo works are not.
void addDemoCommerce(Database& db);
