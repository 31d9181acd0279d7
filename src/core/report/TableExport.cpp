/*
 * Exports a TableReport, columns with captions, formats, alignments and totals over rows of
 * values, as an XLSX workbook or an HTML page. XlsxWriter opens the workbook through
 * libxlsxwriter, prepares its formats before writing any cell, then fills title lines, captions
 * with column widths, the rows and a grand-total row, and closes the workbook, which writes the
 * file. excelNumberFormat turns each section of a display pattern into a spreadsheet number format
 * through excelSection. HtmlWriter builds the page as one string, adding group rows and group
 * totals where the group column's value changes, and writeHtml saves it with one commit.
 */
#include "core/report/TableExport.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace tableexport {

namespace {

QString cannotWrite(const QString& path)
{
    // The path is shown with the platform's native separators.
    return u"Impossible d'écrire le fichier "_s + QDir::toNativeSeparators(path) + u"."_s;
}

QString quotedLiteral(const QString& text)
{
    // Empty text gives nothing rather than a pair of quotes.
    if (text.isEmpty())
        return {};
    // Quotes inside are doubled: a"b becomes "a""b".
    QString escaped = text;
    escaped.replace(u'"', u"\"\""_s);
    return u'"' + escaped + u'"';
}

QString excelSection(const QString& pattern)
{
    // first and last are the outermost digit placeholders (# or 0); what comes before is the
    // prefix, what comes after the suffix, both kept as quoted literals.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == u'#' || pattern.at(i) == u'0') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A section with no placeholder is kept whole as literal text.
    if (first < 0)
        return quotedLiteral(pattern);
    const QString body = pattern.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(u'.');
    // Decimals are the characters after the point within the body. Example: "# ##0.00 €" has body
    // "# ##0.00" and suffix " €", 2 decimals and a space in its integer part, hence grouped, and
    // becomes #,##0.00" €".
    const int decimals = point < 0 ? 0 : int(body.size() - point - 1);
    const QString integerPart = point < 0 ? body : body.left(point);
    QString prefix = pattern.left(first);
    bool grouped = integerPart.contains(u' ') || integerPart.contains(u',');
    // A comma just before the first placeholder also asks for grouping; it is dropped from the
    // prefix so it does not print as text.
    if (prefix.endsWith(u',')) {
        grouped = true;
        prefix.chop(1);
    }
    // Only grouping and the number of decimals carry over; the rest of the placeholder layout is
    // replaced by #,##0 or 0.
    QString format = grouped ? u"#,##0"_s : u"0"_s;
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    return quotedLiteral(prefix) + format + quotedLiteral(pattern.mid(last + 1));
}

bool isNumberPattern(const QString& format)
{
    // Any 0 or # anywhere makes the pattern numeric, even inside literal text.
    return format.contains(u'0') || format.contains(u'#');
}

// The number a cell holds, when it is one (decimal text included in a
// number column, as some engines hand decimals over).
std::optional<double> numberIn(const QVariant& value, const QString& format)
{
    // A null value is never a number, so its cell stays empty.
    if (value.isNull())
        return std::nullopt;
    if (reportformat::isNumber(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString && isNumberPattern(format)) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

QByteArray utf8(const QString& text)
{
    // A cell holds at most 32767 characters.
    return text.left(32767).toUtf8();
}

lxw_datetime excelDate(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    // Milliseconds become the fraction of the seconds field.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

class XlsxWriter {
public:
    XlsxWriter(const TableReport& table, const XlsxOptions& options) : m_table(table), m_options(options) {}

    bool write(const QString& path, QString* error)
    {
        // The path goes through QFile::encodeName, the local 8-bit file name form.
        lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
        if (!workbook) {
            if (error)
                *error = cannotWrite(path);
            return false;
        }
        m_workbook = workbook;
        // With no name the sheet is named Feuil1; a given name is cut to the 31 characters a sheet
        // name may have.
        const QByteArray sheetName = utf8(m_options.sheetName.isEmpty() ? u"Feuil1"_s : m_options.sheetName.left(31));
        m_sheet = workbook_add_worksheet(workbook, sheetName.constData());
        if (!m_sheet) // a name the spreadsheet refuses: its default one
            m_sheet = workbook_add_worksheet(workbook, nullptr);
        // Formats exist before fill, which hands them to the cells it writes.
        prepareFormats();
        fill();
        const QByteArray title = utf8(m_table.title);
        // The struct starts zeroed so only the title is set; the title's bytes stay alive until
        // the workbook is closed below.
        lxw_doc_properties properties{};
        properties.title = const_cast<char*>(title.constData());
        workbook_set_properties(workbook, &properties);
        // Closing the workbook is what writes the file; the library's error text is added to the
        // message.
        const lxw_error result = workbook_close(workbook);
        if (result != LXW_NO_ERROR) {
            if (error)
                *error = cannotWrite(path) + u"\r\n"_s + QString::fromUtf8(lxw_strerror(result));
            return false;
        }
        return true;
    }

private:
    lxw_format* numberFormat(const QString& pattern, bool bold)
    {
        // Each call adds a new format to the workbook, one per numeric column and weight.
        lxw_format* format = workbook_add_format(m_workbook);
        format_set_num_format(format, utf8(excelNumberFormat(pattern)).constData());
        if (bold)
            format_set_bold(format);
        return format;
    }

    void prepareFormats()
    {
        m_bold = workbook_add_format(m_workbook);
        format_set_bold(m_bold);
        m_titleFormat = workbook_add_format(m_workbook);
        format_set_bold(m_titleFormat);
        format_set_font_size(m_titleFormat, 14);
        m_date = workbook_add_format(m_workbook);
        format_set_num_format(m_date, "dd/mm/yyyy");
        m_dateTime = workbook_add_format(m_workbook);
        format_set_num_format(m_dateTime, "dd/mm/yyyy hh:mm");
        // Both lists run parallel to the columns and are read by column index: a text column has a
        // null number format, the default cell format, and its total would use plain bold.
        for (const TableColumn& c : m_table.columns) {
            const bool numeric = isNumberPattern(c.format);
            m_numbers.append(numeric ? numberFormat(c.format, false) : nullptr);
            m_boldNumbers.append(numeric ? numberFormat(c.format, true) : m_bold);
        }
    }

    void writeCell(lxw_row_t row, lxw_col_t col, const QVariant& value)
    {
        const TableColumn& column = m_table.columns.at(col);
        // A number wins over every other type, numeric text in a numeric column included, and gets
        // the column's number format.
        if (const std::optional<double> number = numberIn(value, column.format)) {
            worksheet_write_number(m_sheet, row, col, *number, m_numbers.at(col));
            return;
        }
        if (value.isNull())
            return;
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            // A date that does not convert to a valid date-time leaves the cell empty.
            if (!value.toDateTime().isValid())
                return;
            const bool withTime = value.typeId() == QMetaType::QDateTime;
            // A plain date is written at midnight with the date-only format; a date-time keeps its
            // time with the date-and-time format.
            lxw_datetime when = excelDate(withTime ? value.toDateTime() : value.toDate().startOfDay());
            worksheet_write_datetime(m_sheet, row, col, &when, withTime ? m_dateTime : m_date);
            return;
        }
        // Anything else is written as the column's display text, with no cell format; empty text
        // leaves the cell empty.
        const QString text = reportformat::text(value, column.format);
        if (!text.isEmpty())
            worksheet_write_string(m_sheet, row, col, utf8(text).constData(), nullptr);
    }

    void fill()
    {
        lxw_row_t row = 0;
        // The title takes the first row, each subtitle one more, and a blank row follows before
        // the captions.
        if (m_options.withTitle) {
            worksheet_write_string(m_sheet, row++, 0, utf8(m_table.title).constData(), m_titleFormat);
            for (const QString& line : m_table.subtitles)
                worksheet_write_string(m_sheet, row++, 0, utf8(line).constData(), nullptr);
            ++row;
        }
        const int columns = int(m_table.columns.size());
        for (int c = 0; c < columns; ++c) {
            const TableColumn& column = m_table.columns.at(c);
            worksheet_write_string(m_sheet, row, lxw_col_t(c), utf8(column.caption).constData(), m_bold);
            // Spreadsheet widths count characters of about 1.9 mm.
            const qreal width = column.width > 0 ? column.width : 25;
            // Example: a 38 mm column gets 38 / 1.9 + 1 = 21 characters; with no width set, 25 mm
            // gives about 14.2; anything under 6 characters, a column under 9.5 mm, is raised to
            // 6.
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), std::max(6.0, width / 1.9 + 1), nullptr);
        }
        // The rows down to the caption row stay in view while the data scrolls.
        worksheet_freeze_panes(m_sheet, row + 1, 0);
        ++row;
        for (const QVariantList& values : m_table.rows) {
            // A row shorter than the column list leaves its missing cells empty, as value gives a
            // null QVariant.
            for (int c = 0; c < columns; ++c)
                writeCell(row, lxw_col_t(c), values.value(c));
            ++row;
        }
        // The totals row follows the last data row directly; the grand-total caption goes in the
        // first column only when that column is not itself totalled.
        if (m_options.withTotals && m_table.hasTotals()) {
            for (int c = 0; c < columns; ++c) {
                if (m_table.columns.at(c).total)
                    worksheet_write_number(m_sheet, row, lxw_col_t(c), m_table.total(c), m_boldNumbers.at(c));
                else if (c == 0)
                    worksheet_write_string(m_sheet, row, 0, utf8(m_table.grandTotalCaption).constData(), m_bold);
            }
        }
    }

    const TableReport& m_table;
    const XlsxOptions& m_options;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_bold = nullptr;
    lxw_format* m_titleFormat = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_dateTime = nullptr;
    QList<lxw_format*> m_numbers;
    QList<lxw_format*> m_boldNumbers;
};

QString cssClass(Qt::Alignment alignment)
{
    // Right alignment is checked before centring; any other alignment gets no class.
    if (alignment & Qt::AlignRight)
        return u" class=\"r\""_s;
    if (alignment & Qt::AlignHCenter)
        return u" class=\"c\""_s;
    return {};
}

class HtmlWriter {
public:
    explicit HtmlWriter(const TableReport& table) : m_table(table)
    {
        // m_firstTotal is the index of the first totalled column, or the column count when none
        // is.
        const auto firstTotal = std::find_if(table.columns.cbegin(), table.columns.cend(),
                                             [](const TableColumn& c) { return c.total; });
        m_firstTotal = int(firstTotal - table.columns.cbegin());
    }

    QString page()
    {
        // Title, subtitles, captions and cells are HTML-escaped throughout.
        m_out += u"<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n<title>"_s
                 + m_table.title.toHtmlEscaped() + u"</title>\n"_s + style() + u"</head>\n<body>\n<h1>"_s
                 + m_table.title.toHtmlEscaped() + u"</h1>\n"_s;
        for (const QString& line : m_table.subtitles)
            m_out += u"<p>"_s + line.toHtmlEscaped() + u"</p>\n"_s;
        m_out += u"<table>\n<thead><tr>"_s;
        for (const TableColumn& c : m_table.columns)
            m_out += u"<th"_s + cssClass(c.alignment) + u'>' + c.caption.toHtmlEscaped() + u"</th>"_s;
        m_out += u"</tr></thead>\n<tbody>\n"_s;
        body();
        m_out += u"</tbody>\n</table>\n</body>\n</html>\n"_s;
        return m_out;
    }

private:
    static QString style()
    {
        return u"<style>\n"
               u"body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; color: #000; }\n"
               u"h1 { font-size: 15pt; margin-bottom: 4px; }\n"
               u"p { margin: 2px 0; }\n"
               u"table { border-collapse: collapse; margin-top: 12px; }\n"
               u"th, td { padding: 2px 8px; vertical-align: top; }\n"
               u"th { text-align: left; border-top: 1px solid #5a5a5a; border-bottom: 1px solid #5a5a5a; }\n"
               u"tr.shaded td { background: #ececec; }\n"
               u"tr.group td { font-weight: bold; padding-top: 10px; }\n"
               u"tr.total td { font-weight: bold; border-top: 1px solid #5a5a5a; }\n"
               u".r { text-align: right; white-space: nowrap; }\n"
               u".c { text-align: center; }\n"
               u"</style>\n"_s;
    }

    void dataRow(const QVariantList& values, bool shaded)
    {
        // Shaded rows get a class that the style greys.
        m_out += shaded ? u"<tr class=\"shaded\">"_s : u"<tr>"_s;
        for (int c = 0; c < m_table.columns.size(); ++c)
            m_out += u"<td"_s + cssClass(m_table.columns.at(c).alignment) + u'>'
                     + m_table.cellText(values.value(c), c).toHtmlEscaped() + u"</td>"_s;
        m_out += u"</tr>\n"_s;
    }

    void totalRow(const QString& caption, int first, int last)
    {
        m_out += u"<tr class=\"total\">"_s;
        int c = 0;
        // The caption spans the columns before the first total; when the first column is itself
        // totalled, the caption is not written.
        if (m_firstTotal > 0) {
            m_out += u"<td colspan=\""_s + QString::number(m_firstTotal) + u"\">"_s + caption.toHtmlEscaped()
                     + u"</td>"_s;
            c = m_firstTotal;
        }
        for (; c < m_table.columns.size(); ++c) {
            const TableColumn& column = m_table.columns.at(c);
            QString text;
            if (column.total) {
                double sum = 0;
                for (int r = first; r <= last; ++r)
                    sum += m_table.rows.at(r).value(c).toDouble();
                text = reportformat::text(sum, column.format);
            }
            m_out += u"<td"_s + cssClass(column.alignment) + u'>' + text.toHtmlEscaped() + u"</td>"_s;
        }
        m_out += u"</tr>\n"_s;
    }

    void body()
    {
        const int group = m_table.groupColumn;
        // A group column out of range means no group rows, no group totals, and shading that never
        // restarts.
        const bool grouped = group >= 0 && group < m_table.columns.size();
        const int n = int(m_table.rows.size());
        const int span = int(m_table.columns.size());
        int start = 0;
        int line = 0;
        for (int r = 0; r < n; ++r) {
            const QVariant key = grouped ? m_table.rows.at(r).value(group) : QVariant();
            // A group starts wherever the key differs from the previous row, so in an unsorted
            // table the same key can head several groups.
            if (grouped && (r == 0 || key != m_table.rows.at(r - 1).value(group))) {
                const TableColumn& column = m_table.columns.at(group);
                const QString value = m_table.cellText(key, group);
                // Example: caption "Pays" and value "France" give "Pays : France"; with no caption
                // only the value shows.
                const QString caption = column.caption.isEmpty() ? value : column.caption + u" : "_s + value;
                m_out += u"<tr class=\"group\"><td colspan=\""_s + QString::number(span) + u"\">"_s
                         + caption.toHtmlEscaped() + u"</td></tr>\n"_s;
                start = r;
                line = 0;
            }
            // line counts rows within the group, so its second, fourth and further even rows are
            // shaded.
            dataRow(m_table.rows.at(r), m_table.shadeAlternateLines && line++ % 2 == 1);
            // The group ends on the last row or when the next row's key differs; its total then
            // sums from the group's first row to this one.
            const bool groupEnds = grouped && (r == n - 1 || m_table.rows.at(r + 1).value(group) != key);
            if (groupEnds && m_table.hasTotals())
                totalRow(m_table.groupTotalPrefix + m_table.cellText(key, group), start, r);
        }
        // The grand total covers rows 0 to n-1; with no rows the range is empty and every total is
        // 0.
        if (m_table.grandTotal && m_table.hasTotals())
            totalRow(m_table.grandTotalCaption, 0, n - 1);
    }

    const TableReport& m_table;
    int m_firstTotal = 0;
    QString m_out;
};

} // namespace

QString excelNumberFormat(const QString& displayPattern)
{
    QStringList sections;
    // Each ;-separated section, such as positive, negative and zero forms, is converted on its own
    // and rejoined in order.
    for (const QString& section : displayPattern.split(u';'))
        sections.append(excelSection(section));
    return sections.join(u';');
}

bool writeXlsx(const TableReport& table, const QString& path, QString* error, const XlsxOptions& options)
{
    return XlsxWriter(table, options).write(path, error);
}

QString toHtml(const TableReport& table)
{
    return HtmlWriter(table).page();
}

bool writeHtml(const TableReport& table, const QString& path, QString* error)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was; open, write and commit failures all give the same
    // message.
    if (!file.open(QIODevice::WriteOnly) || file.write(toHtml(table).toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error = cannotWrite(path);
        return false;
    }
    return true;
}

} // namespace tableexport
