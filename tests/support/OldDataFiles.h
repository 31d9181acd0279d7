#pragma once

#include "partners/OldHolderFile.h"
#include "partners/OldWorkFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Writes data files of the previous major version field by field from their
// record layouts, for the tests of the conversion. Amounts and percentages
// are written as given: the caller passes the francs the old files kept.
namespace olddatafiles {

// The 6-byte real nearest to `value` (the fraction rounded down).
QByteArray real6(double value);

// A zero-filled record whose fields are set one by one.
class RecordBuilder {
public:
    explicit RecordBuilder(int size) : m_bytes(size, '\0') {}
    RecordBuilder& int32(int offset, qint32 value);
    RecordBuilder& uint16(int offset, quint16 value);
    RecordBuilder& byte(int offset, quint8 value);
    RecordBuilder& flag(int offset, bool value) { return byte(offset, value ? 1 : 0); }
    RecordBuilder& date(int offset, const QDate& date);
    RecordBuilder& real(int offset, double value);
    // Length byte then the Windows-1252 characters, at most `capacity`.
    RecordBuilder& string(int offset, int capacity, const QString& text);
    // Characters then NUL when there is room.
    RecordBuilder& text(int offset, int size, const QString& text);
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

QByteArray holderRecord(const OldHolder& holder, qint32 status = 0);
QByteArray workRecord(const OldWork& work, qint32 status = 0);

// The header record, then the records as given.
void writeFile(const QString& path, int recordSize, const QList<QByteArray>& records);

// A seeded catalogue: holders with keys "H000001"..., works with codes
// "W000000001"... whose shares name those holders, with formats and releases.
struct Catalogue {
    QList<OldHolder> holders;
    QList<OldWork> works;
};
Catalogue generate(quint32 seed, int holders, int works);
// Writes AD.DAT and OEUVRES.DAT of the catalogue into `directory`.
void writeCatalogue(const QString& directory, const Catalogue& catalogue);

} // namespace olddatafiles
