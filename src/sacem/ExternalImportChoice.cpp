/*
 * Keeps a table of partner readers keyed by format number, filled by install and read by
 * readerFor, and the dispatcher that checks the user's choice, copies it into an
 * ExternalImportFile tagged with its format code and calls that format's reader. The reader is
 * looked up at each run, so one installed after the dispatcher was built is still found. The
 * dispatcher also lists the assignees of the general contracts and the third parties offered as
 * senders.
 */
#include "sacem/ExternalImportChoice.h"

#include "core/Database.h"
#include "core/NameOrder.h"

#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace externalformats {

namespace {

QHash<int, Reader>& readers()
{
    // A function-local static is built on first use, so install can be called from startup code
    // without depending on the order in which static objects are initialised.
    static QHash<int, Reader> table;
    return table;
}

const char* formatCode(int format)
{
    switch (format) {
    // Counterpoint and CafeConcerto share the same code.
    case Counterpoint:
    case CafeConcerto:
        return "CA";
    case BucksMusic:
        return "BM";
    case Iris:
        return "IR";
    default:
        // Any other number gives an empty code; run only gets here after refusal has checked the
        // range.
        return "";
    }
}

} // namespace

QStringList captions()
{
    return {u"Counterpoint - Catalog shipment"_s, u"Bucks music"_s, u"IRIS (Peermusic)"_s, u"Cafe'Concerto"_s};
}

void install(int format, Reader reader)
{
    readers().insert(format, std::move(reader));
}

Reader readerFor(int format)
{
    // QHash::value gives an empty std::function when nothing was installed for the format, and run
    // tests for that before calling it.
    return readers().value(format);
}

} // namespace externalformats

QString ExternalImportDispatcher::refusal(const ExternalImportChoice& choice)
{
    // The valid range is the size of the caption list, so a format passes exactly when it has a
    // caption (0 to 3 here).
    if (choice.format < 0 || choice.format >= externalformats::captions().size())
        return u"Vous devez choisir un type d'import"_s;
    if (choice.fileName.isEmpty() || !QFileInfo(choice.fileName).isFile())
        return u"Vous devez choisir un fichier"_s;
    if (m_db.scalar(u"SELECT COUNT(*) FROM extcg"_s).toInt() == 0)
        return u"La table des Contrats Généraux est vide, l'import est impossible"_s;
    return {};
}

QString ExternalImportDispatcher::unavailableFormat()
{
    return u"Ce format d'import n'est pas encore disponible."_s;
}

externalformats::ReaderOutcome ExternalImportDispatcher::run(const ExternalImportChoice& choice, Progress& progress)
{
    if (const QString why = refusal(choice); !why.isEmpty())
        return {false, why};
    const externalformats::Reader reader = externalformats::readerFor(choice.format);
    if (!reader)
        return {false, unavailableFormat()};
    ExternalImportFile file;
    file.typeImport = QString::fromLatin1(externalformats::formatCode(choice.format));
    file.fileName = choice.fileName;
    file.senderId = choice.senderId;
    file.senderCompany = choice.senderCompany;
    file.subPublisherName = choice.subPublisherName;
    file.subPublisherCae = choice.subPublisherCae;
    return reader(m_db, file, progress);
}

QList<std::pair<QString, QString>> ExternalImportDispatcher::subPublishers()
{
    QList<std::pair<QString, QString>> list;
    QSqlQuery query = m_db.select(u"SELECT DISTINCT codecess, nomcess FROM extcg WHERE codecess IS NOT NULL "
                                  u"ORDER BY codecess, nomcess"_s);
    QString previous;
    while (query.next()) {
        const QString code = query.value(0).toString();
        // The query sorts by code then name, so rows with the same code are adjacent and the first
        // name in sort order is kept: ("123", "A") and ("123", "B") give only ("123", "A"). The
        // isEmpty test keeps a first row whose code is empty, which would otherwise equal the
        // initial empty previous.
        if (!list.isEmpty() && code == previous)
            continue; // one assignee, spelt two ways: its first spelling
        previous = code;
        list.append({code, query.value(1).toString()});
    }
    return list;
}

QList<ExternalImportDispatcher::Sender> ExternalImportDispatcher::senders()
{
    QList<Sender> list;
    // Ties in the name order are broken by id, so the list keeps the same order from one call to
    // the next.
    QSqlQuery query = m_db.select(u"SELECT id, nom, idsociete FROM tiers ORDER BY "_s + nameorder::sqlOrder(u"nom"_s) + u", id"_s);
    while (query.next())
        list.append({query.value(0).toInt(), query.value(1).toString(),
                     query.value(2).isNull() ? -1 : query.value(2).toInt()});
    return list;
}
