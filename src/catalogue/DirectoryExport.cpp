#include "catalogue/DirectoryExport.h"

#include "core/Database.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <stdexcept>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

QString DirectoryExport::fileName(const QDate& day)
{
    return u"Annuaire ayants droit au "_s + day.toString(u"dd-MM-yyyy"_s) + u".xlsx"_s;
}

QString DirectoryExport::write(const QString& directory, const QDate& day)
{
    const QString path = QDir(directory).filePath(fileName(day));
    QSqlQuery q = m_db.select(
        u"SELECT nom, COALESCE(adr1, '') AS adr1, COALESCE(adr2, '') AS adr2, COALESCE(adr3, '') AS adr3, "
        u"COALESCE(adr4, '') AS adr4, COALESCE(tel1, '') AS tel1, COALESCE(fax1, '') AS fax1, "
        u"COALESCE(email, '') AS email, codecle FROM ad "
        u"WHERE (adr1 <> '') OR (adr2 <> '') OR (adr3 <> '') OR (adr4 <> '')"_s);

    const QByteArray target = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(target.constData());
    if (!workbook)
        throw std::runtime_error(("Impossible de créer le fichier " + path.toStdString()));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);

    const QStringList titles = {u"Nom"_s,  u"Adr1"_s, u"Adr2"_s,  u"Adr3"_s,   u"Adr4"_s,
                                u"Tel1"_s, u"Fax1"_s, u"email"_s, u"codecle"_s};
    QList<int> widths(titles.size(), 0);
    auto put = [&](int row, int column, const QString& text) {
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr);
        widths[column] = std::max(widths[column], int(text.size()));
    };
    for (int c = 0; c < titles.size(); ++c)
        put(0, c, titles.at(c));
    int row = 1;
    while (q.next()) {
        for (int c = 0; c < titles.size(); ++c)
            put(row, c, q.value(c).toString());
        ++row;
    }
    // The width of the longest text of each column, as a spreadsheet's
    // automatic sizing would give.
    for (int c = 0; c < titles.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(widths[c], 60) + 2.0, nullptr);

    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw std::runtime_error("Impossible d'écrire le fichier " + path.toStdString() + " : "
                                 + lxw_strerror(error));
    return path;
}
