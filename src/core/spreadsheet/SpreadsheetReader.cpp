#include "core/spreadsheet/SpreadsheetReader.h"

#include "core/spreadsheet/XlsSheetSource.h"
#include "core/spreadsheet/XlsxSheetSource.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

SpreadsheetError::SpreadsheetError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

namespace spreadsheet {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString notAWorkbook(const QString& path)
{
    return u"Le fichier "_s + shown(path) + u" n'est pas un classeur Excel."_s;
}

QString passwordProtected(const QString& path)
{
    return u"Le classeur "_s + shown(path) + u" est protégé par un mot de passe : enregistrez-le sans mot de passe avant de l'importer."_s;
}

QString noSheet(const QString& path)
{
    return u"Le classeur "_s + shown(path) + u" ne contient aucune feuille."_s;
}

QString unreadable(const QString& path)
{
    return u"Le classeur "_s + shown(path) + u" est endommagé ou illisible."_s;
}

} // namespace spreadsheet

namespace {

enum class Container { Zip, Compound, Other };

Container containerOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SpreadsheetError(u"Impossible d'ouvrir le fichier "_s + QDir::toNativeSeparators(path) + u"."_s);
    const QByteArray head = file.read(8);
    if (head.startsWith("PK\x03\x04"))
        return Container::Zip;
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return Container::Compound;
    return Container::Other;
}

} // namespace

SpreadsheetReader::SpreadsheetReader(const QString& path)
    : m_path(path)
{
    switch (containerOf(path)) {
    case Container::Zip:
        m_source = std::make_unique<XlsxSheetSource>(path);
        break;
    case Container::Compound:
        // An .xlsx saved with a password is wrapped in a compound file too.
        m_source = std::make_unique<XlsSheetSource>(path);
        break;
    case Container::Other:
        throw SpreadsheetError(spreadsheet::notAWorkbook(path));
    }
    m_range = m_source->usedRange();
}

SpreadsheetReader::~SpreadsheetReader() = default;

void SpreadsheetReader::forEachRow(const SheetRowVisitor& visit)
{
    if (!m_range.isEmpty())
        m_source->readRows(m_range, visit);
}

QList<SheetRow> SpreadsheetReader::rows()
{
    QList<SheetRow> all;
    all.reserve(m_range.rowCount());
    forEachRow([&all](int, const SheetRow& cells) {
        all.append(cells);
        return true;
    });
    return all;
}
