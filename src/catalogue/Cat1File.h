#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

class QIODevice;

// The catalogue file SACEM sends to a publisher (CAT1): 120-character
// Windows-1252 records, either one per line or packed end to end.
namespace cat1 {

inline constexpr int kRecordLength = 120;
// How much of the start of a file tells its kind.
inline constexpr int kSniffLength = 1000;

enum class Kind {
    LineSeparated, // " - Modem"
    Packed,        // " - Disquette"
    Hrf2,          // a declaration file, read by another command
};

// The kind of a file from its first bytes (up to kSniffLength).
Kind detectKind(QByteArrayView head);
// "Modem", "Disquette" or "HRF2".
QString kindName(Kind kind);

struct WorkRecord {
    QString cocv;
    QString title; // runs of spaces reduced to one
    QString nationality;
};

struct ShareRecord {
    QString category;
    QString name;
    QString caeNumber;
    QString holderNumber;
    double qpDep = 0;
    double qpDrm = 0;
    double qpPhono = 0;

    // "SA" + the holder number.
    QString holderKey() const { return u"SA" + holderNumber; }
};

// The record type at characters 13–14.
enum class RecordType {
    Header,  // "00", "En-tête de bande"
    Work,    // "10"
    Share,   // "20"
    Trailer, // "99", "Fin de bande"
    Other,
};
RecordType recordType(QByteArrayView record);
WorkRecord readWork(QByteArrayView record);
ShareRecord readShare(QByteArrayView record);

// Takes the records of a catalogue file one at a time through a fixed buffer,
// so that memory stays the same whatever the size of the file.
//
// Line-separated: a line ends at CR, LF or CR LF; each line, cut to 120
// characters, is a record, and an empty line ends the reading (the non-blank
// lines after it are counted, for a warning). Packed: successive 120-byte
// blocks; a shorter last block ends the reading.
class Reader {
public:
    static constexpr qsizetype kBufferSize = 30000;

    Reader(QIODevice& device, Kind kind);

    // The next record; false at the end.
    bool next();
    // The record last taken (at most 120 bytes). Overwritten by next().
    const QByteArray& record() const { return record_; }

    // Line-separated: the reading stopped at an empty line, followed by this
    // many non-blank lines that were not read.
    qint64 linesAfterEmptyLine() const { return linesAfterEmpty_; }
    bool stoppedAtEmptyLine() const { return stoppedAtEmpty_; }
    // Packed: the length of a last block shorter than a record; 0 when none.
    qsizetype partialBlockLength() const { return partialBlock_; }
    bool failed() const { return failed_; }

private:
    bool fill(qsizetype wanted);
    std::optional<QByteArray> takeLine();
    bool nextLine();
    bool nextBlock();
    void countLinesAfterEmpty();

    QIODevice& device_;
    Kind kind_;
    QByteArray buffer_;
    qsizetype begin_ = 0;
    bool endOfDevice_ = false;
    bool finished_ = false;
    bool failed_ = false;
    QByteArray record_;
    bool stoppedAtEmpty_ = false;
    qint64 linesAfterEmpty_ = 0;
    qsizetype partialBlock_ = 0;
};

} // namespace cat1
