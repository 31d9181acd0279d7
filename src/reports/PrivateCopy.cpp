/*
 * For each work and distribution of origin, compares what it earned per general-rights heading
 * with the private-copy phono amounts paid one distribution later, and flags those that are
 * expected but absent. analyse loads heading names and catalogue titles, sums repartdg lines into
 * WorkDistribution entries keyed by work and origin, and attaches the 891/892/897 phono amounts
 * from distribution d + 1. It then marks a private-copy heading missing when a heading's class
 * calls for it and none was found. table prints a header line per entry followed by its headings,
 * and report colours the private-copy cells red when they read "Manque".
 */
#include "reports/PrivateCopy.h"

#include "core/Database.h"
#include "core/report/ReportContext.h"

#include <QHash>
#include <QMap>

#include <utility>

using namespace Qt::StringLiterals;

namespace privatecopy {

namespace {

// table writes this text and report's colour test compares against it, so both must use the same
// value.
const QString kMissing = u"Manque"_s;

// Bounds are inclusive: 160 matches {160, 160}.
bool within(int code, std::initializer_list<std::pair<int, int>> ranges)
{
    for (const auto& [low, high] : ranges)
        if (code >= low && code <= high)
            return true;
    return false;
}

// Which private-copy heading a class of heading calls for.
std::optional<PrivateCopyHeading> expectedHeading(HeadingClass classe)
{
    switch (classe) {
    case HeadingClass::Uc:
        return Cp891;
    case HeadingClass::Television:
        return Cp892;
    case HeadingClass::Radio:
        return Cp897;
    case HeadingClass::None:
        break;
    }
    return std::nullopt;
}

QHash<QString, QString> headingNames(Database& db)
{
    // A code standing twice in Rubriques gives one name, never two lines.
    QHash<QString, QString> names;
    // Ordered by scode, then code, and the first name seen wins, so a duplicated scode takes the
    // name from its row with the smallest code.
    QSqlQuery q = db.select(u"SELECT scode, COALESCE(nom, '') FROM rubriques WHERE scode IS NOT NULL "
                            u"ORDER BY scode, code"_s);
    while (q.next())
        if (!names.contains(q.value(0).toString()))
            names.insert(q.value(0).toString(), q.value(1).toString());
    return names;
}

// Catalogue titles of the works with lines in the range: the long title,
// else the society's.
QHash<QString, QString> catalogueTitles(Database& db, int first, int last)
{
    QHash<QString, QString> titles;
    // Works are chosen by repartorigine, like analyse's lines. Empty titles are left out so that
    // analyse falls back to the imported title.
    QSqlQuery q = db.select(u"SELECT o.cocv, COALESCE(NULLIF(o.titrelong, ''), o.titresacem, '') FROM oeu o "
                            u"WHERE EXISTS (SELECT 1 FROM repartdg d WHERE d.cocv = o.cocv "
                            u"AND d.repartorigine BETWEEN ? AND ?)"_s,
                            {first, last});
    while (q.next())
        if (!q.value(1).toString().isEmpty())
            titles.insert(q.value(0).toString(), q.value(1).toString());
    return titles;
}

using WorkKey = std::pair<QString, int>; // work code, distribution of origin

} // namespace

HeadingClass classOf(const QString& rubrique)
{
    bool ok = false;
    // "0105" trims and parses to 105, which is Radio. Text that does not parse as a number gives
    // None.
    const int code = rubrique.trimmed().toInt(&ok);
    if (!ok)
        return HeadingClass::None;
    // Ranges are tested for Radio, then Television, then Uc; none of the listed ranges overlap.
    if (within(code, {{100, 106}, {108, 110}, {120, 129}, {140, 147}, {160, 160}, {163, 163}, {177, 178},
                      {180, 180}, {182, 184}, {459, 459}}))
        return HeadingClass::Radio;
    if (within(code, {{111, 111}, {113, 119}, {130, 131}, {133, 133}, {170, 174}, {455, 455}}))
        return HeadingClass::Television;
    if (within(code, {{500, 510}, {530, 530}}))
        return HeadingClass::Uc;
    return HeadingClass::None;
}

QString phonoHeading(PrivateCopyHeading heading)
{
    // Cp897 and the count sentinel both fall through to "897".
    switch (heading) {
    case Cp891:
        return u"891"_s;
    case Cp892:
        return u"892"_s;
    case Cp897:
    case PrivateCopyHeadings:
        break;
    }
    return u"897"_s;
}

QString className(HeadingClass classe)
{
    switch (classe) {
    case HeadingClass::Radio:
        return u"radio"_s;
    case HeadingClass::Television:
        return u"tv"_s;
    case HeadingClass::Uc:
        return u"uc"_s;
    case HeadingClass::None:
        break;
    }
    return {};
}

QList<WorkDistribution> analyse(Database& db, int first, int last, bool all)
{
    const QHash<QString, QString> names = headingNames(db);
    const QHash<QString, QString> titles = catalogueTitles(db, first, last);

    // The kinds of distribution (typerepart) are summed together: the
    // analysis shows one line per heading.
    QMap<WorkKey, WorkDistribution> found;
    // Private-copy headings in their four-digit form are left out here. Grouping per heading sums
    // the kinds of distribution into one line.
    QSqlQuery dg = db.select(
        u"SELECT d.cocv, d.repartorigine, COALESCE(d.rubrique, ''), SUM(COALESCE(d.montantdep, 0)), "
        u"SUM(COALESCE(d.montantdrm, 0)), MIN(d.titreoeuvre) FROM repartdg d "
        u"WHERE d.repartorigine BETWEEN ? AND ? AND d.cocv IS NOT NULL "
        u"AND COALESCE(d.rubrique, '') NOT IN ('0891', '0892', '0897') "
        u"GROUP BY d.cocv, d.repartorigine, COALESCE(d.rubrique, '')"_s,
        {first, last});
    while (dg.next()) {
        const WorkKey key{dg.value(0).toString(), dg.value(1).toInt()};
        // operator[] creates the entry on its first line; the title is then set only once.
        WorkDistribution& w = found[key];
        w.cocv = key.first;
        w.repartOrigine = key.second;
        if (w.titre.isEmpty())
            w.titre = titles.value(key.first, dg.value(5).toString().trimmed());
        HeadingLine line;
        line.rubrique = dg.value(2).toString();
        line.nom = names.value(line.rubrique);
        line.classe = classOf(line.rubrique);
        line.dep = dg.value(3).toDouble();
        line.drm = dg.value(4).toDouble();
        w.dep += line.dep;
        w.drm += line.drm;
        w.headings.append(line);
    }

    // Private copy of distribution d is paid in the phono statement of d + 1.
    QSqlQuery phono = db.select(u"SELECT p.cocv, p.numrepart, TRIM(p.rubrique), SUM(COALESCE(p.montant, 0)) "
                                u"FROM repartphono p WHERE p.numrepart BETWEEN ? AND ? "
                                u"AND TRIM(p.rubrique) IN ('891', '892', '897') "
                                u"GROUP BY p.cocv, p.numrepart, TRIM(p.rubrique)"_s,
                                {first + 1, last + 1});
    while (phono.next()) {
        const auto w = found.find(WorkKey{phono.value(0).toString(), phono.value(1).toInt() - 1});
        // Phono amounts for a work and distribution with no general-rights entry are dropped.
        if (w == found.end())
            continue;
        const QString heading = phono.value(2).toString();
        // The heading text is matched to its enum index. Grouping gives one sum per heading, so
        // each slot is set at most once.
        for (int h = Cp891; h < PrivateCopyHeadings; ++h)
            if (heading == phonoHeading(PrivateCopyHeading(h)))
                w->privateCopy[h] = phono.value(3).toDouble();
    }

    QList<WorkDistribution> rows;
    for (WorkDistribution& w : found) {
        // Headings are ordered by their code text.
        std::sort(w.headings.begin(), w.headings.end(),
                  [](const HeadingLine& a, const HeadingLine& b) { return a.rubrique < b.rubrique; });
        for (const HeadingLine& line : std::as_const(w.headings)) {
            const std::optional<PrivateCopyHeading> expected = expectedHeading(line.classe);
            // The optional's test is on presence, not value: a phono line summing to 0 counts as
            // present. Example: a Radio heading such as 0105 with no 897 line sets missing[Cp897].
            if (expected && !w.privateCopy[*expected])
                w.missing[*expected] = true;
        }
        if (all || w.anyMissing())
            rows.append(w);
    }
    return rows;
}

TableReport table(const QList<WorkDistribution>& rows, int first, int last)
{
    TableReport t;
    t.title = u"Analyse de la copie privée"_s;
    // The warning is always the first subtitle.
    t.subtitles << QString::fromUtf16(kWarning)
                << u"Répartitions d'origine "_s + QString::number(first) + u" à "_s + QString::number(last);
    t.orientation = QPageLayout::Landscape;
    t.footerText = TableReport::printedOn(QDate::currentDate());
    t.grandTotal = false;
    t.shadeAlternateLines = false;
    const QString amount = u"### ##0.00"_s;
    t.addColumn(u"Oeuvre / Rubrique"_s).wrapped();
    t.addColumn(u"DEP"_s, 26, Qt::AlignRight, amount);
    t.addColumn(u"DRM"_s, 26, Qt::AlignRight, amount);
    t.addColumn(u"Radio"_s, 12, Qt::AlignHCenter);
    t.addColumn(u"TV"_s, 12, Qt::AlignHCenter);
    t.addColumn(u"UC"_s, 12, Qt::AlignHCenter);
    // A zero amount prints nothing, a missing one "Manque".
    for (const QString& caption : {u"CP Sono/Pho"_s, u"CP AV"_s, u"CP RD/TV"_s})
        t.addColumn(caption, 26, Qt::AlignRight, amount).blankZero();
    const auto mark = [](bool on) { return on ? u"X"_s : QString(); };
    for (const WorkDistribution& w : rows) {
        // The three class cells stay empty on the header line. Each private-copy cell shows
        // "Manque", else the amount (a zero prints blank), else nothing.
        QVariantList head{QString(w.cocv + u"  "_s + w.titre + u" - Répartition "_s + QString::number(w.repartOrigine)),
                          w.dep, w.drm, QString(), QString(), QString()};
        for (int h = Cp891; h < PrivateCopyHeadings; ++h)
            head << (w.missing[h] ? QVariant(kMissing)
                                  : w.privateCopy[h] ? QVariant(*w.privateCopy[h]) : QVariant(QString()));
        t.addRow(head);
        // Heading lines mark their class and leave the private-copy cells empty.
        for (const HeadingLine& line : w.headings)
            t.addRow({QString(u"    "_s + line.rubrique + u"  "_s + line.nom), line.dep, line.drm,
                      mark(line.classe == HeadingClass::Radio), mark(line.classe == HeadingClass::Television),
                      mark(line.classe == HeadingClass::Uc), QString(), QString(), QString()});
    }
    return t;
}

Report report(const QList<WorkDistribution>& rows, int first, int last)
{
    const TableReport listing = table(rows, first, last);
    Report printed = listing.toReport();
    // This relies on the private-copy columns being the last ones added in table(): 9 columns give
    // 6.
    const int firstPrivateCopy = int(listing.columns.size()) - PrivateCopyHeadings;
    QStringList privateCopyFields;
    for (int c = firstPrivateCopy; c < listing.columns.size(); ++c)
        privateCopyFields << TableReport::fieldName(c);
    for (ReportBand& band : printed.bands.details)
        for (ReportElement& e : band.elements)
            if (privateCopyFields.contains(e.field)) {
                // The field name is copied into the lambda, and the colour is decided per printed
                // cell from its text.
                const QString field = e.field;
                e.colored([field](const ReportContext& c) {
                    return c.text(field) == kMissing ? QColor(Qt::red) : QColor(Qt::black);
                });
            }
    return printed;
}

} // namespace privatecopy
