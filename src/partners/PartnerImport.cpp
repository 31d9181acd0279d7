/*
 * French messages and the file reading shared by the partner readers: the refusal for a
 * sub-publisher without a CAE number, the whole bytes of a file or none, the refusal of an
 * over-long catalogue number, the closing summary and the interrupted outcome.
 */
#include "partners/PartnerImport.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace partnerimport {

QString subPublisherRefusal(const ExternalImportFile& file)
{
    // A CAE made only of spaces counts as none.
    if (file.subPublisherCae.trimmed().isEmpty())
        return u"Le sous-éditeur choisi n'a pas de numéro CAE. Import annulé."_s;
    return {};
}

std::optional<QByteArray> fileBytes(const QString& path)
{
    QFile file(path);
    // nullopt sets a file that cannot be opened apart from an empty file, which gives an empty
    // array.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QString unreadableFile(const QString& path)
{
    return u"Impossible de lire le fichier "_s + path + u"."_s;
}

QString catalogueNumberTooLong(const QString& cotage)
{
    return u"Oeuvre "_s + cotage + u" refusée : son numéro de cotage dépasse "_s +
           QString::number(kCatalogueNumberWidth) + u" caractères."_s;
}

QString finalMessage(int worksStored, const QStringList& notes)
{
    QStringList lines{QString::number(worksStored) + u" oeuvre(s) importée(s)"_s};
    lines << notes;
    // Example: 3 works and one note give "3 oeuvre(s) importée(s)", CR LF, then the note.
    return lines.join(u"\r\n"_s);
}

externalformats::ReaderOutcome interrupted()
{
    return {false, u"Import interrompu : rien n'a été enregistré."_s};
}

} // namespace partnerimport
