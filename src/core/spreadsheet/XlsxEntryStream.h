#pragma once

#include <QXmlStreamReader>

// The archive handle of minizip's unzip (unzFile).
using ZipArchive = void*;

// One XML part of an .xlsx package, decompressed a chunk at a time into a
// QXmlStreamReader. The part may not grow past a limit: a small archive
// entry that inflates without end would otherwise exhaust the memory.
class XlsxEntryStream {
public:
    // Throws SpreadsheetError (unreadable or oversized) naming path.
    XlsxEntryStream(ZipArchive zip, const QString& entry, qint64 limit, const QString& path);
    ~XlsxEntryStream();

    // The next token, reading more of the entry as the parser needs it.
    // Throws SpreadsheetError when the XML is damaged or the entry too large.
    QXmlStreamReader::TokenType next();
    QXmlStreamReader& xml() { return m_xml; }

    // The text of the current element up to its end, children included.
    QString elementText();
    // Skips the current element and everything inside it.
    void skipElement();

private:
    bool refill();

    ZipArchive m_zip;
    bool m_open = false;
    QXmlStreamReader m_xml;
    QByteArray m_buffer;
    qint64 m_limit;
    qint64 m_read = 0;
    QString m_path;
};
