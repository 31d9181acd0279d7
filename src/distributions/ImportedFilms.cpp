#include "distributions/ImportedFilms.h"

#include "core/Database.h"
#include "distributions/GeneralRightsRecord.h"
#include "distributions/ImportBatch.h"

using namespace Qt::StringLiterals;

namespace {

// The values of the Films columns, in the order of the statements below.
QVariantList filmValues(const QString& title, const FilmDetails& f)
{
    return {title,              f.ISAN,          f.Genre.left(2),    f.Categorie,    f.NomProd,
            f.AnneeProd,        f.NomReal,       f.Interprete,       f.PaysOrigine,  f.TitreOriginal,
            f.TitreLocal,       f.TitreOriginalEpis, f.TitreLocalEpis, f.NumProdEpis, f.NumSocEpis,
            f.DureeTotale,      f.DureeMusique,  f.DureeMusiqueProt, f.DureeOeuvre,  f.Version};
}

} // namespace

ImportedFilms::ImportedFilms(Database& db, importbatch::Batch& batch)
    : db_(db), batch_(batch), unitLinkRows_(db, u"FOEU"_s, {u"CodeFilm"_s, u"Cocv"_s})
{
    unitLinkRows_.skipStored({u"CodeFilm"_s, u"Cocv"_s});
}

void ImportedFilms::take(const GeneralRightsRecord& r, const QString& cocv)
{
    if (batch_.gathering()) {
        // The details count once the unit is written, after those of the
        // records before it.
        batch_.whenKept([this, code = r.CodeFilm, latest = Details{r.TitreFilm, r.film}] { pending_[code] = latest; });
        const QString link = r.CodeFilm + QChar(0x1f) + cocv;
        if (links_.contains(link) || unitLinks_.contains(link))
            return;
        unitLinks_.insert(link);
        unitLinkRows_.add({r.CodeFilm, cocv});
        batch_.whenKept([this, link] { links_.insert(link); });
        return;
    }

    // Compared with what the table holds only when the batch commits: most
    // records of a film are followed by another one of the same batch. Most
    // repeat its details: those already kept stay, and the record's own copy
    // is freed with the record, by the thread that read it.
    const auto latest = pending_.find(r.CodeFilm);
    if (latest == pending_.end())
        pending_.insert(r.CodeFilm, Details{r.TitreFilm, r.film});
    else if (latest->title != r.TitreFilm || latest->film != r.film)
        *latest = Details{r.TitreFilm, r.film};

    const QString link = r.CodeFilm + QChar(0x1f) + cocv;
    if (links_.contains(link))
        return;
    const bool linked = batch_.optionalStatement([&] {
        db_.exec(u"INSERT INTO FOEU (CodeFilm, Cocv) SELECT ?, ? WHERE NOT EXISTS "
                 "(SELECT 1 FROM FOEU WHERE CodeFilm = ? AND Cocv = ?)"_s,
                 {r.CodeFilm, cocv, r.CodeFilm, cocv});
    });
    if (linked)
        batch_.whenKept([this, link] { links_.insert(link); });
}

void ImportedFilms::writeUnit()
{
    unitLinkRows_.write();
    unitLinks_.clear();
}

void ImportedFilms::discardUnit()
{
    unitLinkRows_.clear();
    unitLinks_.clear();
}

void ImportedFilms::writePending()
{
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it)
        write(it.key(), it.value());
    pending_.clear();
}

void ImportedFilms::write(const QString& code, const Details& latest)
{
    const QVariantList details = filmValues(latest.title, latest.film);
    if (written_.holds(code, details))
        return;
    // One write either way: the film is updated, or added with its details.
    const bool written = batch_.optionalStatement([&] {
        if (db_.exec(u"UPDATE Films SET Titre = ?, ISAN = ?, Genre = ?, Categorie = ?, NomProd = ?, "
                     "AnneeProd = ?, NomReal = ?, Interprete = ?, PaysOrigine = ?, TitreOriginal = ?, "
                     "TitreLocal = ?, TitreOriginalEpis = ?, TitreLocalEpis = ?, NumProdEpis = ?, NumSocEpis = ?, "
                     "DureeTotale = ?, DureeMusique = ?, DureeMusiqueProt = ?, DureeOeuvre = ?, Version = ? "
                     "WHERE CodeFilm = ?"_s,
                     details + QVariantList{code})
            == 0)
            db_.exec(u"INSERT INTO Films (Titre, ISAN, Genre, Categorie, NomProd, AnneeProd, NomReal, Interprete, "
                     "PaysOrigine, TitreOriginal, TitreLocal, TitreOriginalEpis, TitreLocalEpis, NumProdEpis, "
                     "NumSocEpis, DureeTotale, DureeMusique, DureeMusiqueProt, DureeOeuvre, Version, CodeFilm) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     details + QVariantList{code});
    });
    if (written)
        written_.set(code, details);
}
