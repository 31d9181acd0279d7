#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

// The general-contracts file SACEM sends to a publisher (CGP1): Windows-1252
// text, one record per line, a header line then one line per contract.
namespace cgp1 {

// A contract line is at least this long: its last field ends at 144 and one
// more character must follow.
inline constexpr int kMinimumContractLength = 145;

struct Contract {
    QString code;         // nine characters, as read (not trimmed)
    QString assignorCae;  // "cédant", trimmed
    QString assigneeCae;  // "cessionnaire", trimmed
    QString startDate;    // AAAAMMJJ trimmed; empty for "00000000"
    QString endDate;
    QString assignorName; // trimmed
    QString assigneeName;
};

// "0000000000000000    CGP" followed by at least one character.
bool isHeader(QByteArrayView line);

enum class LineKind {
    Contract,
    // Starts like a contract (eight digits and "30") but cannot be read as
    // one: too short, or the empty contract code "000000000".
    Ignored,
    // Anything else (other record types, blank lines): not a contract.
    Other,
};

struct Line {
    LineKind kind = LineKind::Other;
    Contract contract; // filled for LineKind::Contract
};

// One line, its line break already removed.
Line readLine(QByteArrayView line);

// The lines of a file one at a time, without their line break (LF or CR LF),
// so that memory stays the same whatever the size of the file.
class Reader {
public:
    explicit Reader(QIODevice& device) : device_(device) {}

    // The next line; false at the end of the file.
    bool next();
    const QByteArray& line() const { return line_; }

private:
    QIODevice& device_;
    QByteArray line_;
};

} // namespace cgp1
