/*
 * Inserts rows into the holding tables societes, extad, extcg, extmatch, extoe and extoad through
 * a Database, with one helper per table. Helpers whose rows are pointed at later return the new
 * id, so a test chains them: a company and a holder first, then a work that takes the company id,
 * then share rows that take the work and holder ids. contract and match tie a holder to a contract
 * code. Null strings become SQL NULL through textOrNull, so optional columns stay null instead of
 * holding empty text.
 */
#pragma once

// Holding-table rows written straight into a scratch database, for the tests
// of the declaration export and its simulation.
#include "core/Database.h"

#include <QVariant>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace hrf2test {

// One holder's share in a work, written as one extoad row; the four quotas go to pown, pcoll, mown
// and mcoll in that order, and control and lettrage default to false and to a null lettrage.
struct ShareValues {
    ShareValues(QString category_, double pOwn_, double pColl_, double mOwn_, double mColl_, bool control_ = false,
                QString lettrage_ = {})
        : category(std::move(category_)), pOwn(pOwn_), pColl(pColl_), mOwn(mOwn_), mColl(mColl_), control(control_),
          lettrage(std::move(lettrage_))
    {
    }
    QString category;
    double pOwn;
    double pColl;
    double mOwn;
    double mColl;
    bool control;
    QString lettrage;
};

// Only a null QString, such as a defaulted {} argument, becomes a QString-typed null QVariant so
// the driver binds SQL NULL; a string that is empty but not null is bound as text.
inline QVariant textOrNull(const QString& text)
{
    return text.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// An idExtAd left at its invalid default is bound as an int-typed NULL, so a company with no link
// to an extad row is the usual case.
inline qint64 company(Database& db, const QString& name, const QVariant& idExtAd = {})
{
    return db.insertReturningId(u"INSERT INTO societes (nom, idextad) VALUES (?, ?)"_s,
                                {name, idExtAd.isValid() ? idExtAd : QVariant(QMetaType::fromType<int>())},
                                u"societes"_s, u"id"_s);
}

// A null cae gives a NULL codecae; numimport is always 1, the same value the share and default
// work rows use.
inline qint64 holder(Database& db, const QString& name, const QString& cae)
{
    return db.insertReturningId(u"INSERT INTO extad (nom, codecae, numimport) VALUES (?, ?, 1)"_s,
                                {name, textOrNull(cae)}, u"extad"_s, u"id"_s);
}

// Only the contract code, the assignor and the dates vary; the other two assignee columns are
// fixed literals. A null end date is written as NULL.
inline void contract(Database& db, const QString& code, const QString& assignorCae, const QString& assignorName,
                     const QString& start = u"20200101"_s, const QString& end = QString())
{
    db.exec(u"INSERT INTO extcg (code, codeced, codecess, nomced, nomcess, datedeb, datefin) "
            u"VALUES (?, ?, '123456789', ?, 'LIRADO', ?, ?)"_s,
            {code, assignorCae, assignorName, start, textOrNull(end)});
}

// A null code writes a match row whose codecontrat is NULL.
inline void match(Database& db, qint64 holderId, const QString& code)
{
    db.exec(u"INSERT INTO extmatch (codecontrat, idad) VALUES (?, ?)"_s, {textOrNull(code), holderId});
}

// Values for one extoe row; numexport left at nullopt is written as NULL, while numimport and
// contratparticulier keep their defaults unless a test changes them after construction.
struct WorkValues {
    WorkValues(QString titre_, qint64 company_, QString soustitre_ = {}, QString codesacem_ = {},
               QString nationalite_ = {}, std::optional<int> numexport_ = std::nullopt)
        : titre(std::move(titre_)), company(company_), soustitre(std::move(soustitre_)),
          codesacem(std::move(codesacem_)), nationalite(std::move(nationalite_)), numexport(numexport_)
    {
    }
    QString titre;
    qint64 company;
    QString soustitre;
    QString codesacem;
    QString nationalite;
    std::optional<int> numexport;
    int numimport = 1;
    bool contratparticulier = false;
};

// The cotage is derived from the title, for example "Titre long" gives "COTTitr", so two works
// whose titles share their first four characters get the same cotage; codecontrat is always "C1".
inline qint64 work(Database& db, const WorkValues& w)
{
    return db.insertReturningId(
        u"INSERT INTO extoe (titre, idsociete, soustitre, codesacem, nationalite, numexport, numimport, cotage, "
        u"codecontrat, contratparticulier) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {w.titre, w.company, textOrNull(w.soustitre), textOrNull(w.codesacem), textOrNull(w.nationalite),
         w.numexport ? QVariant(*w.numexport) : QVariant(QMetaType::fromType<int>()), w.numimport,
         QString(u"COT"_s + w.titre.left(4)), u"C1"_s, w.contratparticulier},
        u"extoe"_s, u"id"_s);
}

// Writes one extoad row linking a work and a holder; numimport is fixed at 1.
inline void share(Database& db, qint64 workId, qint64 holderId, const ShareValues& s)
{
    db.exec(u"INSERT INTO extoad (idoe, idad, categorie, pown, pcoll, mown, mcoll, control, lettrage, numimport) "
            u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"_s,
            {workId, holderId, s.category, s.pOwn, s.pColl, s.mOwn, s.mColl, s.control, textOrNull(s.lettrage)});
}

} // namespace hrf2test
