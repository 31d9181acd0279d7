// lelirado-gen-statement: writes a SACEM general-rights or phono statement
// file of any size, the same bytes for the same seed.

#include "distributions/StatementGenerator.h"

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
    QCoreApplication::setApplicationName(u"lelirado-gen-statement"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Écrit un feuillet de répartition SACEM (droits généraux ou phono)."_s);
    parser.addHelpOption();
    const QCommandLineOption kind(u"kind"_s, u"Type de feuillet : dg ou phono."_s, u"dg|phono"_s);
    const QCommandLineOption repart(u"repart"_s, u"Numéro de répartition (fixe la longueur des lignes)."_s, u"N"_s);
    const QCommandLineOption records(u"records"_s, u"Nombre de lignes."_s, u"COUNT"_s);
    const QCommandLineOption seed(u"seed"_s, u"Graine (1 par défaut)."_s, u"S"_s, u"1"_s);
    const QCommandLineOption breaks(u"breaks"_s, u"Fins de ligne : crlf, lf, cr ou none."_s, u"crlf|lf|cr|none"_s,
                                    u"crlf"_s);
    const QCommandLineOption works(u"works"_s, u"Nombre d'oeuvres différentes (500 par défaut)."_s, u"W"_s,
                                   u"500"_s);
    parser.addOptions({kind, repart, records, seed, breaks, works});
    parser.addPositionalArgument(u"OUTPUT"_s, u"Fichier à écrire."_s);
    parser.process(app);

    const QStringList outputs = parser.positionalArguments();
    if (outputs.size() != 1)
        return fail(u"Indiquez un et un seul fichier à écrire."_s);
    const QString kindName = parser.value(kind).toLower();
    if (kindName != u"dg"_s && kindName != u"phono"_s)
        return fail(u"--kind doit valoir dg ou phono."_s);

    GeneratorOptions options;
    bool ok = false;
    options.distributionNumber = parser.value(repart).toInt(&ok);
    if (!ok)
        return fail(u"--repart doit être un nombre."_s);
    options.records = parser.value(records).toLongLong(&ok);
    if (!ok || options.records < 0)
        return fail(u"--records doit être un nombre positif."_s);
    options.seed = parser.value(seed).toULongLong(&ok);
    if (!ok)
        return fail(u"--seed doit être un nombre."_s);
    options.worksCount = parser.value(works).toInt(&ok);
    if (!ok || options.worksCount < 1)
        return fail(u"--works doit être un nombre supérieur à 0."_s);
    const QString breakName = parser.value(breaks).toLower();
    if (breakName == u"crlf"_s)
        options.lineBreak = GeneratorOptions::CRLF;
    else if (breakName == u"lf"_s)
        options.lineBreak = GeneratorOptions::LF;
    else if (breakName == u"cr"_s)
        options.lineBreak = GeneratorOptions::CR;
    else if (breakName == u"none"_s)
        options.lineBreak = GeneratorOptions::None;
    else
        return fail(u"--breaks doit valoir crlf, lf, cr ou none."_s);

    QFile file(outputs.first());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(u"Impossible d'écrire "_s + file.fileName() + u" : "_s + file.errorString());
    const bool written = kindName == u"dg"_s ? writeGeneralRightsFile(file, options) : writePhonoFile(file, options);
    if (!written || !file.flush())
        return fail(u"Écriture interrompue dans "_s + file.fileName() + u" : "_s + file.errorString());
    file.close();
    return 0;
}
