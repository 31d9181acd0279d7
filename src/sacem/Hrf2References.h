#pragma once

#include "sacem/Hrf2Writer.h"

#include <QHash>
#include <QString>

#include <optional>

class Database;

// What the export looks up while it writes: the general contract of each
// external holder and the two-letter form of the nationalities. Read once, so
// that writing a work asks nothing more of the database.
namespace hrf2 {

class References {
public:
    explicit References(Database& db);

    // The contract of the holder's lowest ExtMatch row with a number, when
    // that number is a known general contract.
    std::optional<Agreement> agreementOf(qint64 holderId) const;

    // Two letters stay as written, three go through Nationalites; anything
    // else (or a three-letter code not found) comes back as stored, for the
    // writer to refuse.
    QString nationality(const QString& stored) const;

private:
    QHash<qint64, QString> m_contractOfHolder;
    QHash<QString, Agreement> m_agreements;
    QHash<QString, QString> m_twoLetterCodes;
};

} // namespace hrf2
