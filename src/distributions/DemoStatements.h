#pragma once

class Database;

// Imports into a demo catalogue a generated general-rights statement and a
// phono statement of a few hundred lines each, under the first distribution of
// the demo's 2025 half-year, so that a newcomer finds distributions to look at
// and statements to compute. Most lines pay the demo's works; a few name works
// the catalogue lacks, which the import creates as it would for a real file.
// Does nothing when the catalogue has no work or when distributions are there.
void importDemoStatements(Database& db);
