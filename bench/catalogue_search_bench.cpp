// Title search of the list of works on a large catalogue, against the bare
// SQL of the same search on a plain connection to the same file (the engine's
// own LIKE, which folds only ASCII letters), in the same run. The search must
// stay under twice the bare query.
#include "CatalogueGenerator.h"

#include "catalogue/CatalogueSearch.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "core/schema/NewDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Median of several runs of a query read to its end, in milliseconds.
double medianMs(QSqlDatabase connection, const QString& sql, const QVariantList& params, int& rows)
{
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery q(connection);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant& p : params)
            q.addBindValue(p);
        q.exec();
        rows = 0;
        while (q.next())
            ++rows;
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int works = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int holders = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 50000;

    QTemporaryDir dir;
    auto db = Database::openSqlite(dir.filePath(u"AD.nx1"_s));
    SilentProgress progress;
    NewDatabase(*db, progress).create();
    out << "Catalogue : " << works << " oeuvres, " << holders << " ayants droit\n";
    out.flush();
    generateCatalogue(*db, works, holders);

    struct Case {
        QString typed;
        QString bare; // what a plain LIKE is given for the same search
    };
    const Case cases[] = {{u"la*"_s, u"la%"_s}, {u"chanson*nuit"_s, u"chanson%nuit%"_s}, {u"zzz"_s, u"zzz%"_s}};
    QSqlDatabase bareConnection = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bare"_s);
    bareConnection.setDatabaseName(dir.filePath(u"AD.nx1"_s));
    bareConnection.open();
    double worst = 0;
    for (const Case& c : cases) {
        const SqlSelect search = cataloguesearch::works(db->dialect(), {c.typed, {}, {}});
        const QString bare = u"SELECT cocv, titrelong, cotage, s.nom AS soc FROM oeu o LEFT OUTER JOIN societes s "
                             u"ON (s.id = o.societe) WHERE titrelong LIKE ? ORDER BY cocv"_s;
        int searchRows = 0;
        int bareRows = 0;
        const double searchMs = medianMs(db->connection(), search.sql, search.params, searchRows);
        const double bareMs = medianMs(bareConnection, bare, {c.bare}, bareRows);
        const double ratio = searchMs / std::max(bareMs, 0.001);
        worst = std::max(worst, ratio);
        out << "Titre \"" << c.typed << "\" : recherche " << QString::number(searchMs, 'f', 1) << " ms ("
            << searchRows << " lignes), SQL nu " << QString::number(bareMs, 'f', 1) << " ms (" << bareRows
            << " lignes), rapport " << QString::number(ratio, 'f', 2) << '\n';
    }
    out << "Rapport le plus élevé : " << QString::number(worst, 'f', 2) << (worst < 2.0 ? " (objectif < 2 atteint)\n" : " (objectif < 2 MANQUÉ)\n");
    return worst < 2.0 ? 0 : 1;
}
