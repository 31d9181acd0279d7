#pragma once

class Database;

// Fills a newly created database with the catalogue of a small French music
// publisher (two companies, their rights holders, works and shares, accounts,
// settings, currencies, countries and the half-year periods of 2024 and 2025),
// so that a first start shows something in every window. The data is the same
// on every run. A database whose catalogue already holds works or rights
// holders is left untouched: the demo keys would clash with the user's own.
// Expects the tables, the Config row, TypeDroits and the headings to exist.
void insertDemoData(Database& db);
