#pragma once

#include "core/report/TableReport.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// "Analyse de la copie privée": for each work and distribution of origin d,
// what it earned per heading in general rights, against the private-copy
// phono amounts of distribution d + 1. A work that earned on the radio, on
// terrestrial television or under a "UC" heading should have the matching
// private-copy amount; its absence is what the analysis shows.
namespace privatecopy {

inline constexpr char16_t kWarning[] =
    u"Attention : ce module est expérimental. Il ne peut, en l'état, être utilisé pour de quelconques "
    u"réclamations.";

enum class HeadingClass { None, Radio, Television, Uc };

// The class of a four-digit general-rights heading code.
HeadingClass classOf(const QString& rubrique);

struct HeadingLine {
    QString rubrique;
    QString nom; // of the heading in Rubriques, empty when unknown
    HeadingClass classe = HeadingClass::None;
    double dep = 0;
    double drm = 0;
};

// The three private-copy phono headings, in the order they print.
enum PrivateCopyHeading { Cp891, Cp892, Cp897, PrivateCopyHeadings };

struct WorkDistribution {
    QString cocv;
    QString titre;
    int repartOrigine = 0;
    double dep = 0;
    double drm = 0;
    // Per private-copy heading: its amount in distribution d + 1, none when
    // no line stands there.
    std::optional<double> privateCopy[PrivateCopyHeadings];
    bool missing[PrivateCopyHeadings] = {false, false, false};
    QList<HeadingLine> headings; // by code

    bool anyMissing() const { return missing[Cp891] || missing[Cp892] || missing[Cp897]; }
};

// Distributions of origin first to last, by work, distribution and heading;
// with `all` every work and distribution, otherwise only those missing an
// amount. Throws DatabaseError.
QList<WorkDistribution> analyse(Database& db, int first, int last, bool all);

// "891", "892", "897".
QString phonoHeading(PrivateCopyHeading heading);
// Short French name of a class for the CSV ("radio", "tv", "uc"), empty for none.
QString className(HeadingClass classe);

// The listing: per work and distribution a line with its totals and the
// private-copy amounts ("Manque" where one is missing), then its headings.
TableReport table(const QList<WorkDistribution>& rows, int first, int last);
// The printed listing, "Manque" in red.
Report report(const QList<WorkDistribution>& rows, int first, int last);

} // namespace privatecopy
