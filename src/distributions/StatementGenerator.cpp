/*
 * Writes synthetic general-rights and phono statement files in the fixed-width layout that
 * StatementFile reads. Everything is drawn from seeded splitmix64 sources, so the same options
 * give the same bytes. A Pool of works, films and discs is drawn first from its own Random; each
 * record then picks from that pool with a second Random. One RecordBytes buffer is cleared and
 * refilled for each record and handed to a BlockWriter, which appends the chosen line break and
 * writes in blocks of about 64 KiB. Fields past position 172 are written only when the
 * distribution number gives 1200-byte records.
 */
#include "distributions/StatementGenerator.h"

#include "core/Cp1252.h"
#include "distributions/SeededRandom.h"
#include "distributions/StatementFile.h"

#include <QIODevice>
#include <QSet>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

using statementgenerator::Random;

// --- Word lists --------------------------------------------------------------

const char16_t* const kTitleStarts[] = {
    u"L'été", u"Cœur", u"La fête", u"Mélodie", u"Rêverie", u"Château", u"Forêt", u"Fenêtre",
    u"Chanson", u"Ballade", u"Prière", u"Noël", u"Ça ira", u"Déjà vu", u"Où es-tu", u"Les élèves",
    u"Café crème", u"Brûlure", u"Hôtel", u"Cérémonie", u"Éclair", u"Âme sœur", u"Fièvre", u"Naïve"};
const char16_t* const kTitleEnds[] = {
    u"à Paris", u"d'hiver", u"des îles", u"sans fin", u"éternelle", u"à l'aube", u"en été", u"de Sète",
    u"bleu", u"où tu vas", u"du général", u"pour Zoé", u"à Besançon", u"de l'océan", u"n°2", u"déçue"};
// "VAR" is listed three times, so it is drawn three times as often as each other genre: 3 in 9.
const char16_t* const kGenres[] = {u"VAR", u"VAR", u"VAR", u"JAZ", u"CLA", u"ELE", u"RAP", u"FOL", u"MUS"};
const char16_t* const kFirstNames[] = {u"Jean-François", u"Hélène", u"Loïc", u"Gaëlle", u"Stéphane",
                                       u"Bénédicte", u"Jérôme", u"Noémie", u"François", u"Zoé",
                                       u"Cécile", u"Anaïs", u"Raphaël", u"Maëlys"};
const char16_t* const kLastNames[] = {u"Lefèvre", u"Béranger", u"Moreau", u"Dupré", u"Fauré",
                                      u"Lenôtre", u"Brûlé", u"Ménard", u"Girardot", u"Desnoyers",
                                      u"Lacôte", u"Roussel", u"Chênedollé", u"Thévenin"};
const char16_t* const kPublishers[] = {u"ÉDITIONS DU LIRADO", u"ÉDITIONS MÉLODIE", u"LES ÉDITIONS DE L'ÉTOILE"};
const char16_t* const kAuthorRoles[] = {u"CA", u"A", u"C", u"AR", u"AD"};
const char16_t* const kFilmTitles[] = {u"Les Étés de Sète", u"La Forêt des songes", u"Hôtel des Îles",
                                       u"Le Dernier Été", u"Les Voisins", u"Cœurs à prendre",
                                       u"Mémoires d'un garçon de café", u"L'Évadé du château",
                                       u"Noël à la ferme", u"Brève rencontre à Orléans"};
const char16_t* const kFilmProducers[] = {u"FILMS DU LIRADO", u"PRODUCTIONS BÉLAIR", u"STUDIO OCÉAN",
                                          u"TÉLÉ IMAGES CRÉATION"};
const char16_t* const kDiscTitles[] = {u"Rêves d'été", u"Mémoires", u"Chansons françaises", u"L'intégrale",
                                       u"Live à l'Olympia", u"Fêtes et cérémonies", u"Préludes", u"Éphémère"};
// The two empty entries give a quarter of the discs no suffix. An empty value writes no bytes, so
// the field keeps the spaces of the cleared record.
const char16_t* const kSuffixes[] = {u"", u"", u"CD", u"CD", u"LP", u"2CD", u"DIGI", u"K7"};
const char16_t* const kGeneralRightsShares[] = {u"10000100", u"00100002", u"00100003", u"00200003",
                                                u"05000100", u"03300100", u"02500100", u"00100004"};
// Nine characters each. writePhonoFile takes the first four as the numerator and the last five as
// the denominator, so "003300100" pays 33 / 100 of the work's amount.
const char16_t* const kPhonoShares[] = {u"010000100", u"000100002", u"000100003", u"000200003",
                                        u"005000100", u"003300100", u"002500100"};
const char16_t* const kPeriods[] = {u"S01", u"S02", u"T01", u"T02", u"T03", u"T04", u"A00"};

struct Holder {
    const char16_t *code, *name;
};
// Foreign sub-publishers a share may come from; most lines are local.
const Holder kOriginHolders[] = {{u"005214789", u"PEERMUSIC UK LTD"},
                                 {u"007741200", u"EDICIONES MUSICALES ÑANDÚ"},
                                 {u"003366990", u"MUSIKVERLAG GRÜN GMBH"},
                                 {u"004120557", u"ÉDITIONS QUÉBÉCOISES BORÉAL"}};

struct Label {
    const char16_t *producerCode, *labelCode, *producer, *label;
};
const Label kLabels[] = {{u"UNI", u"POL", u"UNIVERSAL MUSIC FRANCE", u"POLYDOR"},
                         {u"SON", u"COL", u"SONY MUSIC ENTERTAINMENT FRANCE", u"COLUMBIA"},
                         {u"WAR", u"PAR", u"WARNER MUSIC FRANCE", u"PARLOPHONE"},
                         {u"WAG", u"WAG", u"WAGRAM MUSIC", u"WAGRAM"},
                         {u"TOT", u"TOT", u"TÔT OU TARD", u"TÔT OU TARD"},
                         {u"NAI", u"NAI", u"NAÏVE RECORDS", u"NAÏVE"}};

struct Country {
    const char16_t *code, *society;
};
// "FR" fills four of the eight entries, so about half the phono lines are French.
const Country kCountries[] = {{u"FR", u"058"}, {u"FR", u"058"}, {u"FR", u"058"}, {u"FR", u"058"},
                              {u"BE", u"055"}, {u"CH", u"080"}, {u"DE", u"035"}, {u"CA", u"088"}};

struct Heading {
    const char16_t* code;
    const char16_t* name;
    const char16_t* abbreviation;
    const char16_t* dedr;
    const char16_t* column;
    const char16_t* table;
    const char16_t* subTable;
    int weight;
    bool audiovisual; // lines may be on a film
    bool noDisc;      // private copying: no disc reference
};
// The weights add up to 100 here, so each reads as a percentage: 20 in 100 lines are national
// radio. Codes are four characters wide, for the 4-wide heading field of general-rights records.
const Heading kGeneralRightsHeadings[] = {
    {u"0544", u"RADIOS NATIONALES", u"RADNA", u"E", u"1", u"RAD", u"NAT", 20, false, false},
    {u"0838", u"TÉLÉVISIONS NATIONALES", u"TVNAT", u"E", u"2", u"TV", u"NAT", 18, true, false},
    {u"0600", u"CINÉMA SALLES", u"CINE", u"E", u"3", u"CIN", u"SAL", 8, true, false},
    {u"0700", u"TÉLÉVISIONS CÂBLE SATELLITE", u"TVCS", u"E", u"2", u"TV", u"CAB", 8, true, false},
    {u"0891", u"COPIE PRIVÉE SONORE", u"CPS", u"R", u"4", u"CPR", u"SON", 8, false, false},
    {u"0892", u"COPIE PRIVÉE AUDIOVISUELLE", u"CPA", u"R", u"4", u"CPR", u"AUD", 5, true, false},
    {u"0897", u"COPIE PRIVÉE NUMÉRIQUE", u"CPN", u"R", u"4", u"CPR", u"NUM", 3, false, false},
    {u"0410", u"CONCERTS ET SPECTACLES", u"CONC", u"E", u"1", u"SPE", u"VAR", 8, false, false},
    {u"0520", u"DISCOTHÈQUES", u"DISCO", u"E", u"1", u"DAN", u"DIS", 6, false, false},
    {u"0310", u"SONORISATION LIEUX PUBLICS", u"SONO", u"E", u"1", u"SON", u"PUB", 5, false, false},
    {u"0760", u"MUSIQUE EN LIGNE", u"ONLIN", u"E", u"5", u"INT", u"STR", 7, false, false},
    {u"0950", u"DROITS ÉTRANGERS", u"ETRAN", u"E", u"6", u"ETR", u"DIV", 4, false, false},
};
// Codes are three characters wide, for the 3-wide heading field of phono records. The weights add
// up to 79. The three private-copying headings set noDisc, so their lines carry no disc reference.
const Heading kPhonoHeadings[] = {
    {u"101", u"PHONOGRAMMES FRANCE", u"PHOFR", u"R", u"1", u"PHO", u"FRA", 30, false, false},
    {u"310", u"PHONOGRAMMES ÉTRANGER", u"PHOET", u"R", u"1", u"PHO", u"ETR", 10, false, false},
    {u"120", u"VIDÉOGRAMMES", u"VIDEO", u"R", u"2", u"VID", u"FRA", 6, false, false},
    {u"544", u"PHONO RADIOS", u"PHRAD", u"R", u"1", u"PHO", u"RAD", 8, false, false},
    {u"760", u"TÉLÉCHARGEMENTS", u"TELEC", u"R", u"5", u"INT", u"TEL", 10, false, false},
    {u"891", u"COPIE PRIVÉE SONORE", u"CPS", u"R", u"4", u"CPR", u"SON", 8, false, true},
    {u"892", u"COPIE PRIVÉE AUDIOVISUELLE", u"CPA", u"R", u"4", u"CPR", u"AUD", 4, false, true},
    {u"897", u"COPIE PRIVÉE NUMÉRIQUE", u"CPN", u"R", u"4", u"CPR", u"NUM", 3, false, true},
};

template <size_t N>
int pickHeading(Random& random, const Heading (&headings)[N])
{
    int total = 0;
    for (const Heading& h : headings)
        total += h.weight;
    // The draw falls in [0, total) and walks the weights. With the phono weights 30, 10, 6…, a
    // draw of 35 passes the first heading (35 − 30 = 5) and stops on the second, since 5 < 10.
    int draw = random.index(total);
    for (size_t i = 0; i < N; ++i) {
        if (draw < headings[i].weight)
            return static_cast<int>(i);
        draw -= headings[i].weight;
    }
    return 0;
}

// --- What the records are drawn from -------------------------------------------

struct Party {
    QString role, name, ipi;
};

struct Work {
    QString cocv, title, genre, iswc, component;
    Party parties[3];
};

struct Film {
    QString code, title, isan, genre, category, producer, year, director, performer, country;
    QString episodeTitle; // empty for a feature film
    QString episodeProductionNumber, episodeSocietyNumber;
    QString totalDuration, musicDuration, version;
};

struct Disc {
    QString prefix, suffix;
    int label = 0;
    QString isrc, sacemCode, ean, title;
    QVector<int> tracks;
};

QString personName(Random& random)
{
    // Last name, then first name, both upper-cased with their accents, as in "FAURÉ ZOÉ".
    return QString(random.pick(kLastNames)).toUpper() + u' ' + QString(random.pick(kFirstNames)).toUpper();
}

// Seeded apart from the records so that the pool is the same whatever the
// number of records asked for.
struct Pool {
    QVector<Work> works;
    QVector<Film> films;
    QVector<Disc> discs;

    explicit Pool(const GeneratorOptions& options)
    {
        // Both writers and generatedWorkCodes rebuild this same pool from the options. The codes
        // listed by generatedWorkCodes are therefore the ones the files use for the same options.
        Random random(options.seed ^ 0xA5C3E1F70B1D2E4FULL);
        // At least one work, so the later index draws over works never take a count of zero.
        const int count = std::max(1, options.worksCount);
        QSet<QString> codes;
        works.reserve(count);
        while (works.size() < count) {
            Work work;
            // One work in eight is a version of the one before: same first eight
            // characters, as the society numbers the arrangements of a work.
            if (!works.isEmpty() && random.percent(12))
                work.cocv = works.last().cocv.left(8) + random.digits(2);
            else
                work.cocv = QString::number(random.between(1, 9)) + random.digits(9);
            // A repeated code is drawn again. Only inserted works count toward count, so the drawn
            // pool ends with count distinct codes.
            if (codes.contains(work.cocv))
                continue;
            codes.insert(work.cocv);
            work.title = QString(random.pick(kTitleStarts)) + u' ' + QString(random.pick(kTitleEnds));
            if (random.percent(25))
                work.title = work.title.toUpper();
            work.genre = random.pick(kGenres);
            work.iswc = u"T"_s + random.digits(10);
            work.component = random.digits(9);
            work.parties[0] = {random.pick(kAuthorRoles), personName(random), random.digits(11)};
            work.parties[1] = {random.pick(kAuthorRoles), personName(random), random.digits(11)};
            work.parties[2] = {u"E"_s, random.pick(kPublishers), random.digits(11)};
            works.append(work);
        }
        // Codes supplied in the options replace the first generated codes, one for one, and only
        // as far as the pool reaches. A title is replaced only at an index whose code was also
        // replaced.
        for (qsizetype i = 0; i < options.workCodes.size() && i < works.size(); ++i) {
            works[i].cocv = options.workCodes.at(i);
            if (i < options.workTitles.size())
                works[i].title = options.workTitles.at(i);
        }

        // One film per 25 works, never fewer than 3: 1000 works give 40 films, and 50 works give
        // 3.
        const int filmCount = std::max(3, count / 25);
        for (int i = 0; i < filmCount; ++i) {
            Film film;
            film.code = QString::number(random.between(1, 9)) + random.digits(9);
            film.title = random.pick(kFilmTitles);
            static const char16_t hex[] = u"0123456789ABCDEF";
            for (int h = 0; h < 16; ++h)
                film.isan += QChar(hex[random.index(16)]);
            const bool series = random.percent(30);
            film.genre = series ? u"SER"_s : (random.oneOf({u"FLM", u"FLM", u"DOC", u"ANI"}));
            film.category = series ? u"T"_s : u"L"_s;
            film.producer = random.pick(kFilmProducers);
            film.year = QString::number(random.between(1962, 2025));
            film.director = personName(random);
            film.performer = personName(random);
            film.country = random.oneOf({u"FRA", u"FRA", u"FRA", u"BEL", u"CAN", u"CHE"});
            if (series) {
                film.title = u"Série « "_s + film.title + u" »"_s;
                film.episodeTitle = u"Épisode "_s + QString::number(random.between(1, 52)) + u" : "_s
                                    + random.pick(kTitleStarts);
                film.episodeProductionNumber = random.digits(15);
                film.episodeSocietyNumber = random.digits(15);
            }
            // hhmmss: feature films run 1 or 2 hours, and series episodes less than one, as in
            // "004512".
            film.totalDuration = QStringLiteral("%1%2%3")
                                     .arg(series ? 0 : random.between(1, 2), 2, 10, QChar(u'0'))
                                     .arg(random.between(0, 59), 2, 10, QChar(u'0'))
                                     .arg(random.between(0, 59), 2, 10, QChar(u'0'));
            // Music duration as hhmmss with the hours always "00": from 2 to 45 minutes.
            film.musicDuration = QStringLiteral("00%1%2")
                                     .arg(random.between(2, 45), 2, 10, QChar(u'0'))
                                     .arg(random.between(0, 59), 2, 10, QChar(u'0'));
            film.version = random.oneOf({u"VF", u"VF", u"VO", u"VOS"});
            films.append(film);
        }

        // One disc per four works, never fewer than 4.
        const int discCount = std::max(4, count / 4);
        for (int i = 0; i < discCount; ++i) {
            Disc disc;
            disc.label = random.index(std::size(kLabels));
            // Ten characters exactly: the suffix starts at the eleventh.
            disc.prefix = QString::fromUtf16(kLabels[disc.label].producerCode) + random.digits(7);
            disc.suffix = random.pick(kSuffixes);
            disc.isrc = u"FRZ"_s + random.digits(2) + random.digits(7);
            disc.sacemCode = random.digits(8);
            disc.ean = u"3"_s + random.digits(12);
            disc.title = QString(random.pick(kDiscTitles));
            if (random.percent(40))
                disc.title += u" vol. "_s + QString::number(random.between(1, 4));
            // Tracks are drawn with replacement among all the works, so a disc may list the same
            // work twice.
            const int tracks = static_cast<int>(random.between(1, 12));
            for (int t = 0; t < tracks; ++t)
                disc.tracks.append(random.index(works.size()));
            discs.append(disc);
        }
    }
};

// --- Writing -------------------------------------------------------------------

// One record of spaces, filled by 1-based position. Fields beyond the record
// (the long-record fields of a short record) are left out.
class RecordBytes {
public:
    explicit RecordBytes(int length)
        : bytes_(length, ' ')
    {
    }
    void clear() { bytes_.fill(' '); }
    // Only a record of kLongLength bytes or more is long; the 170- and 172-byte layouts are not.
    bool isLong() const { return bytes_.size() >= statementfile::kLongLength; }
    void text(int position, int width, QStringView value)
    {
        // A field that would end past the record is skipped whole rather than cut. A short record
        // therefore simply lacks the long-record fields written into it.
        if (position - 1 + width > bytes_.size())
            return;
        // The value is cut to width characters before encoding. Windows-1252 is a single-byte
        // encoding, so the copy fits the field. A shorter value leaves the record's spaces after
        // it.
        const QByteArray encoded = cp1252::encode(value.left(width));
        std::memcpy(bytes_.data() + position - 1, encoded.constData(), static_cast<size_t>(encoded.size()));
    }
    void number(int position, int width, qint64 value)
    {
        // Zero-padded to width: number(42, 4, 575) writes "0575". A value with more digits than
        // width is cut by text() to its first width characters, so 12345 at width 4 gives "1234".
        text(position, width, QStringLiteral("%1").arg(value, width, 10, QChar(u'0')));
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Collects records into blocks so that the device sees few large writes.
class BlockWriter {
public:
    BlockWriter(QIODevice& device, GeneratorOptions::LineBreak lineBreak)
        : device_(device)
    {
        // None leaves lineBreak_ empty, so records are written back to back with no separator.
        switch (lineBreak) {
        case GeneratorOptions::CRLF: lineBreak_ = "\r\n"; break;
        case GeneratorOptions::LF: lineBreak_ = "\n"; break;
        case GeneratorOptions::CR: lineBreak_ = "\r"; break;
        case GeneratorOptions::None: break;
        }
        // A block is flushed only once it reaches kBlockSize. It can overshoot by one long record
        // and its break, which this reservation covers.
        block_.reserve(kBlockSize + 2 * statementfile::kLongLength);
    }
    bool add(const QByteArray& record)
    {
        block_ += record;
        block_ += lineBreak_;
        // Below kBlockSize nothing is written. Otherwise the result is flush's, so false means a
        // failed write.
        return block_.size() < kBlockSize || flush();
    }
    bool flush()
    {
        if (block_.isEmpty())
            return true;
        // A short write counts as a failure. The block is emptied either way, so the bytes of a
        // failed write are dropped.
        const bool written = device_.write(block_) == block_.size();
        block_.resize(0);
        return written;
    }

private:
    static constexpr qsizetype kBlockSize = 64 * 1024;
    QIODevice& device_;
    QByteArray lineBreak_;
    QByteArray block_;
};

// Mostly small amounts, a few large ones, as on a real statement.
qint64 amountCents(Random& random, qint64 maximum, qint64 largest)
{
    // largest lowers the cap only when it is positive and below maximum; 0 keeps the field's own
    // maximum.
    if (largest > 0 && largest < maximum)
        maximum = largest;
    // 60 in 100 amounts fall between 1 and 2000 cents, 30 between 2001 and 50000, 9 up to 1000000
    // and 1 above. With the cap at 30000, both top bands collapse to between(30000, 30000).
    const int band = random.index(100);
    if (band < 60)
        return random.between(1, 2000);
    if (band < 90)
        return random.between(2001, 50000);
    if (band < 99)
        return random.between(std::min<qint64>(50001, maximum), std::min<qint64>(1000000, maximum));
    return random.between(std::min<qint64>(1000001, maximum), maximum);
}

void putWorkIdentifiers(RecordBytes& record, const Work& work)
{
    // These are the positions readWorkIdentifiers reads: ISWC at 200, then three 54-byte parties
    // from 211. On a short record text() skips them all.
    record.text(200, 11, work.iswc);
    for (int i = 0; i < 3; ++i) {
        const int base = 211 + 54 * i;
        record.text(base, 3, work.parties[i].role);
        record.text(base + 3, 40, work.parties[i].name);
        record.text(base + 43, 11, work.parties[i].ipi);
    }
}

void putHeadingDetails(RecordBytes& record, const Heading& heading, Random& random)
{
    record.text(1100, 30, heading.name);
    record.text(1130, 5, heading.abbreviation);
    record.text(1135, 1, heading.dedr);
    record.text(1136, 1, heading.column);
    // RubContrCentr is "N" on 90 in 100 lines and "O" otherwise.
    record.text(1137, 1, random.percent(90) ? u"N"_s : u"O"_s);
    record.text(1138, 3, heading.table);
    record.text(1141, 3, heading.subTable);
    // The comparison uses u16string_view, so it compares the characters rather than the pointers.
    // Headings marked "R" get category "02", all others "01". Positions 1144 to 1152 are left as
    // spaces.
    record.text(1153, 2, heading.dedr == std::u16string_view(u"R") ? u"02"_s : u"01"_s);
}

void putFilmDetails(RecordBytes& record, const Film& film, Random& random)
{
    // Film fields fill positions 600 to 1043. The title, the episode title and the music duration
    // are each written into two fields. A feature film's empty episode fields leave spaces.
    record.text(600, 16, film.isan);
    record.text(616, 3, film.genre);
    record.text(619, 1, film.category);
    record.text(620, 40, film.producer);
    record.text(660, 4, film.year);
    record.text(664, 40, film.director);
    record.text(704, 40, film.performer);
    record.text(744, 3, film.country);
    record.text(747, 60, film.title);
    record.text(807, 60, film.title);
    record.text(867, 60, film.episodeTitle);
    record.text(927, 60, film.episodeTitle);
    record.text(987, 15, film.episodeProductionNumber);
    record.text(1002, 15, film.episodeSocietyNumber);
    record.text(1017, 6, film.totalDuration);
    record.text(1023, 6, film.musicDuration);
    record.text(1029, 6, film.musicDuration);
    // A third duration, from 00:05 to 05:59 in mmss after "00", drawn afresh on every record
    // rather than kept with the film.
    record.text(1035, 6, QStringLiteral("00%1%2").arg(random.between(0, 5), 2, 10, QChar(u'0')).arg(random.between(5, 59), 2, 10, QChar(u'0')));
    record.text(1041, 3, film.version);
}

QString holderCode(const GeneratorOptions& options, Random& random)
{
    // Without holder codes in the options, every line gets the same fixed code.
    if (options.holderCodes.isEmpty())
        return u"000000001"_s;
    return options.holderCodes.at(random.index(options.holderCodes.size()));
}

// The fields that, taken together, sum general-rights records into one line.
struct GeneralRightsKey {
    int work = 0;
    int origin = 0;
    int heading = 0;
    int type = 1;
    QString holder;
    QString order;
    // -1 means the line has no film; any other value indexes pool.films.
    int film = -1;
};

} // namespace

bool writeGeneralRightsFile(QIODevice& device, const GeneratorOptions& options)
{
    const Pool pool(options);
    // This source is seeded with the seed itself, while the pool XORs it with a constant, so the
    // record draws and the pool draws do not line up.
    Random random(options.seed);
    RecordBytes record(statementfile::recordLength(statementfile::Kind::GeneralRights, options.distributionNumber));
    BlockWriter writer(device, options.lineBreak);
    GeneralRightsKey key;

    for (qint64 n = 0; n < options.records; ++n) {
        // The first record always draws a fresh key. After it, about repeatedKeyPercent records in
        // 100 keep the previous key: with 30, roughly three in ten extend a run of lines that sum
        // into one.
        if (n == 0 || !random.percent(options.repeatedKeyPercent)) {
            key.work = random.index(pool.works.size());
            // The origin distribution lies up to 6 below the current one, never below 0:
            // distribution 3 may give 0.
            key.origin = std::max(0, options.distributionNumber - static_cast<int>(random.between(0, 6)));
            key.heading = pickHeading(random, kGeneralRightsHeadings);
            // The type is 1 on 90 in 100 keys, else 2 or 3.
            key.type = random.percent(90) ? 1 : static_cast<int>(random.between(2, 3));
            key.holder = holderCode(options, random);
            key.order = random.percent(85) ? u"01"_s : u"02"_s;
            // Only audiovisual headings can get a film, and only on 60 in 100 of their keys.
            key.film = kGeneralRightsHeadings[key.heading].audiovisual && random.percent(60)
                           ? random.index(pool.films.size())
                           : -1;
        }
        const Work& work = pool.works.at(key.work);
        const Heading& heading = kGeneralRightsHeadings[key.heading];

        // The buffer is reused, so clearing is needed: fields left unwritten rely on being spaces.
        record.clear();
        record.text(1, 25, work.title);
        record.text(26, 2, key.order);
        record.text(28, 10, work.cocv);
        record.text(38, 4, heading.code);
        record.number(42, 4, key.origin);
        record.number(46, 1, key.type);
        if (key.film >= 0) {
            record.text(47, 10, pool.films.at(key.film).code);
            record.text(57, 25, pool.films.at(key.film).title);
        } else {
            // Without a film the film code is all zeros, and its title keeps the spaces.
            record.text(47, 10, u"0000000000"_s);
        }
        record.text(82, 9, work.component);
        record.text(91, 9, key.holder);
        record.text(101, 8, random.pick(kGeneralRightsShares));
        record.number(109, 8, amountCents(random, 99999999, options.largestAmountCents));
        // An empty value writes nothing and leaves a space, which reads as a credit.
        record.text(117, 1, random.percent(options.debitPercent) ? u"D"_s : QString());
        if (random.percent(70)) {
            record.text(118, 8, random.pick(kGeneralRightsShares));
            record.number(126, 8, amountCents(random, 99999999, options.largestAmountCents));
            record.text(134, 1, random.percent(options.debitPercent) ? u"D"_s : QString());
        } else {
            record.text(118, 8, u"00000000"_s);
            record.number(126, 8, 0);
        }
        // 15 in 100 lines come from a foreign sub-publisher; the rest carry a zero code and a
        // blank name.
        if (random.percent(15)) {
            const Holder& origin = random.pickItem(kOriginHolders);
            record.text(137, 9, origin.code);
            record.text(146, 25, origin.name);
        } else {
            record.text(137, 9, u"000000000"_s);
        }
        // Work, film and heading fields exist only in 1200-byte records.
        if (record.isLong()) {
            putWorkIdentifiers(record, work);
            if (key.film >= 0)
                putFilmDetails(record, pool.films.at(key.film), random);
            putHeadingDetails(record, heading, random);
        }
        // Writing stops at the first failed write, with no flush of the rest.
        if (!writer.add(record.bytes()))
            return false;
    }
    // Writes the last, partly filled block.
    return writer.flush();
}

bool writePhonoFile(QIODevice& device, const GeneratorOptions& options)
{
    const Pool pool(options);
    // A different constant from the pool's, so phono records draw differently from general-rights
    // records for the same seed.
    Random random(options.seed ^ 0x3C6EF372FE94F82BULL);
    RecordBytes record(statementfile::recordLength(statementfile::Kind::Phono, options.distributionNumber));
    BlockWriter writer(device, options.lineBreak);

    for (qint64 n = 0; n < options.records; ++n) {
        const Heading& heading = kPhonoHeadings[pickHeading(random, kPhonoHeadings)];
        // Private-copying headings get no disc. Any other heading takes a disc, and the work is
        // then one of that disc's tracks.
        const Disc* disc = heading.noDisc ? nullptr : &pool.discs.at(random.index(pool.discs.size()));
        const Work& work = pool.works.at(disc ? disc->tracks.at(random.index(disc->tracks.size()))
                                               : random.index(pool.works.size()));
        const Country& country = random.pickItem(kCountries);
        // With a disc, the label is the disc's, so the producer code matches the first three
        // characters of the disc's prefix.
        const Label& label = kLabels[disc ? disc->label : random.index(std::size(kLabels))];
        const bool refund = random.percent(options.refundPercent);
        // A refund is always a debit. The refund flag goes to position 159 and the debit sign to
        // positions 63 and 123.
        const bool debit = refund || random.percent(options.debitPercent);

        // The amount paid is the holder's share of the amount of the work.
        const QString share = random.pick(kPhonoShares);
        const qint64 numerator = QStringView(share).left(4).toLongLong();
        const qint64 denominator = QStringView(share).mid(4).toLongLong();
        // The cap is 999999999 cents, the most a 9-wide field holds.
        const qint64 workAmount = amountCents(random, 999999999, options.largestAmountCents);
        // Integer division: share "003300100" with 12345 cents gives 12345 × 33 / 100 = 4073. The
        // floor of 1 keeps a tiny work amount from paying 0: 1 cent × 33 / 100 becomes 1.
        const qint64 amount = std::max<qint64>(1, workAmount * numerator / denominator);

        record.clear();
        record.text(1, 3, country.society);
        record.text(4, 9, holderCode(options, random));
        record.text(13, 3, label.producerCode);
        record.text(16, 3, label.labelCode);
        record.text(19, 10, work.cocv);
        record.text(29, 2, country.code);
        record.number(31, 8, random.between(1, 50000));
        record.number(39, 6, random.between(500, 30000));
        record.text(45, 9, share);
        record.number(54, 9, amount);
        record.text(63, 1, debit ? u"D"_s : QString());
        record.text(64, 25, work.title);
        // Without a disc, positions 89 to 106 stay as spaces.
        if (disc) {
            record.text(89, 10, disc->prefix);
            record.text(99, 8, disc->suffix);
        }
        record.text(107, 3, work.genre);
        record.text(110, 1, random.percent(80) ? u"F"_s : u"E"_s);
        record.text(111, 3, heading.code);
        record.number(114, 9, workAmount);
        record.text(123, 1, debit ? u"D"_s : QString());
        if (random.percent(10)) {
            const Holder& origin = random.pickItem(kOriginHolders);
            record.text(124, 9, origin.code);
            record.text(133, 25, origin.name);
        } else {
            record.text(124, 9, u"000000000"_s);
        }
        record.number(158, 1, random.between(1, 3));
        record.text(159, 1, refund ? u"1"_s : u"0"_s);
        record.number(161, 1, random.percent(90) ? 1 : 2);
        // The same origin rule as in general-rights records: up to 6 below the distribution,
        // clamped at 0.
        record.number(162, 4, std::max<qint64>(0, options.distributionNumber - random.between(0, 6)));
        record.text(166, 3, random.pick(kPeriods));
        record.text(169, 2, random.oneOf({u"01", u"01", u"02", u"03"}));
        // The disc fields at 400 to 562 are written only for lines with a disc.
        if (record.isLong()) {
            putWorkIdentifiers(record, work);
            if (disc) {
                record.text(400, 12, disc->isrc);
                record.text(412, 8, disc->sacemCode);
                record.text(420, 13, disc->ean);
                record.text(433, 40, label.producer);
                record.text(473, 40, label.label);
                record.text(513, 50, disc->title);
            }
            putHeadingDetails(record, heading, random);
        }
        if (!writer.add(record.bytes()))
            return false;
    }
    return writer.flush();
}

QStringList generatedWorkCodes(const GeneratorOptions& options)
{
    // Builds the same pool as the writers, so the codes match the files for the same options, with
    // any supplied codes at the front.
    const Pool pool(options);
    QStringList codes;
    codes.reserve(pool.works.size());
    for (const Work& work : pool.works)
        codes.append(work.cocv);
    return codes;
}
