/*
 * Provides a database fixture for royalty statement tests, on top of CurrentDatabaseTest. SetUp
 * inserts two headings and a company, and small helpers insert works, holders, groups, shares and
 * distribution or direct-rights lines. Those rows have to exist before calculate() or statement()
 * is called: both build a StatementCalculator over the fixture's prompter and progress.
 * statement() asks for one holder of the fixture company over a range, lines() keeps only its
 * lines, and estimateOf() looks up one holder in a fresh calculation.
 */
#pragma once

// A current database with the few rows a royalty statement needs, written
// through small helpers so that each test shows only what it varies.
#include "core/Progress.h"
#include "core/Prompter.h"
#include "statements/StatementCalculator.h"
#include "support/CurrentDatabaseTest.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// General-rights heading 0777 and phono heading 777 belong to no starter heading.
inline const QString kRadio = u"0777"_s;
// kRadio is the scode of heading 777 and kDisc the smallscode of heading 778, as SetUp stores
// them. dg() and phono() write these codes into their lines.
inline const QString kDisc = u"777"_s;

class StatementTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        // When the base test has skipped, for instance because no database is available, nothing
        // is inserted.
        if (IsSkipped())
            return;
        // A null value of string type is bound, so the column receives NULL rather than an empty
        // string.
        db().exec(u"INSERT INTO Rubriques (code, nom, scode, smallscode) VALUES (?, ?, ?, ?)"_s,
                  {777, u"RADIO TEST"_s, kRadio, QVariant(QMetaType::fromType<QString>())});
        db().exec(u"INSERT INTO Rubriques (code, nom, scode, smallscode) VALUES (?, ?, ?, ?)"_s,
                  {778, u"PHONO TEST"_s, QVariant(QMetaType::fromType<QString>()), kDisc});
        company = addCompany(u"Editions Tivane"_s);
    }

    int addCompany(const QString& name)
    {
        db().exec(u"INSERT INTO Societes (Nom, Ville) VALUES (?, ?)"_s, {name, u"Paris"_s});
        return static_cast<int>(db().lastInsertId(u"Societes"_s, u"Id"_s));
    }
    // The flag is spliced into the SQL as a column name and set to TRUE. It must be a real column
    // of AD.
    void holder(const QString& code, const QString& name, const QString& flag = {})
    {
        db().exec(u"INSERT INTO AD (CodeCle, Nom) VALUES (?, ?)"_s, {code, name});
        if (!flag.isEmpty())
            db().exec(u"UPDATE AD SET "_s + flag + u" = TRUE WHERE CodeCle = ?"_s, {code});
    }
    void groupOf(const QString& group, const QStringList& members)
    {
        for (const QString& member : members)
            db().exec(u"INSERT INTO GroupesADLink (codecle_groupe, codecle_link) VALUES (?, ?)"_s, {group, member});
    }
    // An invalid societe means the fixture's company. The master code defaults to an empty string,
    // not NULL.
    void work(const QString& cocv, const QString& title, QVariant societe = {}, const QString& master = {})
    {
        if (!societe.isValid())
            societe = company;
        db().exec(u"INSERT INTO OEU (Cocv, TitreLong, Societe, MasterCocv, NomAuteurs) VALUES (?, ?, ?, ?, ?)"_s,
                  {cocv, title, societe, master, u"auteurs saisis"_s});
    }
    // One share of a holder in a work: the percentage goes into the given field.
    void share(const QString& cocv, const QString& codecle, const QString& field, double percent,
               const QString& payee = {}, bool precompte = false, const QString& categorie = u"A"_s)
    {
        // The field name is spliced in as the last column, so the percentage, bound last, goes
        // into it.
        db().exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, Precompte, CodeCle_payee, "_s + field
                      + u") VALUES (?, ?, ?, ?, ?, ?)"_s,
                  {cocv, codecle, categorie, precompte, payee, percent});
    }
    // A general-rights line; "000123456" is the paid holder SA123456.
    void dg(const QString& cocv, double dep, double drm = 0, const QString& codeAd = u"000123456"_s,
            int numRepart = 669, int origine = 669, const QString& film = {})
    {
        // The DEP and DRM shares on the line are fixed at 100.
        db().exec(u"INSERT INTO RepartDG (NumRepart, RepartOrigine, COCV, Rubrique, CodeAD, MontantDEP, MontantDRM, "
                  "QPDep, QPDrm, TitreFilm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {numRepart, origine, cocv, kRadio, codeAd, dep, drm, 100.0, 100.0, film});
    }
    void phono(const QString& cocv, double montant, int qte, bool refund = false,
               const QString& adaPayer = u"000123456"_s, const QString& heading = kDisc, int numRepart = 669)
    {
        // RepartOrigine is set equal to NumRepart, MontantOeuvre equals Montant, and QP is fixed
        // at 50.
        db().exec(u"INSERT INTO RepartPhono (NumRepart, RepartOrigine, Cocv, Rubrique, ADAPayer, Qte, Montant, "
                  "MontantOeuvre, QP, Remboursement, RefPrefixe, RefSuffixe) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {numRepart, numRepart, cocv, heading, adaPayer, qte, montant, montant, 50.0, refund, u"CD"_s,
                   u"0001"_s});
    }
    void direct(const QString& cocv, const QString& type, double montant, int quantite = 0, int periode = 669,
                const QString& devise = {}, const QString& provenance = u"Vente directe"_s,
                const QVariant& idRecueil = QVariant(QMetaType::fromType<int>()))
    {
        // By default id_recueil receives a NULL of integer type.
        db().exec(u"INSERT INTO DroitsDirects (cocv, TypeDroits, montant, quantite, periode, devise, provenance, "
                  "id_recueil) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {cocv, type, montant, quantite, periode, devise, provenance, idRecueil});
    }

    // The default range covers distribution 669 alone, with no sales dates.
    std::optional<StatementCalculator::Calculation> calculate(CalculationRange range = {669, 669, {}, {}})
    {
        StatementCalculator calculator(db(), prompter, progress);
        return calculator.calculate(range);
    }
    std::optional<HolderStatement> statement(const QString& code, StatementOptions options = {}, bool group = false,
                                             CalculationRange range = {669, 669, {}, {}})
    {
        StatementCalculator calculator(db(), prompter, progress);
        StatementRequest request;
        request.company = company;
        request.holder = {code, group};
        request.options = options;
        request.range = range;
        return calculator.statement(request);
    }
    QList<StatementLine> lines(const QString& code, StatementOptions options = {}, bool group = false)
    {
        const auto s = statement(code, options, group);
        // A failed statement also gives an empty list, so a test using lines() cannot tell that
        // case from a statement with no lines.
        return s ? s->lines : QList<StatementLine>{};
    }
    // Returns -1 when the calculation fails and 0 when the holder has no estimate row. Otherwise
    // it returns the amount of the holder's first row.
    double estimateOf(const QString& code)
    {
        const auto calculation = calculate();
        if (!calculation)
            return -1;
        for (const EstimateRow& row : calculation->estimate)
            if (row.codecle == code)
                return row.amount;
        return 0;
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }

    // The id of the company inserted in SetUp. Every statement request and every work added
    // without a societe uses it.
    int company = 0;
    // Collects the texts shown during calculation, so that tests can assert on them.
    ScriptedPrompter prompter;
    SilentProgress progress;
};
