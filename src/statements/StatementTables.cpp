/*
 * Turns statement lines into the two tables written with a statement: a TableReport handed to the
 * xlsx writer, and tab-separated Windows-1252 bytes. Both give one row per line, in the order
 * given, with the same ten columns. Author names are looked up in AuthorNames by the
 * share-carrying code, with the line's own author names passed along.
 */
#include "statements/StatementTables.h"

#include "core/Cp1252.h"
#include "core/FrenchFormat.h"
#include "core/report/TableExport.h"

using namespace Qt::StringLiterals;

namespace statementtables {

namespace {

QString authorsOf(const StatementLine& l, const AuthorNames& authors)
{
    // The key is shareCocv, not cocv, so a version is looked up under the code that carries its
    // shares.
    return authors.of(l.shareCocv, l.nomsauteurs);
}

// A tab or a line break inside a field would shift the columns or the rows.
QString field(const QString& text)
{
    QString cleaned = text;
    // Only Other_Control characters such as tab, CR and LF are replaced, one space each, so the
    // field keeps its length.
    for (QChar& c : cleaned)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return cleaned;
}

QString twoDecimals(double value)
{
    // The pattern gives two decimals with a decimal comma and no thousands separator, so 1234.5
    // becomes "1234,50".
    return frenchformat::number(value, u"0.00"_s);
}

} // namespace

TableReport spreadsheet(const QList<StatementLine>& lines, const AuthorNames& authors)
{
    TableReport table;
    table.title = u"Décompte de royalties"_s;
    table.addColumn(u"COCV"_s, 22);
    table.addColumn(u"Titre"_s, 60);
    table.addColumn(u"Type"_s, 12);
    table.addColumn(u"Répartition"_s, 20);
    table.addColumn(u"Provenance"_s, 60);
    // The numbers go in as values with a display format, so the spreadsheet keeps them numeric
    // rather than as text.
    table.addColumn(u"Quantité"_s, 16, Qt::AlignRight, u"0"_s);
    table.addColumn(u"Montant collecté"_s, 26, Qt::AlignRight, u"### ##0.00"_s);
    table.addColumn(u"Votre part"_s, 18, Qt::AlignRight, u"##0.00"_s);
    table.addColumn(u"Montant dû"_s, 24, Qt::AlignRight, u"### ##0.00"_s);
    table.addColumn(u"Auteurs"_s, 40);
    for (const StatementLine& l : lines)
        table.addRow({l.cocv, l.titre, l.type, l.repartorigine, l.provenance, l.quantite, l.montant, l.qp, l.du,
                      authorsOf(l, authors)});
    return table;
}

bool writeSpreadsheet(const QList<StatementLine>& lines, const AuthorNames& authors, const QString& path,
                      QString* error)
{
    return tableexport::writeXlsx(spreadsheet(lines, authors), path, error);
}

QByteArray tabSeparated(const QList<StatementLine>& lines, const AuthorNames& authors)
{
    const QStringList header = {u"cocv"_s,       u"Titre"_s,            u"type"_s,       u"repart"_s,
                                u"provenance"_s, u"quantite"_s,         u"Montant collecte"_s,
                                u"Votre part"_s, u"Montant du"_s,       u"Auteurs"_s};
    // The header row and every data row, the last included, end with CR LF.
    QByteArray bytes = cp1252::encode(header.join(u'\t')) + "\r\n";
    for (const StatementLine& l : lines) {
        // The numeric fields skip field(), since their formatting yields no tab or line break.
        const QStringList fields = {field(l.cocv),        field(l.titre),          field(l.type),
                                    field(l.repartorigine), field(l.provenance),   QString::number(l.quantite),
                                    twoDecimals(l.montant), twoDecimals(l.qp),       twoDecimals(l.du),
                                    field(authorsOf(l, authors))};
        bytes += cp1252::encode(fields.join(u'\t'));
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace statementtables
