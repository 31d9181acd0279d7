#include "commerce/SongBooks.h"

#include "core/Database.h"
#include "core/TextFolding.h"

#include <algorithm>

using namespace Qt::StringLiterals;

const QList<RecordField>& SongBookRecord::fields()
{
    static const QList<RecordField> list{{u"isbn"_s, FieldKind::Text, 20},
                                         {u"auteurs"_s, FieldKind::Text, 80},
                                         {u"titre"_s, FieldKind::Text, 80},
                                         {u"pctrevers"_s, FieldKind::Real, 0},
                                         {u"nbo"_s, FieldKind::Integer, 0}};
    return list;
}

std::optional<SongBookRecord> SongBookStore::load(int id)
{
    SongBookRecord book;
    QSqlQuery query =
        m_db.select(u"SELECT id_recueil, "_s + book.selectList() + u" FROM recueils WHERE id_recueil = ?"_s, {id});
    if (!query.next())
        return std::nullopt;
    book.m_id = query.value(0).toInt();
    book.read(query, 1);
    return book;
}

QString SongBookStore::refusal(const SongBookRecord& book)
{
    // The direct rights of the book are divided by its number of works.
    const QVariant works = book.value(u"nbo"_s);
    if (!works.isNull() && works.toLongLong() < 1)
        return u"Le nombre d'oeuvres du recueil doit être d'au moins 1 : les droits du recueil sont divisés par "
               u"ce nombre."_s;
    const QVariant share = book.value(u"pctrevers"_s);
    if (!share.isNull() && (share.toDouble() < 0 || share.toDouble() > 100))
        return u"Le pourcentage reversé doit être compris entre 0 et 100 %."_s;
    return {};
}

QString SongBookStore::save(SongBookRecord& book)
{
    if (const QString why = refusal(book); !why.isEmpty())
        return why;
    if (book.isNew()) {
        QStringList names;
        QStringList marks;
        QVariantList params;
        for (const RecordField& f : SongBookRecord::fields()) {
            names << f.name;
            marks << u"?"_s;
            params << book.bound(f.name);
        }
        Transaction transaction(m_db);
        m_db.exec(u"INSERT INTO recueils ("_s + names.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) + u')',
                  params);
        book.m_id = int(m_db.lastInsertId(u"recueils"_s, u"id_recueil"_s));
        transaction.commit();
        book.markStored();
        return {};
    }
    QStringList assignments;
    QVariantList params;
    for (const QString& name : book.changedFields()) {
        assignments << name + u" = ?"_s;
        params << book.bound(name);
    }
    if (assignments.isEmpty())
        return {};
    params << book.id();
    if (m_db.exec(u"UPDATE recueils SET "_s + assignments.join(u", "_s) + u" WHERE id_recueil = ?"_s, params) == 0)
        return u"Ce recueil n'existe plus : un autre poste l'a supprimé."_s;
    book.markStored();
    return {};
}

void SongBookStore::remove(int id)
{
    Transaction transaction(m_db);
    m_db.exec(u"DELETE FROM roeu WHERE id_recueil = ?"_s, {id});
    m_db.exec(u"DELETE FROM recueils WHERE id_recueil = ?"_s, {id});
    transaction.commit();
}

int SongBookStore::attachWorks(int id, const QStringList& cocvs)
{
    Transaction transaction(m_db);
    int attached = 0;
    for (const QString& cocv : cocvs) {
        const bool present =
            m_db.scalar(u"SELECT COUNT(*) FROM roeu WHERE id_recueil = ? AND cocv = ?"_s, {id, cocv}).toInt() > 0;
        if (present)
            continue;
        m_db.exec(u"INSERT INTO roeu (id_recueil, cocv) VALUES (?, ?)"_s, {id, cocv});
        ++attached;
    }
    transaction.commit();
    return attached;
}

void SongBookStore::detachWork(int id, const QString& cocv)
{
    m_db.exec(u"DELETE FROM roeu WHERE id_recueil = ? AND cocv = ?"_s, {id, cocv});
}

QList<SongBookChoice> SongBookStore::choices()
{
    QList<SongBookChoice> books;
    QSqlQuery query = m_db.select(u"SELECT id_recueil, titre, auteurs FROM recueils ORDER BY id_recueil"_s);
    while (query.next())
        books.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    std::stable_sort(books.begin(), books.end(), [](const SongBookChoice& a, const SongBookChoice& b) {
        return foldForSearch(a.titre) < foldForSearch(b.titre);
    });
    return books;
}

SqlSelect SongBookStore::list()
{
    return {u"SELECT id_recueil, isbn, auteurs, titre FROM recueils"_s, {}};
}

SqlSelect SongBookStore::worksOf(int id)
{
    return {u"SELECT o.cocv, o.titrelong FROM roeu r JOIN oeu o ON o.cocv = r.cocv WHERE r.id_recueil = ?"_s, {id}};
}
