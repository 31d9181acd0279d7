#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A data file of the previous major version: fixed-size records, the first
// one a header. Records are read as whole blocks: a deleted record may begin
// with a line-break byte, and nothing here treats the file as text.
class OldRecordFile {
public:
    // Finds `fileName` in `directory` whatever the case of its letters.
    static QString locate(const QString& directory, const QString& fileName);

    OldRecordFile(const QString& path, int recordSize);
    bool open();

    // The next record after the header; false at the end of the file. A
    // trailing piece shorter than a record is not returned: see trailingBytes().
    bool next(QByteArray& record);
    // Record number of the last record returned, the header being record 0.
    qint64 recordNumber() const { return m_number; }
    // Bytes left after the last whole record once the end is reached.
    qint64 trailingBytes() const { return m_trailing; }
    // Whole records after the header, from the file's size.
    qint64 recordCount() const;

private:
    QFile m_file;
    int m_recordSize;
    qint64 m_number = 0;
    qint64 m_trailing = 0;
};
