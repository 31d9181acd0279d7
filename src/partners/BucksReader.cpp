/*
 * Reads a text catalogue report into a PartnerCatalogue. A line that matches the work pattern
 * opens a new WorkInHand. Later lines fill that work's dates, territory and AKAs, add composer and
 * publisher parties, or attach collected shares to the last party. A work is completed when the
 * next work line arrives or the lines run out; completion turns its parties into share rows and
 * sorts out catalogue numbers that are too wide. When no work is found at all, the catalogue
 * carries a refusal instead.
 */
#include "partners/BucksReader.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The report's lines. The groups that close a line read to its end: as
// lazy groups at the end of the expression they would capture nothing.
struct Expressions {
    // A work line is exactly seven digits, one space, a 47-character title and at least one more
    // character; the number and the title are trimmed when used.
    QRegularExpression work{uR"(^(\d\d\d\d\d\d\d)\s{1}(.{47}).+)"_s};
    QRegularExpression creation{
        uR"(^.+Creation\s+:\s(..........)\s+Local Published\s+:\s(..........)\s+Reversion\s+:(.*)$)"_s};
    QRegularExpression firstRecorded{uR"(^.+First Recorded\s+:\s(..........)\s+Public Domain\s+:(.*)$)"_s};
    QRegularExpression territory{uR"(^.+Territory Controlled\s+:\s(....))"_s};
    QRegularExpression akas{uR"(^.+AKAs\s+:\s(.+)Type)"_s};
    QRegularExpression composers{
        uR"(^\s+Composers.{18}?(.)\s(.{48}?)\((.+)\)\s+Mech Owned:\s(.......)...Perf Owned:\s(.......))"_s};
    QRegularExpression publishers{
        uR"(^\s+Publishers.{17}?(.)\s(.{48}?)\((.+)\)\s+Mech Owned:\s(.......)...Perf Owned:\s(.......))"_s};
    QRegularExpression nextParty{
        uR"(^\s{29}?(.)\s(.{48}?)\((.+)\)\s+Mech Owned:\s(.......)...Perf Owned:\s(.......))"_s};
    QRegularExpression collected{uR"(^\s{29}?(.)\s{57}?Mech Coll\.:\s(.......)...Perf Coll\.:\s(.......))"_s};
};

const Expressions& expressions()
{
    // The expressions are compiled once, on the first call, and every read shares them.
    static const Expressions compiled;
    return compiled;
}

double shareOf(const QString& text)
{
    // The percent sign and the spaces around it are removed before parsing, so " 50.00 %" reads as
    // 50. Unparsable text, an empty field included, gives 0.
    QString digits = text.trimmed();
    digits.remove(u'%');
    bool ok = false;
    const double value = digits.trimmed().toDouble(&ok);
    // Half up on the decimals as printed: 33.335 is 33.334999... as a double
    // and would round down without the nudge.
    return ok ? std::trunc(value * 100 + 0.5 + 1e-7) / 100 : 0.0;
}

// Holds a party while its work is still being read. The collected shares stay empty unless a "Mech
// Coll." line follows the party.
struct PartyInHand {
    ExternalParty party;
    QString roleCode;
    bool control = false;
    double mOwn = 0;
    double pOwn = 0;
    std::optional<double> mColl;
    std::optional<double> pColl;
};

class WorkInHand {
public:
    WorkInHand(QString cotage, QString titre)
    {
        m_work.cotage = std::move(cotage);
        m_work.titre = std::move(titre);
    }
    ExternalWork& work() { return m_work; }
    void addParty(PartyInHand party) { m_parties << std::move(party); }
    // The pointer is used at once and never kept, because a later addParty can move the list's
    // items.
    PartyInHand* lastParty() { return m_parties.isEmpty() ? nullptr : &m_parties.last(); }

    // Each party yields one share row, one party and one original-publisher flag, at the same
    // index in three parallel lists.
    PartnerWork completed() const
    {
        PartnerWork result;
        result.work = m_work;
        int originalPublishers = 0;
        for (const PartyInHand& p : m_parties) {
            ExternalShare row;
            row.categorie = BucksReader::categoryOf(p.roleCode);
            row.control = p.control;
            row.mOwn = p.mOwn;
            row.pOwn = p.pOwn;
            if (p.mColl)
                row.mColl = *p.mColl;
            if (p.pColl)
                row.pColl = *p.pColl;
            const bool writer = row.categorie == u"A"_s || row.categorie == u"C"_s || row.categorie == u"CA"_s;
            // A controlled party that is not a writer hands over what it collects. For example, a
            // controlled publisher with mColl 50 ends with mHanded 50 and mColl 0. Writers (A, C,
            // CA) keep their collected shares as read.
            if (p.control && !writer) {
                row.mHanded = p.mColl.value_or(0);
                row.pHanded = p.pColl.value_or(0);
                row.mColl = 0.0;
                row.pColl = 0.0;
            }
            // Only the role OP maps to category E, so nbrOp counts the original publishers.
            if (row.categorie == u"E"_s)
                ++originalPublishers;
            result.work.shares << row;
            result.parties << p.party;
            result.originalPublisher << (p.roleCode == u"OP"_s);
        }
        result.work.nbrOp = originalPublishers;
        return result;
    }

private:
    ExternalWork m_work;
    QList<PartyInHand> m_parties;
};

PartyInHand partyOf(const QRegularExpressionMatch& match, const QString& type)
{
    PartyInHand p;
    // A "*" in front of the name marks the party as controlled.
    p.control = match.captured(1) == u"*"_s;
    p.party.nom = match.captured(2).trimmed();
    p.party.type = type;
    p.roleCode = match.captured(3).trimmed();
    p.mOwn = shareOf(match.captured(4));
    p.pOwn = shareOf(match.captured(5));
    return p;
}

} // namespace

QString BucksReader::categoryOf(const QString& roleCode)
{
    static const QHash<QString, QString> table{{u"A"_s, u"A"_s},  {u"CA"_s, u"CA"_s}, {u"AC"_s, u"CA"_s},
                                               {u"OP"_s, u"E"_s}, {u"C"_s, u"C"_s},   {u"SP"_s, u"ES"_s}};
    // The role is trimmed before the lookup. "AC" and any unknown or empty role both fall back to
    // CA.
    return table.value(roleCode.trimmed(), u"CA"_s);
}

QString BucksReader::notBucksFile()
{
    return u"Ce fichier ne semble pas provenir de Bucks music. Import annulé."_s;
}

QDate BucksReader::blankDate()
{
    return QDate(1900, 1, 1);
}

PartnerCatalogue BucksReader::read(const QStringList& lines) const
{
    const Expressions& re = expressions();
    PartnerCatalogue catalogue;
    std::optional<WorkInHand> inHand;
    QString partyType;

    // complete() does nothing when no work is in hand, so calling it for every work line and once
    // more at the end is harmless.
    const auto complete = [&] {
        if (!inHand)
            return;
        PartnerWork work = inHand->completed();
        if (work.work.cotage.size() > kCatalogueNumberWidth)
            catalogue.refusedWorks << catalogueNumberTooLong(work.work.cotage, work.work.titre);
        else
            catalogue.works << std::move(work);
        inHand.reset();
    };
    // Every date that cannot be parsed, blanks included, is counted and stored as blankDate().
    const auto dateOf = [&](const QString& text) {
        const QDate date = QDate::fromString(text.trimmed(), u"dd/MM/yyyy"_s);
        if (date.isValid())
            return date;
        ++catalogue.blankDates;
        return blankDate();
    };

    for (const QString& line : lines) {
        QRegularExpressionMatch m;
        if ((m = re.work.match(line)).hasMatch()) {
            // The previous work is closed first. partyType is then cleared, so continuation lines
            // are not filed under the last heading of the previous work.
            complete();
            inHand.emplace(m.captured(1).trimmed(), m.captured(2).trimmed());
            partyType.clear();
            continue;
        }
        if (!inHand)
            continue; // the report's heading, before its first work
        ExternalWork& work = inHand->work();
        // This chain is ordered, and a line fills at most one thing: the first pattern that
        // matches wins.
        if ((m = re.creation.match(line)).hasMatch()) {
            work.dateCrea = dateOf(m.captured(1));
            work.datePubli = dateOf(m.captured(2));
            work.reversion = m.captured(3).trimmed();
        } else if ((m = re.firstRecorded.match(line)).hasMatch()) {
            // The first-recorded date dates the recording; any answer but a
            // "no" under "Public Domain" makes the work public.
            work.dateEnreg = dateOf(m.captured(1));
            const QString publicDomain = m.captured(2).trimmed().toUpper();
            work.isPublic = !publicDomain.isEmpty() && publicDomain != u"N"_s && publicDomain != u"NO"_s &&
                            publicDomain != u"NON"_s;
        } else if ((m = re.territory.match(line)).hasMatch()) {
            work.territoire = m.captured(1).trimmed();
        } else if ((m = re.akas.match(line)).hasMatch()) {
            work.commentaires = m.captured(1).trimmed();
        } else if ((m = re.composers.match(line)).hasMatch()) {
            partyType = u"Composer"_s;
            inHand->addParty(partyOf(m, partyType));
        } else if ((m = re.publishers.match(line)).hasMatch()) {
            partyType = u"Publisher"_s;
            inHand->addParty(partyOf(m, partyType));
        } else if ((m = re.nextParty.match(line)).hasMatch()) {
            // A continuation row takes the type of the last Composers or Publishers heading; a row
            // before any heading is dropped.
            if (!partyType.isEmpty())
                inHand->addParty(partyOf(m, partyType));
        } else if ((m = re.collected.match(line)).hasMatch()) {
            // A collected line with no party before it is ignored. Its "*" can mark the party as
            // controlled but never clears a mark already set.
            if (PartyInHand* last = inHand->lastParty()) {
                if (m.captured(1) == u"*"_s)
                    last->control = true;
                last->mColl = shareOf(m.captured(2));
                last->pColl = shareOf(m.captured(3));
            }
        }
    }
    // The last work has no work line after it, so it is closed here.
    complete();
    // Refused works count as found, so the refusal is set only when no work line matched at all.
    if (catalogue.works.isEmpty() && catalogue.refusedWorks.isEmpty())
        catalogue.refusal = notBucksFile();
    return catalogue;
}
