#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QIODevice;

// The HRF2 declaration file, record by record. SACEM reads it by position:
// every record is 120 characters of Windows-1252 followed by CR LF, the
// trailer included. A work whose records would not keep their width is not
// written at all: the writer says why and the file stays as it was.
namespace hrf2 {

// The company on whose behalf the file is sent; both empty when it has no
// external holder.
struct Sender {
    QString name;
    QString cae;
};

// The general contract written after a holder's record 20.
struct Agreement {
    QString code;
    QString assignorCae;
    QString startDate; // eight characters, as read from the contract file
    QString endDate;
    QString assignorName;
};

struct Party {
    QString category;
    QString name;
    QString cae;
    double performanceOwned = 0;
    double performanceCollected = 0;
    double mechanicalOwned = 0;
    double mechanicalCollected = 0;
    QString lettering;    // the first character is written when there is one
    bool control = false; // "A" when there is no lettering
    std::optional<Agreement> agreement;
};

struct Work {
    qint64 id = 0;
    QString sacemCode;
    QString nationality; // two letters, or empty for the default "GB"
    QString title;
    QString subtitle;
    QList<Party> parties; // in the order they are written
};

class Writer {
public:
    explicit Writer(QIODevice& device) : m_device(device) {}

    // False when the sender's CAE number cannot keep its 10 positions.
    static bool senderFits(const Sender& sender);
    void writeHeader(const Sender& sender, const QDate& declarationDate);

    // Why the work cannot be written (a French text for the check report), or
    // nothing when it can.
    std::optional<QString> refusal(const Work& work) const;
    // Writes the work's records when it fits; gives the refusal otherwise.
    std::optional<QString> writeWork(const Work& work);
    // Writes a work that refusal() accepted.
    void writeAccepted(const Work& work);

    void writeTrailer();

    int works() const { return m_works; }
    int numberedRecords() const { return m_records; }
    int partyRecords() const { return m_partyRecords; }
    int agreementRecords() const { return m_agreementRecords; }

private:
    class Record;
    Record numbered(const char* type) const;
    void put(const QByteArray& record);
    // A record of the works, counted by the line numbers and the trailer.
    void putNumbered(const Record& record);

    QIODevice& m_device;
    int m_works = 0;
    int m_records = 0;
    int m_partyRecords = 0;
    int m_agreementRecords = 0;
};

} // namespace hrf2
