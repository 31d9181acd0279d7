// lelirado-gen-partner-catalogue: writes a partner's catalogue file
// (Catalog Shipment or Cafe'Concerto) of any size, the same bytes for the
// same seed.

#include "core/Cp1252.h"
#include "partners/PartnerCatalogueLines.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << message << u'\n';
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"lelirado-gen-partner-catalogue"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Écrit le catalogue d'un éditeur partenaire (Catalog Shipment ou Cafe'Concerto)."_s);
    parser.addHelpOption();
    const QCommandLineOption format(u"format"_s, u"Format : catship ou cafeconcerto."_s, u"catship|cafeconcerto"_s);
    const QCommandLineOption works(u"works"_s, u"Nombre d'oeuvres."_s, u"COUNT"_s);
    const QCommandLineOption seed(u"seed"_s, u"Graine (1 par défaut)."_s, u"S"_s, u"1"_s);
    parser.addOptions({format, works, seed});
    parser.addPositionalArgument(u"OUTPUT"_s, u"Fichier à écrire."_s);
    parser.process(app);

    const QStringList outputs = parser.positionalArguments();
    if (outputs.size() != 1)
        return fail(u"Indiquez un et un seul fichier à écrire."_s);
    bool ok = false;
    const int count = parser.value(works).toInt(&ok);
    if (!ok || count < 0)
        return fail(u"--works doit être un nombre positif."_s);
    const quint32 seedValue = parser.value(seed).toUInt(&ok);
    if (!ok)
        return fail(u"--seed doit être un nombre."_s);
    QString text;
    if (parser.value(format) == u"catship"_s)
        text = partnerlines::generatedCatalogShipment(count, seedValue);
    else if (parser.value(format) == u"cafeconcerto"_s)
        text = partnerlines::generatedCafeConcerto(count, seedValue);
    else
        return fail(u"--format doit valoir catship ou cafeconcerto."_s);

    QFile file(outputs.first());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(u"Impossible d'écrire "_s + outputs.first());
    file.write(cp1252::encode(text));
    return 0;
}
