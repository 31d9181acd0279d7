#pragma once

#include "core/report/TableReport.h"

#include <QList>
#include <QString>

class Database;

// The works of a company by kind of revenue over a range of distributions of
// origin: which earn only performance money, which live on broadcasts, films
// or television, and what phono adds.
class WorksByRevenue {
public:
    enum class Origin { Local, Foreign, All };

    struct Film {
        QString codeFilm;
        QString titreFilm;
        double television = 0;
        double cinema = 0;
    };
    struct Row {
        QString cocv;
        QString titre;
        double concerts = 0;   // performance only, outside films and television
        double diffusion = 0;  // broadcasts outside films and television
        double cinema = 0;
        double television = 0;
        double phono = 0;
        QList<Film> films;     // only when asked
    };
    struct Request {
        int company = 0;
        int firstOrigin = 0;
        int lastOrigin = 0;
        Origin origin = Origin::All;
        bool withFilms = false;
    };

    explicit WorksByRevenue(Database& db) : m_db(db) {}

    // By title then code.
    QList<Row> rows(const Request& request);

    // "Oeuvres présentes dans des films", titled with the range.
    static TableReport report(const QList<Row>& rows, const Request& request);

    // The main query alone, for the benchmark.
    static QString sql(Origin origin);

private:
    Database& m_db;
};
