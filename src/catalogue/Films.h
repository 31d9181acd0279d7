#pragma once

#include "catalogue/SqlSelect.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

class Database;

// The films whose soundtrack uses works of the catalogue (Films, FOEU).
class FilmStore {
public:
    explicit FilmStore(Database& db) : m_db(db) {}

    struct Film {
        QString codeFilm;
        QString titre;
        QString marqueur;
    };
    struct MarkerFilter {
        QString keep;   // listed only when the marker holds it (empty: every film)
        QString reject; // never listed when the marker holds it
        bool accepts(const QString& marker) const;
    };

    // An editable field of the film card: its column, caption and width.
    struct Field {
        QString column;
        QString caption;
        int width;
    };
    // Every field of the card but the code, which is read-only: the imported
    // lines and the FOEU links find the film by it.
    static const QList<Field>& fields();
    // The film's fields by column; empty when no film has the code.
    QVariantMap load(const QString& codeFilm);
    // Writes the fields given; false when the film no longer exists.
    bool save(const QString& codeFilm, const QVariantMap& values);

    struct FilmWork {
        QString cocv;
        QString titre;
    };
    // The works of every film, by film code then title.
    QHash<QString, QList<FilmWork>> worksOfFilms();

    // The films the filter lets through, by title.
    QList<Film> films(const MarkerFilter& filter = {});
    // codefilm, titre, marqueur1 of every film, by title.
    static SqlSelect list();
    // cocv, titrelong of the film's works.
    static SqlSelect worksOf(const QString& codeFilm);

private:
    Database& m_db;
};
