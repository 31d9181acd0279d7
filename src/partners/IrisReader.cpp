#include "partners/IrisReader.h"

#include "partners/PartnerFileLines.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSignatureField = 154;
constexpr int kSlotsPerBlock = 8;
constexpr int kFieldsPerSlot = 9;
constexpr int kFirstBlock = 8;
constexpr int kSecondBlock = 80;

QString unquoted(const QString& field)
{
    if (field.size() > 1 && field.startsWith(u'"') && field.endsWith(u'"'))
        return field.sliced(1, field.size() - 2);
    return field;
}

QStringList fieldsOf(const QString& line)
{
    QStringList fields = line.split(u'\t');
    for (QString& field : fields)
        field = unquoted(field);
    return fields;
}

// Fields are numbered from 1; a short line reads empty fields.
QString field(const QStringList& fields, int number)
{
    return number <= fields.size() ? fields.at(number - 1) : QString();
}

double share(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

int partyNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString nationality(const QString& text)
{
    const QString cut = text.trimmed().left(3);
    return cut == u"VZ"_s ? u"VE"_s : cut;
}

bool collectsAsPublisher(const QString& category)
{
    return category == u"E"_s || category == u"SE"_s || category == u"ES"_s;
}

} // namespace

QString IrisReader::categoryOf(const QString& roleCode)
{
    static const QHash<QString, QString> table{
        {u"W"_s, u"A"_s},    {u"W/M"_s, u"CA"_s}, {u"M"_s, u"C"_s},      {u"OP"_s, u"E"_s},   {u"OP/A"_s, u"E"_s},
        {u"SP"_s, u"SE"_s},  {u"SP/A"_s, u"SE"_s}, {u"AD"_s, u"E"_s},    {u"ES"_s, u"ES"_s},  {u"ARR"_s, u"ARR"_s},
        {u"L"_s, u"ADA"_s},  {u"M/AR"_s, u"C"_s},  {u"W/AR"_s, u"CA"_s}, {u"OC"_s, u"C"_s}};
    return table.value(roleCode.trimmed(), u"?"_s);
}

QString IrisReader::notIrisFile()
{
    return u"Ce fichier ne semble pas provenir d'Iris. Import annulé."_s;
}

PartnerCatalogue IrisReader::read(const QStringList& lines) const
{
    PartnerCatalogue catalogue;
    if (lines.isEmpty() || field(fieldsOf(lines.first()), kSignatureField).isEmpty()) {
        catalogue.refusal = notIrisFile();
        return catalogue;
    }
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        PartnerWork work = workOf(fieldsOf(line));
        if (work.work.cotage.size() > kCatalogueNumberWidth) {
            catalogue.refusedWorks << catalogueNumberTooLong(work.work.cotage, work.work.titre);
            continue;
        }
        catalogue.works << std::move(work);
    }
    return catalogue;
}

PartnerWork IrisReader::workOf(const QStringList& fields) const
{
    PartnerWork result;
    ExternalWork& work = result.work;
    work.cotage = field(fields, 1).trimmed();
    work.titre = field(fields, 2).trimmed();
    work.sousTitre = field(fields, 4).trimmed();
    work.nationalite = nationality(field(fields, 5));
    work.commentaires = field(fields, 7).trimmed();

    for (const int block : {kFirstBlock, kSecondBlock}) {
        for (int slot = 0; slot < kSlotsPerBlock; ++slot) {
            const int b = block + kFieldsPerSlot * slot;
            if (partyNumber(field(fields, b)) <= 0)
                continue;
            const QString name = field(fields, b + 1).trimmed();
            const QString category = categoryOf(field(fields, b + 3));
            ExternalShare row;
            row.categorie = category;
            row.control = field(fields, b + 4) != u"N"_s;
            row.mOwn = share(field(fields, b + 5)) / 2;
            row.pOwn = share(field(fields, b + 6)) / 2;
            const double mCollected = share(field(fields, b + 7));
            const double pCollected = share(field(fields, b + 8));
            if (row.control && collectsAsPublisher(category)) {
                row.pHanded = pCollected;
                row.mHanded = mCollected;
                row.pColl = 0.0;
                row.mColl = 0.0;
            } else if (!row.control && partnerfile::isListed(name, m_collectedNames)) {
                row.pHanded = pCollected;
                row.mHanded = mCollected;
            } else {
                row.pColl = pCollected;
                row.mColl = mCollected;
            }
            work.shares << row;
            result.parties << ExternalParty{name, category, {}, {}};
            result.originalPublisher << false;
        }
    }
    return result;
}
