#pragma once

class Database;

// Adds to Rubriques the SACEM headings a new database starts with: the
// general-rights (four-digit) and phono (three-digit) codes the analyses single
// out, with French names. A code already present is left as it is, so running
// this on a database that has headings never doubles a heading (a doubled code
// makes every amount joined on it count twice).
void insertStarterHeadings(Database& db);
