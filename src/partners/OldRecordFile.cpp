#include "partners/OldRecordFile.h"

#include <QDir>

#include <algorithm>

QString OldRecordFile::locate(const QString& directory, const QString& fileName)
{
    const QDir dir(directory);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return dir.filePath(fileName);
}

OldRecordFile::OldRecordFile(const QString& path, int recordSize)
    : m_file(path)
    , m_recordSize(recordSize)
{
}

bool OldRecordFile::open()
{
    // Records go straight from the file into the caller's array: through the
    // device's own buffer, the hundreds of megabytes of a catalogue would be
    // copied twice.
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    QByteArray header;
    header.resize(m_recordSize);
    const qint64 read = m_file.read(header.data(), m_recordSize);
    if (read >= 0 && read < m_recordSize)
        m_trailing = read;
    return read >= 0;
}

bool OldRecordFile::next(QByteArray& record)
{
    if (m_trailing > 0)
        return false;
    record.resize(m_recordSize);
    const qint64 read = m_file.read(record.data(), m_recordSize);
    if (read < m_recordSize) {
        m_trailing = std::max<qint64>(read, 0);
        return false;
    }
    ++m_number;
    return true;
}

qint64 OldRecordFile::recordCount() const
{
    return std::max<qint64>(m_file.size() / m_recordSize - 1, 0);
}
