#pragma once

#include "distributions/SalesWorkbook.h"

#include <QDate>
#include <QStringList>

class Database;

// What one run of the Europa import reports.
struct EuropaOutcome {
    QString refusal;  // not empty: nothing was read (date, settings, workbook)
    QStringList memo; // "Rapport d'erreurs", the count line last
    int correct = 0;
    int errors = 0;
    int written = 0;

    bool clean() const { return refusal.isEmpty() && errors == 0; }
};

// The Europa sales workbook: each row's product is found from its two
// references and becomes a sale of the kind and between the depots that
// the settings name ("Ventes Europa").
class EuropaImport {
public:
    enum class Mode { Simulate, Import };

    explicit EuropaImport(Database& db) : m_db(db) {}

    // Simulate reads and reports, writing nothing. Import writes the correct
    // rows in one transaction, but only when there is no error or when
    // ignoreErrors says to import the correct rows anyway.
    EuropaOutcome run(const QString& path, const QDate& date, Mode mode, bool ignoreErrors);

    static QString missingDate();
    static QString missingSettings();

private:
    struct Settings {
        int type = 0;
        int depotFrom = 0;
        int depotTo = 0;
    };
    std::optional<Settings> settings();

    Database& m_db;
};

namespace europa {

// The product whose Cotage holds the reference, without regard to case:
// the first by id, the memo warned when there are several. 0 when none.
int productContaining(const QList<salesworkbook::Product>& products, const QString& reference, int rowNumber,
                      QStringList& memo);

} // namespace europa
