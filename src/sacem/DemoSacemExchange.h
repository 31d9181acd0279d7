#pragma once

class Database;

// Demo data of the SACEM exchange, once the demo catalogue stands: general
// contracts, the external rights holders with the publisher's own
// sub-publisher ("SOUSED") that its company sends declarations as, the
// original publishers' contracts, and a small catalogue received from a
// partner waiting for declaration: works to export (shares adding up to
// 100 %), one put aside, one sent and one returned by SACEM, and one whose
// original publisher has no contract yet. The same on every run; a database
// that already holds contracts or waiting works is left untouched.
void addDemoSacemExchange(Database& db);
