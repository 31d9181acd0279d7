#pragma once

#include <QDate>

#include "core/report/Report.h"

// One column of a listing.
struct TableColumn {
    QString caption;
    qreal width = 0;      // mm; 0: an equal share of the width the others leave
    Qt::Alignment alignment = Qt::AlignLeft;
    QString format;       // "### ##0.00", "##0.00 %", "0", "dd/MM/yyyy"; empty: as it stands
    bool total = false;   // summed in the group totals and the grand total
    bool blankWhenZero = false;
    bool wrap = false;    // long texts wrap and the line grows

    TableColumn& totalled(bool on = true) { total = on; return *this; }
    TableColumn& blankZero(bool on = true) { blankWhenZero = on; return *this; }
    TableColumn& wrapped(bool on = true) { wrap = on; return *this; }
};

// The common listing: a title, a table with its column headings on every
// page, optional groups with their totals, a grand total and "Page n sur m"
// at the foot of every page. toReport() gives the Report to print or
// preview; the table itself is what the spreadsheet and HTML exports write.
class TableReport {
public:
    QString title;
    QStringList subtitles;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString fontFamily = QStringLiteral("Arial");
    qreal fontSize = 8.5;

    QList<TableColumn> columns;
    QList<QVariantList> rows; // one value per column, in the columns' order

    // Consecutive rows with the same value in this column form a group with
    // a heading and a total line; rows come sorted by the caller. -1: none.
    int groupColumn = -1;
    QString groupTotalPrefix = QStringLiteral("Total "); // followed by the group's value
    QString grandTotalCaption = QStringLiteral("Total général");
    bool grandTotal = true; // printed when some column is totalled
    QString footerText;     // left of every page footer (printedOn(), mostly)
    bool shadeAlternateLines = true;

    TableColumn& addColumn(const QString& caption, qreal width = 0,
                           Qt::Alignment alignment = Qt::AlignLeft, const QString& format = {});
    // Right-aligned, "### ##0.00" and totalled.
    TableColumn& addAmountColumn(const QString& caption, qreal width = 0,
                                 const QString& format = QStringLiteral("### ##0.00"));
    void addRow(QVariantList values);

    bool hasTotals() const;
    double total(int column) const; // over every row
    QString cellText(const QVariant& value, int column) const;
    QList<qreal> columnWidths(qreal available) const; // mm, fitted into `available`

    Report toReport() const;

    static QString fieldName(int column);
    // "Imprimé le 31/12/2025": the usual footer text.
    static QString printedOn(const QDate& date);
};
