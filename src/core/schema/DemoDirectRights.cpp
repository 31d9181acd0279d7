#include "core/schema/DemoDirectRights.h"

#include "core/Database.h"

#include <QStringList>
#include <QStringView>

using namespace Qt::StringLiterals;

namespace {

struct DemoSongBook {
    QStringView isbn;
    QStringView auteurs;
    QStringView titre;
    double pctrevers;
    int nbo;
    QStringView works[4];
};

// Printed works of the demo catalogue, one book per company.
const DemoSongBook kSongBooks[] = {
    {u"978-2-84938-112-0", u"Marchand / Lefebvre / Chevalier / Benali", u"Chansons de l'Atlantique", 10.0, 3,
     {u"1014382207", u"1014382318", u"1040287635"}},
    {u"978-2-84938-127-4", u"Faure / Garnier / Leclerc / Rousseau / Guérin / Carpentier / Aubert", u"Lyon en chansons", 12.5, 4,
     {u"1110793645", u"1124907693", u"1131548931", u"1153897315"}},
};

// songBook: index into kSongBooks for the song-book kinds, -1 otherwise.
// Distribution numbers: 667-668 is the second half of 2024, 669-670 the
// first of 2025, 671 the first quarter of the second.
struct DemoReceipt {
    QStringView kind;
    QStringView cocv;
    int songBook;
    QStringView provenance;
    int imputation;
    double montant;
    QStringView devise;
    int quantite;
    int periode;
};

const DemoReceipt kReceipts[] = {
    {u"DEP", u"1033605023", -1, u"Concert privé - Festival interceltique de Lorient", 1, 450.0, u"EUR", 0, 669},
    {u"PAP", u"1085213970", -1, u"Ventes de partitions - Librairie musicale de Nantes", 1, 8.5, u"EUR", 120, 669},
    {u"ETDIV", u"1078926625", -1, u"Synchronisation publicitaire (Harbour Lane Music)", 1, 1200.0, u"USD", 0, 670},
    {u"ALB", {}, 0, u"Ventes du 1er semestre 2025", 1, 24.9, u"EUR", 85, 670},
    {u"ALB", {}, 1, u"Ventes du 2e semestre 2024", 1, 19.9, u"EUR", 40, 668},
    {u"LIC", u"1110793645", -1, u"Licence d'édition - Chorale du Vieux-Lyon", 2, 300.0, u"EUR", 0, 671},
};

bool demoWorksPresent(Database& db)
{
    QStringList cocvs;
    for (const DemoSongBook& book : kSongBooks) {
        for (QStringView cocv : book.works) {
            if (!cocv.isEmpty())
                cocvs << cocv.toString();
        }
    }
    for (const DemoReceipt& receipt : kReceipts) {
        if (!receipt.cocv.isEmpty())
            cocvs << receipt.cocv.toString();
    }
    for (const QString& cocv : std::as_const(cocvs)) {
        if (db.scalar(u"SELECT COUNT(*) FROM oeu WHERE cocv = ?"_s, {cocv}).toInt() == 0)
            return false;
    }
    return true;
}

QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

} // namespace

void addDemoDirectRights(Database& db)
{
    const int existing = db.scalar(u"SELECT COUNT(*) FROM droitsdirects"_s).toInt()
        + db.scalar(u"SELECT COUNT(*) FROM recueils"_s).toInt();
    if (existing > 0 || !demoWorksPresent(db))
        return;

    Transaction transaction(db);
    QList<qint64> bookIds;
    for (const DemoSongBook& book : kSongBooks) {
        db.exec(u"INSERT INTO recueils (isbn, auteurs, titre, pctrevers, nbo) VALUES (?, ?, ?, ?, ?)"_s,
                {book.isbn.toString(), book.auteurs.toString(), book.titre.toString(), book.pctrevers, book.nbo});
        const qint64 id = db.lastInsertId(u"recueils"_s, u"id_recueil"_s);
        bookIds << id;
        for (QStringView cocv : book.works) {
            if (!cocv.isEmpty())
                db.exec(u"INSERT INTO roeu (id_recueil, cocv) VALUES (?, ?)"_s, {id, cocv.toString()});
        }
    }
    for (const DemoReceipt& r : kReceipts) {
        const bool forBook = r.songBook >= 0;
        db.exec(u"INSERT INTO droitsdirects (TypeDroits, Credit, cocv, provenance, imputation, montant, devise, "
                u"quantite, titrerecueil, periode, id_recueil) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {r.kind.toString(), true, forBook ? QVariant(QMetaType::fromType<QString>()) : r.cocv.toString(),
                 r.provenance.toString(), r.imputation, r.montant, r.devise.toString(),
                 r.quantite > 0 ? QVariant(r.quantite) : nullInt(),
                 forBook ? kSongBooks[r.songBook].titre.left(40).toString() : QVariant(QMetaType::fromType<QString>()),
                 r.periode, forBook ? QVariant(bookIds.at(r.songBook)) : nullInt()});
    }
    transaction.commit();
}
