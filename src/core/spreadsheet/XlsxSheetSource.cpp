/*
 * Reads the first sheet of an .xlsx package through minizip. The constructor opens the archive and
 * runs readWorkbook once: workbook.xml gives the date system and the relationship id of the first
 * sheet, workbook.xml.rels maps that id to the sheet part and locates styles and shared strings,
 * which fill m_dateStyles and m_sharedStrings. scanSheet streams the sheet part anew on each call
 * and turns every <c> holding a value into a SheetCell through decodeCell; usedRange and readRows
 * each make one such pass. Every part is read through its own XlsxEntryStream, opened in a scoped
 * block so that only one entry of the archive is open at a time.
 */
#include "core/spreadsheet/XlsxSheetSource.h"

#include "core/spreadsheet/XlsxEntryStream.h"

#include <QFile>
#include <QHash>

#include <unzip.h>

using namespace Qt::StringLiterals;

namespace {

// Inflated-size limits per part: 64 MiB for workbook, relationships and styles, 512 MiB for the
// shared strings, 2 GiB for the sheet.
constexpr qint64 kSmallPartLimit = 64LL * 1024 * 1024;
constexpr qint64 kSharedStringsLimit = 512LL * 1024 * 1024;
constexpr qint64 kSheetLimit = 2LL * 1024 * 1024 * 1024;
// Serial days between the 1900 and the 1904 date systems.
constexpr double k1904Offset = 1462;

QString attribute(const QXmlStreamReader& xml, QLatin1StringView name)
{
    // An absent attribute yields an empty string.
    return xml.attributes().value(name).toString();
}

// The text of a string item (<si> or <is>): its runs, without the phonetic
// guides that Japanese workbooks add.
QString richText(XlsxEntryStream& stream)
{
    // Depth starts at 1 on the current <si> or <is>; phonetic counts the open <rPh> elements, and
    // text is kept only inside a <t> opened outside all of them, so
    // <si><t>A</t><rPh><t>a</t></rPh></si> gives "A".
    QString text;
    bool inText = false;
    int phonetic = 0;
    for (int depth = 1; depth > 0;) {
        switch (stream.next()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView name = stream.xml().name();
            if (name == u"rPh")
                ++phonetic;
            else if (name == u"t")
                inText = phonetic == 0;
            break;
        }
        case QXmlStreamReader::EndElement: {
            --depth;
            const QStringView name = stream.xml().name();
            if (name == u"rPh")
                --phonetic;
            else if (name == u"t")
                inText = false;
            break;
        }
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (inText)
                text += stream.xml().text();
            break;
        default:
            break;
        }
    }
    return text;
}

QString partPath(const QString& target)
{
    // A leading '/' makes the target relative to the package root, otherwise it is relative to
    // xl/: "/xl/styles.xml" and "styles.xml" both give "xl/styles.xml".
    if (target.startsWith(u'/'))
        return target.mid(1);
    return u"xl/"_s + target;
}

} // namespace

namespace xlsx {

bool isDateFormat(int numFmtId, const QString& formatCode)
{
    // These built-in ids are taken as dates or times whatever the code says, and are tested before
    // the code.
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36) || (numFmtId >= 45 && numFmtId <= 47)
        || (numFmtId >= 50 && numFmtId <= 58))
        return true;
    // A custom code with no <numFmt> read for it arrives empty.
    if (formatCode.isEmpty())
        return false;
    // Quoted literals, escaped characters and bracketed colours or locales
    // say nothing of the value; what remains shows a date when it holds a
    // day, month, year, hour or second.
    bool quoted = false;
    bool bracket = false;
    // "yyyy-mm-dd" returns true at its first 'y'; "[Red]0.00" and 0" h" return false, their
    // letters hidden in brackets or quotes.
    for (qsizetype i = 0; i < formatCode.size(); ++i) {
        const QChar c = formatCode.at(i);
        if (quoted) {
            quoted = c != u'"';
            continue;
        }
        if (bracket) {
            bracket = c != u']';
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'[') {
            bracket = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // The character after a backslash, '_' or '*' is a literal, a padding width or a fill
            // character, so it is skipped unread.
            ++i;
        } else if (c == u';') {
            break; // the first section decides
        } else {
            const QChar lower = c.toLower();
            if (lower == u'd' || lower == u'm' || lower == u'y' || lower == u'h' || lower == u's')
                return true;
        }
    }
    return false;
}

bool parseCellReference(QStringView reference, int& row, int& column)
{
    // Letters are read in bijective base 26: "AB" gives 1*26+2 = 28, column 27; more than 16384
    // columns is refused as soon as the running value passes it.
    qsizetype i = 0;
    int col = 0;
    while (i < reference.size() && reference.at(i).isLetter()) {
        col = col * 26 + (reference.at(i).toUpper().unicode() - u'A' + 1);
        if (col > 16384)
            return false;
        ++i;
    }
    // No letters or no digits after them is no reference; row and column are left unchanged on
    // every false return.
    if (i == 0 || i == reference.size())
        return false;
    bool ok = false;
    const int r = reference.mid(i).toInt(&ok);
    // "A0" fails here, as does a tail that is not a whole number, such as "A1B".
    if (!ok || r < 1)
        return false;
    row = r - 1;
    column = col - 1;
    return true;
}

} // namespace xlsx

XlsxSheetSource::XlsxSheetSource(const QString& path)
    : m_path(path)
{
    // minizip takes a local 8-bit path, hence encodeName.
    const QByteArray local = QFile::encodeName(path);
    m_zip = unzOpen64(local.constData());
    if (!m_zip)
        throw SpreadsheetError(spreadsheet::notAWorkbook(path));
    try {
        readWorkbook();
    } catch (...) {
        // A throwing constructor never reaches the destructor, so the archive is closed here
        // before the error goes on.
        unzClose(m_zip);
        throw;
    }
}

XlsxSheetSource::~XlsxSheetSource()
{
    unzClose(m_zip);
}

void XlsxSheetSource::readWorkbook()
{
    // The first <sheet> element with a namespaced id wins; later ones are ignored.
    QString firstSheetId;
    {
        // Scoped so that this entry is closed before the relationships entry is opened.
        XlsxEntryStream workbook(m_zip, u"xl/workbook.xml"_s, kSmallPartLimit, m_path);
        for (auto token = workbook.next(); token != QXmlStreamReader::EndDocument; token = workbook.next()) {
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = workbook.xml().name();
            if (name == u"workbookPr") {
                const QString flag = attribute(workbook.xml(), "date1904"_L1);
                // Only "1" or "true" in any case selects the 1904 system; an absent or other value
                // keeps 1900, and a later workbookPr overrides an earlier one.
                m_dates1904 = flag == u"1" || flag.compare(u"true"_s, Qt::CaseInsensitive) == 0;
            } else if (name == u"sheet" && firstSheetId.isEmpty()) {
                // The relationship id is namespaced; its prefix is the writer's choice.
                for (const QXmlStreamAttribute& a : workbook.xml().attributes()) {
                    // When several attributes end in ":id", the last one is kept.
                    if (a.qualifiedName().endsWith(u":id"))
                        firstSheetId = a.value().toString();
                }
            }
        }
    }
    if (firstSheetId.isEmpty())
        throw SpreadsheetError(spreadsheet::noSheet(m_path));

    QString stylesEntry;
    QString sharedStringsEntry;
    {
        XlsxEntryStream rels(m_zip, u"xl/_rels/workbook.xml.rels"_s, kSmallPartLimit, m_path);
        for (auto token = rels.next(); token != QXmlStreamReader::EndDocument; token = rels.next()) {
            if (token != QXmlStreamReader::StartElement || rels.xml().name() != u"Relationship")
                continue;
            const QString target = partPath(attribute(rels.xml(), "Target"_L1));
            const QString type = attribute(rels.xml(), "Type"_L1);
            // The id is tested first, so the sheet's own relationship is never taken for styles or
            // strings; for those, the last matching relationship wins.
            if (attribute(rels.xml(), "Id"_L1) == firstSheetId)
                m_sheetEntry = target;
            else if (type.endsWith(u"/styles"))
                stylesEntry = target;
            else if (type.endsWith(u"/sharedStrings"))
                sharedStringsEntry = target;
        }
    }
    if (m_sheetEntry.isEmpty())
        throw SpreadsheetError(spreadsheet::noSheet(m_path));
    // Both parts are optional: without styles no number is read as a date, and without shared
    // strings any "s" cell fails in decodeCell, its index being out of range.
    if (!stylesEntry.isEmpty())
        readStyles(stylesEntry);
    if (!sharedStringsEntry.isEmpty())
        readSharedStrings(sharedStringsEntry);
}

void XlsxSheetSource::readStyles(const QString& entry)
{
    XlsxEntryStream styles(m_zip, entry, kSmallPartLimit, m_path);
    QHash<int, QString> codes;
    bool inCellXfs = false;
    // codes holds only the <numFmt> elements read before each <xf>, and each <xf> inside <cellXfs>
    // appends one flag, so a cell's s attribute indexes m_dateStyles directly; <xf> elsewhere is
    // ignored.
    for (auto token = styles.next(); token != QXmlStreamReader::EndDocument; token = styles.next()) {
        if (token == QXmlStreamReader::EndElement && styles.xml().name() == u"cellXfs") {
            inCellXfs = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = styles.xml().name();
        if (name == u"numFmt") {
            codes.insert(attribute(styles.xml(), "numFmtId"_L1).toInt(), attribute(styles.xml(), "formatCode"_L1));
        } else if (name == u"cellXfs") {
            inCellXfs = true;
        } else if (name == u"xf" && inCellXfs) {
            // A missing numFmtId reads as 0.
            const int id = attribute(styles.xml(), "numFmtId"_L1).toInt();
            m_dateStyles.append(xlsx::isDateFormat(id, codes.value(id)));
        }
    }
}

void XlsxSheetSource::readSharedStrings(const QString& entry)
{
    XlsxEntryStream strings(m_zip, entry, kSharedStringsLimit, m_path);
    // Strings are appended in file order, so an "s" cell's value is its position here; richText
    // consumes each <si> to its end.
    for (auto token = strings.next(); token != QXmlStreamReader::EndDocument; token = strings.next()) {
        if (token == QXmlStreamReader::StartElement && strings.xml().name() == u"si")
            m_sharedStrings.append(richText(strings));
    }
}

SheetCell XlsxSheetSource::decodeCell(QStringView type, int style, const QString& value) const
{
    // Shared-string cells are resolved first; a bad or out-of-range index makes the whole sheet
    // unreadable.
    if (type == u"s") {
        bool ok = false;
        const int index = value.toInt(&ok);
        if (!ok || index < 0 || index >= m_sharedStrings.size())
            throw SpreadsheetError(spreadsheet::unreadable(m_path));
        return SheetCell::ofText(m_sharedStrings.at(index));
    }
    // Formula strings, inline strings and errors stay text, even when empty; other empty values
    // make an empty cell.
    if (type == u"str" || type == u"inlineStr" || type == u"e")
        return SheetCell::ofText(value);
    if (value.isEmpty())
        return {};
    if (type == u"d") {
        const QDateTime moment = QDateTime::fromString(value, Qt::ISODate);
        if (!moment.isValid())
            return SheetCell::ofText(value);
        // The time becomes a fraction of the day: 12:00 gives 43200000 / 86400000 = 0.5.
        return SheetCell::ofDate(SheetCell::serialOfDay(moment.date())
                                 + moment.time().msecsSinceStartOfDay() / 86400000.0);
    }
    bool ok = false;
    const double number = QStringView(value).toDouble(&ok);
    // A value that is not a number, or an ISO date that fails to parse, is kept as text.
    if (!ok)
        return SheetCell::ofText(value);
    // Booleans never become dates; cells without a style (-1) or with an index past the cellXfs
    // stay numbers, and a 1904 serial is shifted by 1462 days, so 0 becomes 1462.
    if (type != u"b" && style >= 0 && style < m_dateStyles.size() && m_dateStyles.at(style))
        return SheetCell::ofDate(m_dates1904 ? number + k1904Offset : number);
    return SheetCell::ofNumber(number);
}

void XlsxSheetSource::scanSheet(const CellVisitor& visit)
{
    XlsxEntryStream sheet(m_zip, m_sheetEntry, kSheetLimit, m_path);
    QXmlStreamReader& xml = sheet.xml();
    // Both counters are zero-based and start before the first row and column.
    int row = -1;
    int column = -1;
    for (auto token = sheet.next(); token != QXmlStreamReader::EndDocument; token = sheet.next()) {
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == u"row") {
            const QXmlStreamAttributes rowAttributes = xml.attributes();
            const QStringView number = rowAttributes.value("r"_L1);
            bool ok = false;
            const int r = number.toInt(&ok);
            // A <row> with a valid r sets the row from it, otherwise the row after the previous
            // one; each row restarts the implied column at 0.
            row = ok && r > 0 ? r - 1 : row + 1;
            column = -1;
            continue;
        }
        if (name != u"c")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        int cellRow = row;
        // A <c> without r takes the next column of the current row: after <c r="B3">, a bare <c>
        // is row 2, column 2.
        int cellColumn = column + 1;
        const QStringView reference = attributes.value("r"_L1);
        if (!reference.isEmpty() && !xlsx::parseCellReference(reference, cellRow, cellColumn))
            throw SpreadsheetError(spreadsheet::unreadable(m_path));
        const QString type = attributes.value("t"_L1).toString();
        const QStringView styleText = attributes.value("s"_L1);
        // A style that is not a number reads as 0.
        const int style = styleText.isEmpty() ? -1 : styleText.toInt();
        // A reference past the current row moves the counter forward, so a later <row> without r
        // follows it.
        row = std::max(row, cellRow);
        column = cellColumn;

        QString value;
        bool hasValue = false;
        // v, is and every other child are consumed whole, so the first end tag met here is the
        // cell's own.
        for (auto inner = sheet.next(); inner != QXmlStreamReader::EndElement; inner = sheet.next()) {
            if (inner == QXmlStreamReader::EndDocument)
                throw SpreadsheetError(spreadsheet::unreadable(m_path));
            if (inner != QXmlStreamReader::StartElement)
                continue;
            const QStringView child = xml.name();
            if (child == u"v") {
                value = sheet.elementText();
                hasValue = true;
            } else if (child == u"is") {
                value = richText(sheet);
                hasValue = true;
            } else {
                sheet.skipElement();
            }
        }
        // Cells with no <v> or <is>, such as formatted blanks, are not reported; with both, the
        // later one decides.
        if (!hasValue)
            continue;
        const SheetCell cell = decodeCell(type, style, value);
        // Empty cells are not passed on; a visitor returning false ends the scan, and the stream
        // closes its entry on return.
        if (!cell.isEmpty() && !visit(cellRow, cellColumn, cell))
            return;
    }
}

SheetRange XlsxSheetSource::usedRange()
{
    SheetRange range;
    // One full pass over the sheet, widening the range by each reported cell.
    scanSheet([&range](int row, int column, const SheetCell&) {
        range.include(row, column);
        return true;
    });
    return range;
}

void XlsxSheetSource::readRows(const SheetRange& range, const SheetRowVisitor& visit)
{
    // Each emitted row starts from a blank copy sized to the range's columns.
    const SheetRow blank(range.columnCount());
    SheetRow cells = blank;
    int current = range.firstRow;
    bool going = true;
    // Rows are written in order; the rows that the file skips are empty.
    const auto flushUpTo = [&](int row) {
        // Emits every row from current up to but not including row, and never beyond lastRow: for
        // rows 0 to 4 with cells only in rows 1 and 3, a cell in row 3 emits row 1 with its cells
        // and row 2 blank.
        while (going && current < row && current <= range.lastRow) {
            going = visit(current, cells);
            cells = blank;
            ++current;
        }
    };
    scanSheet([&](int row, int column, const SheetCell& cell) {
        flushUpTo(row);
        if (!going)
            return false;
        // Cells before firstRow or outside the column range are dropped.
        if (row == current && column >= range.firstColumn && column <= range.lastColumn)
            cells[column - range.firstColumn] = cell;
        return true;
    });
    // Emits the rows after the last cell, blank, up to lastRow; does nothing once the visitor has
    // asked to stop.
    flushUpTo(range.lastRow + 1);
}
