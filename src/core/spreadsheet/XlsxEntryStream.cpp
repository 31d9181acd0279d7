/*
 * Streams one entry of a minizip archive into a QXmlStreamReader, inflating 256 KiB at a time so
 * that a large part is parsed without being held whole. The constructor locates and opens the
 * entry, refusing it early when its declared size passes the limit; refill then counts the bytes
 * really inflated and throws once they pass the same limit. next() drives the parser and calls
 * refill only when the parser runs out of input. elementText and skipElement build on next to
 * consume an element up to its matching end tag.
 */
#include "core/spreadsheet/XlsxEntryStream.h"

#include "core/spreadsheet/SpreadsheetReader.h"

#include <QDir>

#include <unzip.h>

using namespace Qt::StringLiterals;

namespace {

// Bytes inflated per refill, and the size of the buffer they land in.
constexpr qint64 kChunk = 256 * 1024;

QString oversized(const QString& path)
{
    return u"Le classeur "_s + QDir::toNativeSeparators(path)
        + u" contient une partie trop volumineuse pour être lue (archive suspecte)."_s;
}

} // namespace

XlsxEntryStream::XlsxEntryStream(ZipArchive zip, const QString& entry, qint64 limit, const QString& path)
    : m_zip(zip)
    , m_limit(limit)
    , m_path(path)
{
    // Part names are compared without regard to case, as Excel does.
    constexpr int kCaseInsensitive = 2;
    // A missing entry means the file is not a workbook rather than a damaged one.
    if (unzLocateFile(m_zip, entry.toUtf8().constData(), kCaseInsensitive) != UNZ_OK)
        throw SpreadsheetError(spreadsheet::notAWorkbook(path));
    unz_file_info64 info{};
    // The declared size is checked only when the entry's info can be read; when it cannot, the
    // running count in refill still enforces the limit.
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK
        && info.uncompressed_size > quint64(limit))
        throw SpreadsheetError(oversized(path));
    if (unzOpenCurrentFile(m_zip) != UNZ_OK)
        throw SpreadsheetError(spreadsheet::unreadable(path));
    // Set only once the entry is open, so the destructor closes nothing that was never opened.
    m_open = true;
    m_buffer.resize(kChunk);
}

XlsxEntryStream::~XlsxEntryStream()
{
    if (m_open)
        unzCloseCurrentFile(m_zip);
}

bool XlsxEntryStream::refill()
{
    const qint64 got = unzReadCurrentFile(m_zip, m_buffer.data(), unsigned(kChunk));
    // A negative count is a read or inflate error; zero is the end of the entry.
    if (got < 0)
        throw SpreadsheetError(spreadsheet::unreadable(m_path));
    if (got == 0)
        return false;
    // The size written in the archive can lie; what is inflated cannot.
    m_read += got;
    // With a 64 MiB limit, 256 full chunks reach exactly the limit and pass; the 257th makes the
    // count exceed it and throws.
    if (m_read > m_limit)
        throw SpreadsheetError(oversized(m_path));
    m_xml.addData(QByteArray(m_buffer.constData(), got));
    return true;
}

QXmlStreamReader::TokenType XlsxEntryStream::next()
{
    for (;;) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token != QXmlStreamReader::Invalid)
            return token;
        // PrematureEndOfDocumentError only means the parser needs more input, so refill and retry;
        // any other error, or no input left while the parser still wants some, is damaged XML.
        if (m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || !refill())
            throw SpreadsheetError(spreadsheet::unreadable(m_path));
    }
}

QString XlsxEntryStream::elementText()
{
    QString text;
    // Depth starts at 1 because the current token is the element's own start tag; the loop ends on
    // its matching end tag, so <v>1<b>2</b>3</v> gives "123".
    for (int depth = 1; depth > 0;) {
        switch (next()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            text += m_xml.text();
            break;
        case QXmlStreamReader::EndDocument:
            throw SpreadsheetError(spreadsheet::unreadable(m_path));
        default:
            break;
        }
    }
    return text;
}

void XlsxEntryStream::skipElement()
{
    // Same depth count as elementText, discarding the tokens instead of collecting text.
    for (int depth = 1; depth > 0;) {
        const QXmlStreamReader::TokenType token = next();
        if (token == QXmlStreamReader::StartElement)
            ++depth;
        else if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token == QXmlStreamReader::EndDocument)
            throw SpreadsheetError(spreadsheet::unreadable(m_path));
    }
}
