#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class QIODevice;

// SACEM's answer to a declaration: the HRF2 file the export wrote, with each
// work's SACEM code and the shares the society registered. Read one work at
// a time, so that a return of any size holds one work in memory.
namespace hrf2 {

inline constexpr int kReturnRecordLength = 120;
inline constexpr QLatin1StringView kHeaderStart{"00000000000000000000HRF2"};

// A record "20": one interested party as SACEM registered it.
struct ReturnedParty {
    qint64 lineNumber = 0;
    QString category;
    QString name;
    QString cae; // characters 2 to 10 of the CAE field; empty when they are all zeros
    double dep = 0;
    double drm = 0;
    double pho = 0; // the phono share follows the mechanical one
};

// A record "10" with its titles ("11") and parties ("20").
struct ReturnedWork {
    qint64 lineNumber = 0;
    qint64 sentId = 0; // the ExtOE.id the declaration carried; 0 when not a number
    QString sacemCode;
    QString title;
    QString subtitle;
    QList<ReturnedParty> parties;
    // The return date of the header read before the work's end; none when
    // the header has none ("00000000") or a date that does not exist.
    std::optional<QDate> returnDate;
};

class ReturnReader {
public:
    enum class Opening { Ok, Empty, NotHrf2 };

    explicit ReturnReader(QIODevice& device);

    // Reads the first record and checks that it is an HRF2 header.
    Opening open();

    // The next work of the file; false at the end (or when reading failed).
    bool next(ReturnedWork& work);

    qint64 recordsRead() const { return records_; }
    // How far the reading is, in bytes, for a progress bar.
    qint64 position() const;
    bool failed() const { return failed_; }

private:
    bool fill(qsizetype wanted);
    // Where the line that starts the unread bytes ends; -1 when the file ends first.
    qsizetype lineEnd();
    bool nextRecord();
    void takeHeaderDate();

    QIODevice& device_;
    QByteArray buffer_;
    qsizetype begin_ = 0;
    qint64 consumed_ = 0;
    bool packed_ = false;
    bool failed_ = false;
    bool atEnd_ = false;
    QString record_;
    qint64 records_ = 0;
    std::optional<QDate> returnDate_;
    // The record "10" that started the next work, read while ending the
    // previous one.
    std::optional<ReturnedWork> pending_;
};

} // namespace hrf2
