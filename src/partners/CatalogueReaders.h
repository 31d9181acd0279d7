#pragma once

// Registers the partner catalogue readers with the import dispatcher; the
// program and the batch command call it once before importing.
void installCatalogueReaders();
