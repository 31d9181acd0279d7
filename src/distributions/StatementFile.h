#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

class QIODevice;

// What the SACEM general-rights and phono statement files have in common: the
// record lengths, the signature name that marks the lines of a file, the
// fields both layouts share, and the reader that takes the records one by one.
namespace statementfile {

enum class Kind { GeneralRights, Phono };

inline constexpr int kShortGeneralRightsLength = 172;
inline constexpr int kShortPhonoLength = 170;
inline constexpr int kLongLength = 1200;
inline constexpr int kSignatureWidth = 12;

// 172 (general rights) or 170 (phono) below distribution 593, 1200 from 593 on.
int recordLength(Kind kind, int distributionNumber);

// The name that, with the record number, marks every line imported from a
// file: the file name without its folder, cut before its first "." unless that
// "." comes first, and kept to 12 characters ("F560.DG" gives "F560").
QString signatureName(const QString& filePath);

// The number of bytes before the first CR or LF of the device, read without
// consuming anything (a sequential device is only looked at as far as it can
// be peeked); none when the device holds no line break. Lets an import see
// that a file's lines do not have the length its distribution number implies,
// however long the first line is.
std::optional<qint64> firstLineLength(QIODevice& device);

// --- Fields -----------------------------------------------------------------

// A field of a record: 1-based position, width, and the column it goes to
// (used to name the field in messages).
struct Field {
    int position;
    int width;
    const char16_t* name;
};

// Euros from an amount in cents: the debit sign applies first, then the
// division by 100, then, below distribution 577, the francs conversion.
double amountFromCents(qint64 cents, bool debit, int distributionNumber);

// Reads the fields of one record. Numeric fields that are neither blank nor a
// number are taken by the rules (0, or 1 for a share's denominator) and noted
// in warnings(), so that an import can say which line held what.
class FieldReader {
public:
    // The record must already be cut to the length of its distribution: the
    // positions after its end read as empty.
    FieldReader(QByteArrayView record, int distributionNumber);

    QByteArrayView bytes(const Field& field) const;
    // Trimmed of spaces at both ends (only spaces), decoded from Windows-1252.
    // A NUL byte reads as a space: no text column of either engine keeps it.
    QString text(const Field& field) const;
    // Whether the field holds a control character (below 32, or DEL): a
    // code or a number of a statement never does.
    bool hasControlCharacters(const Field& field) const;
    // ASCII digits with optional spaces around them; none otherwise.
    std::optional<qint64> number(const Field& field);
    // The number, 0 when the field is not one.
    qint64 numberOrZero(const Field& field);
    // An amount in cents with its sign character ("D" is a debit); 0 when the
    // digits are not a number. digitsAboveZero tells whether the digits were a
    // number greater than 0, whatever the converted amount.
    double amount(const Field& digits, const Field& sign, bool* digitsAboveZero = nullptr);
    // A share: the field is trimmed, then its first numeratorWidth characters
    // are the numerator and the rest the denominator; the percentage is
    // numerator * 100 / denominator, with a numerator that is not a number
    // counted 0 and a denominator that is not a number, or 0, counted 1.
    double share(const Field& field, int numeratorWidth);

    int distributionNumber() const { return number_; }
    const QStringList& warnings() const { return warnings_; }

private:
    std::optional<qint64> numberOf(QByteArrayView digits, const Field& field);

    QByteArrayView record_;
    int number_;
    QStringList warnings_;
};

// Positions 200 to 372 of the 1200-character records of both statements: the
// work's ISWC and three interested parties, stored on works created at import.
struct InterestedParty {
    QString role;
    QString nom;
    QString ipi;
};
struct WorkIdentifiers {
    QString ISWC;
    InterestedParty parties[3];
};
WorkIdentifiers readWorkIdentifiers(const FieldReader& fields);

// Positions 1100 to 1154 of the 1200-character records of both statements.
struct HeadingDetails {
    QString RubNom;
    QString RubAbr;
    QString RubDEDR;
    QString RubColFeuillet;
    QString RubContrCentr;
    QString RubCodeTab;
    QString RubCodeSsTab;
    QString RubRsrvSacem;
    QString RubDistCat;
};
HeadingDetails readHeadingDetails(const FieldReader& fields);

// The outcome of reading one record: the record, or why it could not be read.
template <typename Record>
struct ParseResult {
    std::optional<Record> record;
    QString error;
    // Numeric fields that were not numbers, each with its position and value.
    QStringList warnings;

    bool ok() const { return record.has_value(); }
};

// "Enregistrement trop court : 150 caractères au lieu de 172."; empty when the
// record is long enough.
QString shortRecordError(QByteArrayView record, int expectedLength);

// The key fields (codes and numbers that identify a line) that hold control
// characters, as "Caractères de contrôle dans les champs clés : COCV,
// Rubrique."; empty when there is none. Such a record is not a statement
// record: bytes of another file, or NUL bytes left by a failed copy.
QString keyFieldsError(const FieldReader& fields, std::initializer_list<Field> keyFields);

// --- Reader -----------------------------------------------------------------

// Takes the records of a statement file one at a time, reading the device in
// blocks so that memory stays the same whatever the size of the file.
//
// After each record, line breaks are skipped as the society's files have
// always been read: when at least two bytes follow and both are CR or LF, two
// are skipped; otherwise, when at least two bytes follow and the first is CR
// or LF, one is. A record need not be followed by a line break. Reading ends
// when less than a full record is left; the bytes left over, unless they are
// only line breaks, are a truncated last record, reported by truncated().
class RecordReader {
public:
    static constexpr qsizetype kDefaultBlockSize = 64 * 1024;

    RecordReader(QIODevice& device, int recordLength, qsizetype blockSize = kDefaultBlockSize);

    // Takes the next record; false at the end of the file or on a read error.
    bool next();
    // The record last taken, exactly recordLength bytes. Overwritten by next().
    const QByteArray& record() const { return record_; }
    // The 1-based number of the record last taken in the file.
    qint64 recordNumber() const { return recordNumber_; }

    // The file ended inside a record; that record was not returned.
    bool truncated() const { return truncatedLength_ > 0; }
    qsizetype truncatedLength() const { return truncatedLength_; }
    // The device failed to read.
    bool failed() const { return failed_; }
    // A French sentence for a truncated record or a read error; empty otherwise.
    QString errorString() const;

private:
    qsizetype available() const { return end_ - begin_; }
    void fill(qsizetype wanted);
    void skipLineBreaks();
    void finish();

    QIODevice& device_;
    int recordLength_;
    QByteArray buffer_;
    qsizetype begin_ = 0;
    qsizetype end_ = 0;
    bool endOfDevice_ = false;
    bool finished_ = false;
    bool failed_ = false;
    QString deviceError_;
    QByteArray record_;
    qint64 recordNumber_ = 0;
    qsizetype truncatedLength_ = 0;
};

} // namespace statementfile
