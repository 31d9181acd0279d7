// The workbook reader: the same rows whichever the format, the used range
// wherever it starts, the 1904 date system, and the files it refuses.

#include "core/spreadsheet/SpreadsheetReader.h"
#include "core/spreadsheet/XlsxSheetSource.h"
#include "support/WorkbookWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

const QString kFixture = QStringLiteral(LIRADO_TEST_FIXTURES "/droits_commerciaux.xls");

// The rows of the committed .xls fixture, as the tests write them in .xlsx.
QList<QVariantList> rightsRows()
{
    return {
        {u"Type"_s, u"Date"_s, u"Départ"_s, u"Arrivée"_s, u"Référence"_s, u"Titre"_s, u"Qté"_s, u"Montant"_s,
         u"Libellé"_s},
        {1, QDate(2024, 3, 15), u"DEP1"_s, u"DEP2"_s, u"LIV-0042"_s, u"Automne"_s, 3, -15.0, u"Retour libraire"_s},
        {1, {}, 2, u"DEP2"_s, u"abc-7"_s, {}, {}, u"1 234,50"_s, u"Vente salon"_s},
        {4, u"15/06/2024"_s, u"DEP1"_s, 2, 12345, {}, 2, u"10.5"_s, u"Droits repro"_s},
    };
}

std::string describe(const SheetCell& cell)
{
    switch (cell.kind) {
    case SheetCell::Kind::Empty:
        return "vide";
    case SheetCell::Kind::Number:
        return "nombre " + std::to_string(cell.number);
    case SheetCell::Kind::Text:
        return "texte " + cell.text.toStdString();
    case SheetCell::Kind::Date:
        return "date " + cell.date().toString(Qt::ISODate).toStdString();
    }
    return {};
}

std::vector<std::vector<std::string>> described(const QList<SheetRow>& rows)
{
    std::vector<std::vector<std::string>> out;
    for (const SheetRow& row : rows) {
        std::vector<std::string> cells;
        for (const SheetCell& cell : row)
            cells.push_back(describe(cell));
        out.push_back(cells);
    }
    return out;
}

// An .xlsx package written part by part, for what libxlsxwriter never writes.
void writePackage(const QString& path, const QList<std::pair<QString, QByteArray>>& parts)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : parts) {
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.toUtf8().constData(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1),
                  ZIP_OK);
        zipWriteInFileInZip(zip, content.constData(), unsigned(content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

const QByteArray kRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="/xl/sharedStrings.xml"/>
</Relationships>)";

QByteArray workbookXml(bool dates1904, bool withSheet)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)";
    if (dates1904)
        xml += R"(<workbookPr date1904="true"/>)";
    xml += "<sheets>";
    if (withSheet)
        xml += R"(<sheet name="Ventes" sheetId="1" rel:id="rId1"/>)";
    xml += "</sheets></workbook>";
    return xml;
}

const QByteArray kStyles = R"(<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="dd/mm/yyyy;@"/><numFmt numFmtId="165" formatCode="#,##0.00\ &quot;€&quot;"/></numFmts>
<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="14"/></cellXfs>
</styleSheet>)";

const QByteArray kSharedStrings = R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">
<si><t>LIV-0042</t></si>
<si><r><rPr><b/></rPr><t xml:space="preserve">Vente </t></r><r><t>&amp; reprise</t></r><rPh sb="0" eb="1"><t>ignorée</t></rPh></si>
</sst>)";

} // namespace

TEST(SpreadsheetReaderTest, TheXlsFixtureAndItsXlsxTwinGiveTheSameTypedRows)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(u"droits.xlsx"_s);
    ASSERT_TRUE(writeXlsx(xlsx, rightsRows()));

    SpreadsheetReader fromXls(kFixture);
    SpreadsheetReader fromXlsx(xlsx);
    const auto xlsRows = described(fromXls.rows());
    EXPECT_EQ(xlsRows, described(fromXlsx.rows()));

    EXPECT_EQ(fromXls.usedRange().rowCount(), 4);
    EXPECT_EQ(fromXls.usedRange().columnCount(), 9);
    ASSERT_EQ(xlsRows.size(), 4u);
    EXPECT_EQ(xlsRows[1][1], "date 2024-03-15");
    EXPECT_EQ(xlsRows[1][7], "nombre " + std::to_string(-15.0));
    EXPECT_EQ(xlsRows[2][1], "vide");
    EXPECT_EQ(xlsRows[2][2], "nombre " + std::to_string(2.0));
    EXPECT_EQ(xlsRows[0][3], "texte Arrivée") << "accented text survives both formats";
    EXPECT_EQ(xlsRows[3][1], "texte 15/06/2024") << "a date typed as text stays text";
}

TEST(SpreadsheetReaderTest, TheUsedRangeStartsAtTheFirstCellHoldingAValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"decale.xlsx"_s);
    // Data from D3, with an empty row and an empty column inside it.
    ASSERT_TRUE(writeXlsx(path, {{u"a"_s, {}, u"c"_s}, {}, {1, {}, 3.5}}, 2, 3));

    SpreadsheetReader reader(path);
    const SheetRange range = reader.usedRange();
    EXPECT_EQ(range.firstRow, 2);
    EXPECT_EQ(range.firstColumn, 3);
    EXPECT_EQ(range.rowCount(), 3);
    EXPECT_EQ(range.columnCount(), 3);

    QList<int> rowNumbers;
    QList<SheetRow> rows;
    reader.forEachRow([&](int row, const SheetRow& cells) {
        rowNumbers.append(row);
        rows.append(cells);
        return true;
    });
    EXPECT_EQ(rowNumbers, (QList<int>{2, 3, 4}));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][0].text, u"a"_s);
    EXPECT_TRUE(rows[0][1].isEmpty());
    EXPECT_TRUE(rows[1][0].isEmpty() && rows[1][2].isEmpty());
    EXPECT_EQ(rows[2][2].number, 3.5);
}

TEST(SpreadsheetReaderTest, ReadsThe1904DateSystemInlineAndRichStrings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"mac.xlsx"_s);
    // 44634 in the 1904 system is 15 March 2026; the same serial with the
    // built-in date style; a currency style that is no date; a cell without
    // a reference follows the one before it.
    const QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:Z99"/><sheetData>
<row r="2" spans="2:6"><c r="B2" t="s"><v>0</v></c><c r="C2" s="1"><v>44634</v></c><c r="D2" s="3"><v>44634.5</v></c><c r="E2" s="2"><v>12.5</v></c><c t="b"><v>1</v></c></row>
<row r="3"><c r="B3" t="inlineStr"><is><t>Libell&#233; en ligne</t></is></c><c r="C3" t="s"><v>1</v></c><c r="D3" s="1"/><c r="E3" t="str"><f>A1</f><v>calcul</v></c></row>
</sheetData></worksheet>)";
    writePackage(path, {{u"xl/workbook.xml"_s, workbookXml(true, true)},
                        {u"xl/_rels/workbook.xml.rels"_s, kRels},
                        {u"xl/styles.xml"_s, kStyles},
                        {u"xl/sharedStrings.xml"_s, kSharedStrings},
                        {u"xl/worksheets/sheet1.xml"_s, sheet}});

    SpreadsheetReader reader(path);
    EXPECT_EQ(reader.usedRange().firstRow, 1) << "the declared dimension is not the used range";
    EXPECT_EQ(reader.usedRange().firstColumn, 1);
    EXPECT_EQ(reader.usedRange().lastColumn, 5);
    const QList<SheetRow> rows = reader.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].text, u"LIV-0042"_s);
    EXPECT_EQ(rows[0][1].kind, SheetCell::Kind::Date);
    EXPECT_EQ(rows[0][1].date(), QDate(2026, 3, 15));
    EXPECT_EQ(rows[0][2].date(), QDate(2026, 3, 15)) << "a time of day keeps its day";
    EXPECT_EQ(rows[0][3].kind, SheetCell::Kind::Number);
    EXPECT_EQ(rows[0][4].number, 1.0);
    EXPECT_EQ(rows[1][0].text, u"Libellé en ligne"_s);
    EXPECT_EQ(rows[1][1].text, u"Vente & reprise"_s) << "runs joined, phonetic guide left out";
    EXPECT_TRUE(rows[1][2].isEmpty()) << "a styled cell without value";
    EXPECT_EQ(rows[1][3].text, u"calcul"_s);
}

TEST(SpreadsheetReaderTest, RefusesWhatItCannotReadWithAMessageNamingTheFile)
{
    QTemporaryDir dir;
    const auto file = [&](const QString& name, const QByteArray& content) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return dir.filePath(name);
    };
    const QString text = file(u"ventes.csv"_s, "ref;qte\nLIV;3\n");
    const QString badCompound = file(u"faux.xls"_s, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x'));
    const QString name = u"EncryptedPackage"_s;
    const QString encrypted = file(u"secret.xlsx"_s, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')
                                   + QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2));
    const QString zipWithoutWorkbook = dir.filePath(u"archive.xlsx"_s);
    writePackage(zipWithoutWorkbook, {{u"lisezmoi.txt"_s, "rien"}});
    const QString noSheet = dir.filePath(u"vide.xlsx"_s);
    writePackage(noSheet, {{u"xl/workbook.xml"_s, workbookXml(false, false)}, {u"xl/_rels/workbook.xml.rels"_s, kRels}});
    const QString oversized = dir.filePath(u"bombe.xlsx"_s);
    writePackage(oversized, {{u"xl/workbook.xml"_s, workbookXml(false, true) + QByteArray(65 * 1024 * 1024, ' ')}});

    const struct {
        QString path;
        QString message;
    } cases[] = {
        {text, u"Le fichier "_s + QDir::toNativeSeparators(text) + u" n'est pas un classeur Excel."_s},
        {badCompound, u"Le fichier "_s + QDir::toNativeSeparators(badCompound) + u" n'est pas un classeur Excel."_s},
        {zipWithoutWorkbook,
         u"Le fichier "_s + QDir::toNativeSeparators(zipWithoutWorkbook) + u" n'est pas un classeur Excel."_s},
        {encrypted, u"Le classeur "_s + QDir::toNativeSeparators(encrypted)
                        + u" est protégé par un mot de passe : enregistrez-le sans mot de passe avant de l'importer."_s},
        {noSheet, u"Le classeur "_s + QDir::toNativeSeparators(noSheet) + u" ne contient aucune feuille."_s},
        {oversized, u"Le classeur "_s + QDir::toNativeSeparators(oversized)
                        + u" contient une partie trop volumineuse pour être lue (archive suspecte)."_s},
        {dir.filePath(u"absent.xls"_s),
         u"Impossible d'ouvrir le fichier "_s + QDir::toNativeSeparators(dir.filePath(u"absent.xls"_s)) + u"."_s},
    };
    for (const auto& c : cases) {
        try {
            SpreadsheetReader reader(c.path);
            ADD_FAILURE() << "read without complaint: " << c.path.toStdString();
        } catch (const SpreadsheetError& failure) {
            EXPECT_EQ(failure.message(), c.message);
        }
    }
}

TEST(SpreadsheetReaderTest, TellsDateFormatsAndCellReferences)
{
    const struct {
        int id;
        QString code;
        bool date;
    } formats[] = {
        {0, {}, false},      {2, {}, false},
        {14, {}, true},      {22, {}, true},
        {164, u"dd/mm/yyyy"_s, true},
        {165, u"#,##0.00\\ \"€\""_s, false},
        {166, u"[Red]0.00;[Blue]-0.00"_s, false},
        {167, u"[$-40C]d\\ mmmm\\ yyyy"_s, true},
        {168, u"\"Qté :\" 0"_s, false},
        {169, u"0.00E+00"_s, false},
        {170, u"General"_s, false},
    };
    for (const auto& f : formats)
        EXPECT_EQ(xlsx::isDateFormat(f.id, f.code), f.date) << f.id << " " << f.code.toStdString();

    int row = -1;
    int column = -1;
    EXPECT_TRUE(xlsx::parseCellReference(u"AB12", row, column));
    EXPECT_EQ(row, 11);
    EXPECT_EQ(column, 27);
    EXPECT_TRUE(xlsx::parseCellReference(u"a1", row, column));
    EXPECT_EQ(column, 0);
    EXPECT_FALSE(xlsx::parseCellReference(u"12", row, column));
    EXPECT_FALSE(xlsx::parseCellReference(u"B", row, column));
    EXPECT_FALSE(xlsx::parseCellReference(u"B0", row, column));
}
