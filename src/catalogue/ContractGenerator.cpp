/*
 * Writes a work's contract documents as RTF files from templates kept in a folder beside the
 * program. run() reads the work and its share rows, then checks the templates, the contract date
 * and the catalogue number. It asks before overwriting existing documents and warns about unusual
 * totals. Only then does it write the documents, the co-publishing contract only when the work is
 * co-published. Messages collect in report_ and written paths in written_; both are emptied at the
 * start of every run.
 */
#include "catalogue/ContractGenerator.h"

#include "catalogue/ContractDocuments.h"
#include "catalogue/ContractTemplate.h"
#include "core/Database.h"
#include "core/FileNameText.h"
#include "core/Money.h"
#include "core/Prompter.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace contracts;

namespace {

// A template file name, and the wording used to report it when it is missing.
struct TemplateFile {
    QString name;
    QString description;
};

// One document: its template, the suffix added to the catalogue number to name its file, and the
// line shown when that file already exists.
struct Output {
    Document document;
    QString templateName;
    QString suffix;
    QString existsLine;
};

const TemplateFile kFragmentation{u"cc_fragmentation.rtf"_s, u"Modèle de clause de fragmentation"_s};

// In the order of the check, which is also the order of the existence lines.
const QList<Output>& outputs()
{
    // Built on the first call and then shared. Each of the five Document values has exactly one
    // entry here.
    static const QList<Output> list = {
        {Document::DeclarationForm, u"B_declar_sacem.rtf"_s, u"_BulletinSACEM.rtf"_s,
         u"Le bulletin de déclaration existe déjà"_s},
        {Document::CoPublishing, u"C_coed.rtf"_s, u"_CoEdition.rtf"_s, u"Le contrat de co-édition existe déjà"_s},
        {Document::AudiovisualAssignment, u"C_cession_adap_audio.rtf"_s, u"_ContratAdaptationAV.rtf"_s,
         u"Le contrat de cession audiovisuelle existe déjà"_s},
        {Document::Assignment, u"C_cession_edit_oeuvre.rtf"_s, u"_ContratCession.rtf"_s,
         u"Le contrat de cession existe déjà"_s},
        {Document::PowerOfAttorney, u"Pouvoir.rtf"_s, u"_Pouvoir.rtf"_s, u"Le pouvoir existe déjà"_s},
    };
    return list;
}

// Finds a document's entry. Since every enum value is listed, the fallback to the first entry is
// only reached by a value outside the enum.
const Output& output(Document document)
{
    for (const Output& o : outputs())
        if (o.document == document)
            return o;
    return outputs().first();
}

// The wording used to report a missing template of this document.
QString description(Document document)
{
    switch (document) {
    case Document::DeclarationForm:
        return u"Modèle de bulletin de déclaration SACEM"_s;
    case Document::CoPublishing:
        return u"Modèle de contrat de co-édition"_s;
    case Document::AudiovisualAssignment:
        return u"Modèle de contrat de cession audio"_s;
    case Document::Assignment:
        return u"Modèle de contrat de cession"_s;
    case Document::PowerOfAttorney:
        break;
    }
    return u"Modèle de pouvoir"_s;
}

// The article 7 template is chosen by the work's coedSoused number: 2 gives "coed7_2.rtf".
TemplateFile article7(const WorkFields& work)
{
    return {u"coed7_"_s + QString::number(work.coedSoused) + u".rtf"_s,
            u"Modèle d'article 7 du contrat de co-édition"_s};
}

// The article 8 template is chosen the same way, by coedLicences: 3 gives "coed8_3.rtf".
TemplateFile article8(const WorkFields& work)
{
    return {u"coed8_"_s + QString::number(work.coedLicences) + u".rtf"_s,
            u"Modèle d'article 8 du contrat de co-édition"_s};
}

// A null value gives an invalid date, which run() then reports as a missing contract date. A value
// that does not read as a date is read as a date-time, and its day is kept.
QDate dateOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    const QDate date = value.toDate();
    return date.isValid() ? date : value.toDateTime().date();
}

// The document's name: the catalogue number made safe for a file name, so
// that "A/B" or "..\x" stays a plain name inside the output folder.
QString outputPath(const QString& folder, const QString& cotage, const QString& suffix)
{
    // The catalogue number is trimmed before being made safe, so surrounding blanks never reach
    // the file name.
    return QDir(folder).filePath(fileNameSafe(cotage.trimmed()) + suffix);
}

} // namespace

ContractGenerator::ContractGenerator(Database& db, Prompter& prompter) : db_(db), prompter_(prompter) {}

// Both folders are created when absent; mkpath also succeeds when they already exist.
ContractGenerator::Folders ContractGenerator::besideProgram(const QString& programDirectory)
{
    const QDir dir(programDirectory);
    Folders folders{dir.filePath(u"contrats_templates"_s), dir.filePath(u"contrats"_s)};
    QDir().mkpath(folders.templates);
    QDir().mkpath(folders.output);
    return folders;
}

// Returns nothing when no work has this code. The catalogue number and subtitle are trimmed, while
// the title and territory are kept as stored.
std::optional<WorkFields> ContractGenerator::readWork(const QString& cocv)
{
    QSqlQuery q = db_.select(u"SELECT Cocv, Cotage, TitreLong, SousTitre, Territoire, DateContrat, "
                             u"ContratFragmentation, ContratDroitsEtranger, ContratCondPartMemo, ContratCoedSoused, "
                             u"ContratCoedLicences FROM OEU WHERE Cocv = ?"_s,
                             {cocv});
    if (!q.next())
        return std::nullopt;
    WorkFields work;
    work.cocv = q.value(0).toString();
    work.cotage = q.value(1).toString().trimmed();
    work.titreLong = q.value(2).toString();
    work.sousTitre = q.value(3).toString().trimmed();
    work.territoire = q.value(4).toString();
    work.dateContrat = dateOf(q.value(5));
    work.fragmentation = q.value(6).toBool();
    // A null or zero foreign-rights share leaves droitsEtranger as it was default-constructed.
    if (!q.value(7).isNull() && q.value(7).toDouble() != 0)
        work.droitsEtranger = q.value(7).toDouble();
    work.condPartMemo = q.value(8).toString();
    work.coedSoused = q.value(9).toInt();
    work.coedLicences = q.value(10).toInt();
    return work;
}

// One ShareFields per oad row of the work, joined with its holder in ad and taken in id_oad order.
// A share whose holder has no ad row is dropped by the inner join.
QList<ShareFields> ContractGenerator::readShares(const QString& cocv)
{
    QSqlQuery q = db_.select(
        u"SELECT a.nom, a.adr1, a.adr2, a.adr3, a.adr4, o.categorie, o.estgestionnaire, o.QPPhonoSacem, "
        u"o.QPETPhono, o.qppartitions, o.qpetranger, o.qpdivers, o.AvanceInitiale, o.droitsreserves, "
        u"o.EdiACompteAuteur FROM oad o JOIN ad a ON a.codecle = o.codecle WHERE o.cocv = ? ORDER BY o.id_oad"_s,
        {cocv});
    QList<ShareFields> shares;
    while (q.next()) {
        ShareFields s;
        s.nom = q.value(0).toString().trimmed();
        // Columns 1 to 4 fill adr[0] to adr[3].
        for (int i = 0; i < 4; ++i)
            s.adr[i] = q.value(1 + i).toString();
        s.categorie = q.value(5).toString();
        s.gestionnaire = q.value(6).toBool();
        s.qpPhonoSacem = q.value(7).toDouble();
        s.qpEtPhono = q.value(8).toDouble();
        s.qpPartitions = q.value(9).toDouble();
        s.qpEtranger = q.value(10).toDouble();
        s.qpDivers = q.value(11).toDouble();
        s.avanceInitiale = q.value(12).toDouble();
        s.droitsReserves = q.value(13).toBool();
        s.ediACompteAuteur = q.value(14).toBool();
        shares << s;
    }
    return shares;
}

ContractGenerator::Outcome ContractGenerator::run(const QString& cocv, const Folders& folders)
{
    // Both lists are emptied, so the same generator can be run again for another work.
    report_.clear();
    written_.clear();
    std::optional<WorkFields> work;
    Parties parties;
    // A database failure while reading stops the run with its message. The parties are built only
    // once the work is known to exist.
    try {
        work = readWork(cocv);
        if (work)
            parties = buildParties(*work, readShares(cocv));
    } catch (const DatabaseError& e) {
        report_ << e.message();
        return Outcome::Stopped;
    }
    if (!work) {
        report_ << u"L'oeuvre "_s + cocv + u" n'existe pas."_s;
        return Outcome::Stopped;
    }

    // 1. Templates, those of the co-publishing articles when that contract
    // will be written.
    QList<TemplateFile> templates;
    // Step 1: every document's template is required, even when the co-publishing contract will not
    // be written, and so is the fragmentation clause, whether or not the work uses it.
    for (const Output& o : outputs())
        templates.append({o.templateName, description(o.document)});
    templates << kFragmentation;
    // The article templates are checked only for a co-published work, because only then does
    // writeDocuments() read them.
    if (parties.coPublished())
        templates << article7(*work) << article8(*work);
    const QDir templateDir(folders.templates);
    for (const TemplateFile& t : templates)
        if (!QFileInfo(templateDir.filePath(t.name)).isFile())
            report_ << t.description + u" introuvable ("_s + t.name + u")"_s;

    // 2 and 3.
    if (!work->dateContrat.isValid() || work->dateContrat < QDate(1900, 1, 1))
        report_ << u"La date de début du contrat n'a pas été saisie (onglet \"Contrat\" de la fiche oeuvre)"_s;
    if (work->cotage.isEmpty())
        report_ << u"Vous devez indiquer un numéro de cotage (onglet \"Généralités\" de la fiche oeuvre)"_s;
    // Missing templates, the date and the number are all collected before this point, so the user
    // sees every problem at once.
    if (!report_.isEmpty())
        return Outcome::Stopped;

    // 4.
    QString existing;
    // Step 4: each existing file adds its line, ended by \r\n. Unless the user answers Yes, with
    // No as the default, nothing is written.
    for (const Output& o : outputs())
        if (QFileInfo::exists(outputPath(folders.output, work->cotage, o.suffix)))
            existing += o.existsLine + u"\r\n"_s;
    if (!existing.isEmpty()
        && prompter_.ask(existing + u"Voulez-vous écraser les fichiers existants ?"_s, Choices::YesNo, Answer::No)
            != Answer::Yes)
        return Outcome::Declined;

    // 6 and 7.
    addTotalsWarnings(parties);
    // With several publishers, exactly one must manage. For example, 3 publishers with 0 or 2
    // managers stop here. A single publisher passes whatever its flag.
    if (parties.publishers.size() > 1 && parties.managers != 1) {
        report_ << u"Il y a "_s + QString::number(parties.publishers.size()) + u" éditeurs pour cette oeuvre et "_s
                + QString::number(parties.managers) + u" gestionnaires"_s;
        return Outcome::Stopped;
    }

    // 8 and 9.
    if (!writeDocuments(*work, parties, folders))
        return Outcome::Stopped;
    // These closing lines follow any warnings already added, so the report reads from warnings to
    // completion.
    report_ << u"Création des documents terminée."_s
            << u"Notez bien que selon le traitement de textes que vous utilisez et sa version, des bizareries "
               u"typographiques peuvent apparaître dans les documents générés (police incorrecte, accents erronés, "
               u"etc."_s
            << u"Une première contre-mesure simple est de sélectionner tout le document (Ctrl+A) et de choisir la "
               u"police Times New Roman."_s;
    return Outcome::Written;
}

void ContractGenerator::addTotalsWarnings(const Parties& parties)
{
    // The totals only warn: run() continues whatever they are. The closing line is added only when
    // at least one warning was, which is detected by comparing the report's size.
    const qsizetype before = report_.size();
    if (money::roundCents(parties.publishersPhono) == 0)
        report_ << u"Quote part phono totale pour le contrat de coedition : 0%."_s;
    if (money::roundCents(parties.miscellaneous) != 50)
        report_ << QString::asprintf("Quote part droits divers : %6.2f%% (normalement 50%%).", parties.miscellaneous);
    if (money::roundCents(parties.sheetMusic) != 10)
        report_ << QString::asprintf("Quote part partitions : %6.2f%% (normalement 10%%).", parties.sheetMusic);
    if (report_.size() > before)
        report_ << u"LES CONTRATS SERONT REDIGES AVEC CES VALEURS."_s;
}

bool ContractGenerator::writeDocuments(const WorkFields& work, const Parties& parties, const Folders& folders)
{
    const QDir templateDir(folders.templates);
    // Reads one template. On failure it reports the full path and returns nothing, so each caller
    // only has to return false.
    const auto templateText = [&templateDir, this](const QString& name) -> std::optional<QByteArray> {
        std::optional<QByteArray> text = contracttemplate::read(templateDir.filePath(name));
        if (!text)
            report_ << u"Impossible de lire le modèle "_s + templateDir.filePath(name);
        return text;
    };
    // Writes one document. The common values are placed ahead of the document's own, and the
    // optional repeated line is passed along. It returns false when the template cannot be read or
    // the file cannot be written.
    const auto write = [&](Document document, QList<contracttemplate::Value> values,
                           const std::optional<contracttemplate::RepeatedLine>& repeated = std::nullopt) {
        const Output& o = output(document);
        const std::optional<QByteArray> source = templateText(o.templateName);
        if (!source)
            return false;
        values = commonValues(document, work, parties) + values;
        return writeOne(outputPath(folders.output, work.cotage, o.suffix),
                        contracttemplate::fill(*source, values, repeated));
    };

    // Documents are written one after another, and the first failure stops the rest. Files written
    // before that failure stay on disk and in written_.
    if (!write(Document::AudiovisualAssignment, {}))
        return false;
    QByteArray fragmentation;
    // The fragmentation clause is read only when the work uses it; otherwise an empty clause is
    // passed along.
    if (work.fragmentation) {
        const std::optional<QByteArray> text = templateText(kFragmentation.name);
        if (!text)
            return false;
        fragmentation = *text;
    }
    if (!write(Document::Assignment, assignmentValues(work, parties, fragmentation)))
        return false;
    if (!write(Document::PowerOfAttorney, {}))
        return false;
    // Truncation only adds a warning: the form is still written, with the first kDeclarationSlots
    // names of each list.
    bool truncated = false;
    const QList<contracttemplate::Value> declaration = declarationValues(parties, &truncated);
    if (truncated)
        report_ << u"Le bulletin de déclaration n'a que "_s + QString::number(kDeclarationSlots)
                + u" lignes par liste : seuls les "_s + QString::number(kDeclarationSlots)
                + u" premiers noms y figurent."_s;
    if (!write(Document::DeclarationForm, declaration))
        return false;
    // Co-publishing needs both article templates. Article 8 is read only when article 7 was, and
    // either failure stops here with its message already in the report.
    if (parties.coPublished()) {
        const std::optional<QByteArray> seven = templateText(article7(work).name);
        const std::optional<QByteArray> eight = seven ? templateText(article8(work).name) : std::nullopt;
        if (!eight)
            return false;
        if (!write(Document::CoPublishing, coPublishingValues(parties, *seven, *eight), coPublishers(parties)))
            return false;
        // The warning follows a successful write only.
        report_ << u"Attention, le contrat de co-édition DOIT être ajusté manuellement"_s;
    }
    return true;
}

// On failure, the message gives the path with native separators and the writer's error text. On
// success, the path is recorded in written_.
bool ContractGenerator::writeOne(const QString& outputPath, const QByteArray& content)
{
    QString error;
    if (!contracttemplate::write(outputPath, content, &error)) {
        report_ << u"Impossible d'écrire le fichier "_s + QDir::toNativeSeparators(outputPath) + u" : "_s + error;
        return false;
    }
    written_ << outputPath;
    return true;
}
