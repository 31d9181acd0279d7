#pragma once

// A small catalogue and a few imported lines whose analyses are worked out by
// hand: a NULL amount, a phono refund, a heading code standing twice in
// Rubriques, a work absent from the catalogue, a holder with two shares in
// one work, a rights holder code standing twice, lines at both ends of the
// range 669 to 672 and just outside it.
#include "core/Database.h"
#include "support/CurrentDatabaseTest.h"

using namespace Qt::StringLiterals;

class AnalysisFixture : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        fill(db());
    }

public:
    static void fill(Database& db)
    {
        db.exec(u"INSERT INTO societes (id, nom) VALUES (1, 'Éditions A'), (2, 'Éditions B')"_s);
        db.exec(u"INSERT INTO groupes (id, nom) VALUES (7, 'Tubes')"_s);
        db.exec(u"INSERT INTO oegroupes (cocv, idgr) VALUES ('W2', 7), ('W3', 7)"_s);
        db.exec(u"INSERT INTO oeu (cocv, titrelong, titresacem, societe) VALUES "
                u"('W1', 'BALLADE', NULL, 1), ('W2', NULL, 'AUBADE SACEM', 1), ('W3', 'CHANSON', NULL, 2)"_s);
        db.exec(u"INSERT INTO ad (codecle, nom) VALUES ('SA000001', 'DUPONT Jean'), ('SA000002', 'MARTIN Paul'), "
                u"('SA000002', 'MARTIN Paul')"_s);
        db.exec(u"INSERT INTO oad (cocv, codecle, categorie) VALUES ('W1', 'SA000001', 'A'), "
                u"('W1', 'SA000001', 'C'), ('W1', 'SA000002', 'E'), ('W2', 'SA000002', 'CA'), "
                u"('W2', 'SA000001', 'A')"_s);

        db.exec(u"DELETE FROM rubriques"_s);
        db.exec(u"INSERT INTO rubriques (code, nom, scode, smallscode, isfr) VALUES "
                u"(100, 'RADIO', '0100', '100', TRUE), (544, 'MUSIQUE EN LIGNE', '0544', '544', FALSE), "
                u"(544, 'MUSIQUE EN LIGNE', '0544', '544', NULL), (891, 'COPIE PRIVEE SONO', '0891', '891', TRUE), "
                u"(200, 'ETRANGER', '0200', '200', NULL)"_s);

        // numrepart, repartorigine, typerepart, cocv, imported title, heading, account, DEP, DRM
        dg(db, {669, 669, 1, u"W1"_s, u"BALLADE"_s, u"0100"_s, u"000000001"_s, 10.0, 5.0});
        dg(db, {670, 668, 2, u"W1"_s, u"BALADE"_s, u"0544"_s, u"000000001"_s, 4.0, QVariant()});
        dg(db, {672, 672, QVariant(), u"W2"_s, u"AUBADE 2"_s, u"0200"_s, u"000000002"_s, 1.0, 2.0});
        dg(db, {673, 673, 1, u"W1"_s, u"BALLADE"_s, u"0100"_s, u"000000001"_s, 100.0, 100.0});
        dg(db, {668, 669, 1, u"W3"_s, u"CHANSON"_s, u"0100"_s, u"000000002"_s, 3.0, 3.0});
        dg(db, {669, 669, 1, u"GHOST"_s, u"FANTOME"_s, u"0100"_s, u"000000009"_s, 7.0, 0.0});

        // numrepart, cocv, imported title, heading, account, qte, qp, montant, montantoeuvre, refund
        phono(db, {669, u"W1"_s, u"BALLADE"_s, u"100"_s, u"000000001"_s, 100, 50.0, 20.0, 50.0, false});
        phono(db, {671, u"W1"_s, u"BALLADE"_s, u"544"_s, u"000000001"_s, 10, 50.0, -5.0, -10.0, true});
        phono(db, {670, u"W2"_s, u"AUBADE"_s, u"891"_s, u"000000002"_s, 5, 0.0, 3.0, 6.0, false});
        phono(db, {670, u"W2"_s, u"AUBADE"_s, u"891"_s, u"000000002"_s, 5, 50.0, QVariant(), 8.0, false});
    }

private:
    static QVariant orNull(const QVariant& v, QMetaType type)
    {
        return v.isValid() ? v : QVariant(type);
    }
    static void dg(Database& db, const QVariantList& v)
    {
        db.exec(u"INSERT INTO repartdg (numrepart, repartorigine, typerepart, cocv, titreoeuvre, rubrique, codead, "
                u"montantdep, montantdrm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {v[0], v[1], orNull(v[2], QMetaType::fromType<int>()), v[3], v[4], v[5], v[6], v[7],
                 orNull(v[8], QMetaType::fromType<double>())});
    }
    static void phono(Database& db, const QVariantList& v)
    {
        db.exec(u"INSERT INTO repartphono (numrepart, repartorigine, typerepart, cocv, titreoeuvre, rubrique, "
                u"adapayer, qte, qp, montant, montantoeuvre, remboursement) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {v[0], v[0], v[1], v[2], v[3], v[4], v[5], v[6], orNull(v[7], QMetaType::fromType<double>()), v[8],
                 v[9]});
    }
};
