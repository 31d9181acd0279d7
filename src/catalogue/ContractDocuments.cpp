/*
 * Turns a work's fields and its parties into the RTF byte values that replace each contract
 * document's placeholders. commonValues() gives the values every document shares.
 * assignmentValues(), declarationValues() and coPublishingValues() give one document's own values,
 * and coPublishers() gives the co-publisher lines to repeat. Text goes through rtf::escape, and
 * shares are written both in figures, with the "##0.00" pattern, and in French words.
 */
#include "catalogue/ContractDocuments.h"

#include "catalogue/FrenchNumberWords.h"
#include "catalogue/RtfText.h"
#include "core/FrenchFormat.h"

using namespace Qt::StringLiterals;

namespace contracts {

namespace {

using contracttemplate::Value;

// The share is formatted by frenchformat with the "##0.00" pattern and only then escaped, so its
// separators reach the RTF as text.
QByteArray percent(double value)
{
    return rtf::escape(frenchformat::number(value, u"##0.00"_s));
}

// The number written out in French words and escaped. It appears beside the same share in figures.
QByteArray words(double value)
{
    return rtf::escape(frenchwords::number(value));
}

// The work's own territory wins whenever it holds more than blanks. Otherwise the wording depends
// on the document: capitalised for the declaration form and the audiovisual assignment, lowercase
// for the assignment and co-publishing contracts.
QString territory(Document document, const WorkFields& work)
{
    if (!work.territoire.trimmed().isEmpty())
        return work.territoire;
    switch (document) {
    case Document::DeclarationForm:
    case Document::AudiovisualAssignment:
        return u"L'univers entier"_s;
    case Document::Assignment:
    case Document::CoPublishing:
        return u"l'univers entier"_s;
    case Document::PowerOfAttorney:
        break;
    }
    // Reached by the power of attorney, and by any value outside the five listed cases.
    return u"Univers entier"_s;
}

QByteArray lyricsAndMusic(const Parties& parties)
{
    QByteArray out;
    // There is one paragraph per row, with as many rows as the longer list, and the shorter side
    // is left empty. For example, 2 lyric writers and 3 composers give 3 rows, and the third row
    // has no lyric writer.
    const qsizetype rows = qMax(parties.lyricWriters.size(), parties.composers.size());
    for (qsizetype i = 0; i < rows; ++i) {
        const QString lyrics = i < parties.lyricWriters.size() ? parties.lyricWriters.at(i).name : QString();
        const QString music = i < parties.composers.size() ? parties.composers.at(i).name : QString();
        // Two tabs separate the lyric writer's column from the composer's.
        out += rtf::paragraph(rtf::escape(lyrics) + "\\tab \\tab " + rtf::escape(music));
    }
    return out;
}

QByteArray advanceClause(const Parties& parties)
{
    // With no advance holder there is no clause at all, not even an empty paragraph.
    if (parties.advanceHolders.isEmpty())
        return {};
    // The sentence is singular or plural according to the number of holders. Their names follow,
    // joined with commas, then the first publisher's name.
    const QString start = parties.advanceHolders.size() == 1 ? u"Une avance ayant été consentie à l'auteur "_s
                                                             : u"Une avance ayant été consentie aux auteurs "_s;
    // With no publisher the clause still reads, with an empty name.
    const QString publisher = parties.publishers.isEmpty() ? QString() : parties.publishers.first().name;
    return rtf::escape(start + parties.advanceHolders.join(u", "_s) + u", "_s + publisher
                       + u" est habilité à percevoir la part des droits mécaniques lui revenant jusqu'à "
                         u"récupération de cette avance."_s);
}

QByteArray publisherLine(const Publisher& p)
{
    // One line per publisher: the flagged name, a dash, then the address.
    return rtf::escape(p.flaggedName() + u" - "_s + p.address);
}

} // namespace

QList<Value> commonValues(Document document, const WorkFields& work, const Parties& parties)
{
    QByteArray authors;
    QStringList authorNames;
    // Each author gives a two-cell table row of flagged name and address. The plain name is kept
    // apart for the signature row; publishers below are handled the same way.
    for (const Author& a : parties.authors) {
        authors += rtf::twoCellRow(a.flaggedName(), a.address);
        authorNames << a.name;
    }
    QByteArray publishers;
    QStringList publisherNames;
    for (const Publisher& p : parties.publishers) {
        publishers += rtf::twoCellRow(p.flaggedName(), p.address);
        publisherNames << p.name;
    }
    // Only the authors sign the power of attorney.
    if (document == Document::PowerOfAttorney)
        publisherNames.clear();
    // Each pair is a placeholder and its RTF bytes. The number of copies is written as plain
    // digits, without escaping, and the title comes from title(work).
    return {
        {"___TERRIT___", rtf::escape(territory(document, work))},
        {"___AUTS___", authors},
        {"___EDIS___", publishers},
        {"___PAETMU___", lyricsAndMusic(parties)},
        {"___SIGNATAIRES___", rtf::signatureRow(authorNames, publisherNames)},
        {"___DATE___", rtf::escape(frenchformat::date(work.dateContrat))},
        {"___OEU___", rtf::escape(title(work))},
        {"___NEX___", QByteArray::number(parties.copies())},
        {"___NCTR___", rtf::escape(work.cotage)},
    };
}

QList<Value> assignmentValues(const WorkFields& work, const Parties& parties, const QByteArray& fragmentation)
{
    QByteArray shares;
    // One paragraph per author: the bold flagged name, then the phono share and the sheet-music
    // share, each after a tab and followed by " %".
    for (const Author& a : parties.authors)
        shares += rtf::paragraph(rtf::bold(a.flaggedName()) + "\\tab " + percent(a.phono) + " %\\tab "
                                 + percent(a.sheetMusic) + " %");
    // The special conditions memo comes first as paragraphs. The fragmentation clause text follows
    // only when the work asks for it, then the advance clause, which may be empty.
    QByteArray conditions = rtf::paragraphs(work.condPartMemo) + " \\par ";
    if (work.fragmentation)
        conditions += fragmentation;
    conditions += advanceClause(parties);
    // The sheet-music, miscellaneous and foreign shares each appear twice, once in words and once
    // in figures.
    return {
        {"___QPPARTTXT___", words(parties.sheetMusic)},
        {"___QPDIVTXT___", words(parties.miscellaneous)},
        {"___QPETRTXT___", words(parties.foreign)},
        {"___QPPART___", percent(parties.sheetMusic)},
        {"___QPDIV___", percent(parties.miscellaneous)},
        {"___QPETR___", percent(parties.foreign)},
        {"___ART18___", shares},
        {"___CONDPART___", conditions},
    };
}

QList<Value> declarationValues(const Parties& parties, bool* truncated)
{
    struct Line {
        QString label;
        QString name;
    };
    QList<Line> lines;
    // Builds the form's name column. A group's label sits on its first line only, and its later
    // lines have an empty label. For example, 2 lyric writers and 1 composer give ("Auteur(s) :",
    // A), ("", B), ("Compositeur(s) :", C).
    const auto addGroup = [&lines](const QList<NamedShare>& group, const QString& label) {
        for (qsizetype i = 0; i < group.size(); ++i)
            lines.append({i == 0 ? label : QString(), group.at(i).name});
    };
    addGroup(parties.lyricWriters, u"Auteur(s) :"_s);
    addGroup(parties.adapters, u"Adaptateur(s) :"_s);
    addGroup(parties.composers, u"Compositeur(s) :"_s);
    addGroup(parties.arrangers, u"Arrangeur(s) :"_s);
    // When there are arrangers, one more line follows them, with a label and no name.
    if (!parties.arrangers.isEmpty())
        lines.append({u"Destination de l'arrangement :"_s, QString()});

    *truncated = lines.size() > kDeclarationSlots || parties.publishers.size() > kDeclarationSlots;
    // Publishers and name lines are each counted against the same slot count, and anything beyond
    // it is left out of the values below.
    QList<Value> values;
    // Two-digit slots first: "___EDI1___" is no part of "___EDI12___", but
    // filling the longer names first keeps that true of any future slot name.
    for (int n = kDeclarationSlots; n >= 1; --n) {
        const QByteArray number = QByteArray::number(n);
        const qsizetype i = n - 1;
        // Every slot from 1 to kDeclarationSlots gets all four of its values. A slot past the end
        // of its list gets empty bytes, so no placeholder stays in the document. For example, with
        // 3 publishers, ___EDI4___ to ___EDI16___ and their ___EDIP___ slots are emptied.
        const bool publisher = i < parties.publishers.size();
        values.append({"___EDI" + number + "___",
                       publisher ? rtf::escape(parties.publishers.at(i).flaggedName()) : QByteArray()});
        values.append({"___EDIP" + number + "___", publisher ? percent(parties.publishers.at(i).phono) : QByteArray()});
        // Name lines fill their slots independently of publishers, so a slot can hold a name line
        // with no publisher, or the reverse.
        const bool line = i < lines.size();
        values.append({"___LA" + number + "___", line ? rtf::escape(lines.at(i).label) : QByteArray()});
        values.append({"___AAUT" + number + "___", line ? rtf::escape(lines.at(i).name) : QByteArray()});
    }
    return values;
}

QList<Value> coPublishingValues(const Parties& parties, const QByteArray& article7, const QByteArray& article8)
{
    // The managing publisher, if any, names the contract and signs it first. With none, its name,
    // line and signature are empty.
    const Publisher* manager = parties.manager();
    const QString managerName = manager ? manager->flaggedName() : QString();
    QByteArray parts;
    QByteArray domiciles;
    QByteArray signatures;
    for (const Publisher& p : parties.publishers) {
        // Each publisher's phono share is given as a percentage of all publishers' phono: 30 out
        // of 60 gives 50. A zero total gives 0 instead of dividing by zero.
        const double part = parties.publishersPhono == 0 ? 0 : p.phono * 100 / parties.publishersPhono;
        // A raw RTF table row with fixed cell edges. It holds the percentage, the same value in
        // words followed by "pour cent", and the bold name.
        parts += "\\trowd\\trgaph108\\cellx2000\\cellx6500\\cellx9500\n\\pard\\intbl\\lang1036 " + percent(part)
            + "% \\cell \\pard\\intbl\\lang1036 " + words(part) + " pour cent \\cell \\pard\\intbl\\lang1036 "
            + rtf::bold(p.name) + "\\cell \\row\n";
        domiciles += rtf::paragraph(rtf::bold(p.name) + "\\tab \\tab " + rtf::escape(u"à son siège social"_s));
        // Only non-managing publishers get a signature block, each followed by ten paragraph
        // breaks to leave room to sign.
        if (!p.managing)
            signatures += rtf::paragraph(rtf::escape(p.flaggedName()) + QByteArray("\\par ").repeated(10));
    }
    // The ___PARTEDI___ rows end with \pard, so the text after the table no longer takes the
    // in-table paragraph setting.
    return {
        {"___EDI___", manager ? publisherLine(*manager) : QByteArray()},
        {"___ED1N___", rtf::escape(managerName)},
        {"___PARTEDI___", parts + "\\pard\n"},
        {"___ARTI7___", article7},
        {"___ARTI8___", article8},
        {"___DOMI___", domiciles},
        {"___SIG_ED___", rtf::escape(managerName)},
        {"___SIG_COED___", signatures},
    };
}

contracttemplate::RepeatedLine coPublishers(const Parties& parties)
{
    // Holds one line per non-managing publisher, in party order. The template filler repeats the
    // ___COEDI___ line once for each of them.
    contracttemplate::RepeatedLine repeated{"___COEDI___", {}};
    for (const Publisher& p : parties.publishers)
        if (!p.managing)
            repeated.each << publisherLine(p);
    return repeated;
}

} // namespace contracts
