// The half-year closing on every engine: what each holder earned over the
// range, his account before and after, and the writing of the accounts.
#include "core/FrenchFormat.h"
#include "statements/HalfYearClosing.h"
#include "statements/StatementFixture.h"

namespace {

class HalfYearClosingTest : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"UPDATE Config SET DecAgessa = ?, DecCSGI = ?, DecCSGNI = ?, DecRDS = ?, DecSeuil = ?, "
                  u"DecAssCsgI = ?, DecAssCsgNI = ?, DecAssRds = ?"_s,
                  {1.0, 5.1, 2.4, 0.5, 150.0, 50.0, 50.0, 50.0});
    }

    // A holder whose only work brings him `gross` in general rights on 669.
    void earning(const QString& code, const QString& name, double gross, const QString& flag = {},
                 int numRepart = 669)
    {
        holder(code, name, flag);
        const QString cocv = u"W"_s + code;
        work(cocv, u"Oeuvre de "_s + name);
        share(cocv, code, u"QPDep"_s, 100);
        dg(cocv, gross, 0, u"000123456"_s, numRepart, numRepart);
    }
    void account(const QString& code, double credit, double acompte, double frais = 0,
                 const QString& libelle = {})
    {
        db().exec(u"INSERT INTO Comptes (Codecle, Societe, Credit, Acompte, Frais, LibelleFrais) "
                  u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                  {code, company, credit, acompte, frais, libelle});
    }
    // Every account row, in a fixed order.
    QStringList accounts()
    {
        QStringList rows;
        QSqlQuery q = db().select(u"SELECT Codecle, Societe, Credit, Acompte, Frais, COALESCE(LibelleFrais, '') "
                                  u"FROM Comptes ORDER BY Codecle, Societe"_s);
        while (q.next())
            rows << q.value(0).toString() + u' ' + q.value(1).toString() + u' '
                    + QString::number(q.value(2).toDouble(), 'f', 2) + u' '
                    + QString::number(q.value(3).toDouble(), 'f', 2) + u' '
                    + QString::number(q.value(4).toDouble(), 'f', 2) + u" '"_s + q.value(5).toString() + u'\'';
        return rows;
    }
    QString row(const QString& code, double credit, double acompte, int societe = 0)
    {
        return code + u' ' + QString::number(societe ? societe : company) + u' ' + QString::number(credit, 'f', 2)
            + u' ' + QString::number(acompte, 'f', 2) + u" 0.00 ''"_s;
    }

    std::optional<ClosingList> closing(int first = 669, int last = 669)
    {
        return HalfYearClosing(db(), prompter, progress).calculate(first, last);
    }
    HalfYearClosing::Outcome apply(const ClosingList& list)
    {
        return HalfYearClosing(db(), prompter, progress).apply(list);
    }
    const ClosingRow* find(const ClosingList& list, const QString& code, int societe = 0)
    {
        for (const ClosingRow& r : list.rows)
            if (r.codecle == code && r.socid == (societe ? societe : company))
                return &r;
        return nullptr;
    }

    // The holders of the Part's examples, with their accounts.
    void examples()
    {
        earning(u"NS000001"_s, u"Credit"_s, 100);
        earning(u"NS000002"_s, u"Avance"_s, 50);
        account(u"NS000002"_s, 0, 80);
        earning(u"NS000003"_s, u"Paye"_s, 1000);
        account(u"NS000003"_s, 0, 0, 0, u"ancien"_s);
        earning(u"NS000004"_s, u"Societe"_s, 1000, u"IsSociete"_s);
        earning(u"NS000005"_s, u"Etranger"_s, 1000, u"Etranger"_s);
        earning(u"NS000006"_s, u"Frais"_s, 100);
        account(u"NS000006"_s, 30, 0, 20, u"Frais de port"_s);
        // Nothing in the range: his account stays as it is.
        earning(u"NS000007"_s, u"Absent"_s, 400, {}, 668);
        account(u"NS000007"_s, 12, 0, 3, u"reste"_s);
    }
};

} // namespace

TEST_P(HalfYearClosingTest, GrossGathersGeneralPhonoAndDirectRightsByTheirShareFields)
{
    const int alpha = addCompany(u"Alpha Musique"_s);
    holder(u"NS000001"_s, u"Durand"_s);
    holder(u"NS000002"_s, u"Émile"_s);
    holder(u"NS000003"_s, u"Fabre"_s);
    holder(u"NS000004"_s, u"Martin"_s);
    holder(u"NS000005"_s, u"Zorro"_s);
    db().exec(u"INSERT INTO Parites (code, Taux) VALUES (?, ?)"_s, {u"USD"_s, 0.5});

    work(u"W1"_s, u"Tivane"_s);
    share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 50);
    share(u"W1"_s, u"NS000001"_s, u"QPDrm"_s, 25);
    share(u"W1"_s, u"NS000001"_s, u"QPPhono"_s, 40);
    share(u"W1"_s, u"NS000001"_s, u"QPLicences"_s, 10);
    share(u"W1"_s, u"NS000001"_s, u"QPDivers"_s, 20);
    share(u"W1"_s, u"NS000001"_s, u"QPEtranger"_s, 20);
    share(u"W1"_s, u"NS000001"_s, u"QPPartitions"_s, 50);
    share(u"W1"_s, u"NS000001"_s, u"QPRecueils"_s, 25);
    share(u"W1"_s, u"NS000004"_s, u"QPEtDep"_s, 100);
    dg(u"W1"_s, 100, 40);                                      // 50 + 10
    dg(u"W1"_s, 1000, 0, u"000123456"_s, 670, 670);            // out of the range
    phono(u"W1"_s, 80, 2);                                     // 32
    direct(u"W1"_s, u"LIC"_s, 100);                            // 10
    direct(u"W1"_s, u"DIV"_s, 50);                             // 10
    direct(u"W1"_s, u"ETR"_s, 100, 0, 669, u"USD"_s);          // 10
    direct(u"W1"_s, u"ETR"_s, 30, 0, 669, u"XXX"_s);           // no rate known: 6, as on the statement
    direct(u"W1"_s, u"PAP"_s, 10, 3);                          // 15
    direct(u"W1"_s, u"ALB"_s, 20, 2);                          // 10
    direct(u"W1"_s, u"ETDEP"_s, 500);                          // nothing, to anybody
    direct(u"W1"_s, u"LIC"_s, 100, 0, 668);                    // out of the range

    work(u"W2"_s, u"Alpha"_s, alpha);
    for (const QString& code : {u"NS000001"_s, u"NS000002"_s, u"NS000003"_s})
        share(u"W2"_s, code, u"QPDep"_s, code == u"NS000001"_s ? 100 : 50);
    dg(u"W2"_s, 20);
    // A work of no company is nobody's account.
    work(u"W3"_s, u"Sans société"_s, QVariant(QMetaType::fromType<int>()));
    share(u"W3"_s, u"NS000001"_s, u"QPDep"_s, 100);
    dg(u"W3"_s, 999);
    // Lines of nothing give no line.
    work(u"W4"_s, u"Rien"_s);
    share(u"W4"_s, u"NS000005"_s, u"QPDep"_s, 100);
    dg(u"W4"_s, 0, 0);

    const std::optional<ClosingList> list = closing();
    ASSERT_TRUE(list) << qPrintable(prompter.allTexts().join(u'\n'));
    QStringList order;
    for (const ClosingRow& r : list->rows)
        order << r.soc + u'/' + r.nom;
    // Accents aside: Émile comes before Fabre.
    EXPECT_EQ(order, (QStringList{u"Alpha Musique/Durand"_s, u"Alpha Musique/Émile"_s, u"Alpha Musique/Fabre"_s,
                                  u"Editions Tivane/Durand"_s}));
    EXPECT_NEAR(list->rows.at(0).montant, 20, 1e-9);
    EXPECT_NEAR(list->rows.at(1).montant, 10, 1e-9);
    EXPECT_EQ(list->rows.at(0).socid, alpha);
    const ClosingRow& tivane = list->rows.at(3);
    EXPECT_EQ(tivane.socid, company);
    EXPECT_EQ(tivane.codecle, u"NS000001"_s);
    EXPECT_NEAR(tivane.montant, 60 + 32 + 10 + 10 + 10 + 6 + 15 + 10, 1e-9);

    class Steps final : public Progress {
    public:
        void setStep(const QString& text) override { shown << text; }
        QStringList shown;
    } steps;
    ASSERT_TRUE(HalfYearClosing(db(), prompter, steps).calculate(669, 669));
    EXPECT_EQ(steps.shown, (QStringList{u"Recherche des droits généraux..."_s, u"Recherche des droits phono..."_s,
                                        u"Recherche des droits directs..."_s, u"Compilation des résultats..."_s,
                                        u"Calculs terminés"_s}));
}

TEST_P(HalfYearClosingTest, ExamplesSettleAndAreWrittenToTheAccounts)
{
    examples();
    const std::optional<ClosingList> list = closing();
    ASSERT_TRUE(list) << qPrintable(prompter.allTexts().join(u'\n'));
    ASSERT_EQ(list->rows.size(), 6);

    const ClosingRow* credit = find(*list, u"NS000001"_s);
    ASSERT_TRUE(credit);
    EXPECT_DOUBLE_EQ(credit->du, 100);
    EXPECT_DOUBLE_EQ(credit->ncredit, 100);
    EXPECT_DOUBLE_EQ(credit->nacompte, 0);
    const ClosingRow* advance = find(*list, u"NS000002"_s);
    ASSERT_TRUE(advance);
    EXPECT_DOUBLE_EQ(advance->oacompte, 80);
    EXPECT_DOUBLE_EQ(advance->du, -30);
    EXPECT_DOUBLE_EQ(advance->nacompte, 30);
    const ClosingRow* paid = find(*list, u"NS000003"_s);
    ASSERT_TRUE(paid);
    EXPECT_NEAR(paid->du, 1000 + 55 - 47 - 10 - 48.45 - 22.80 - 4.75, 1e-9) << "95 % base, not DecAss...";
    EXPECT_DOUBLE_EQ(paid->ncredit + paid->nacompte, 0);
    EXPECT_DOUBLE_EQ(find(*list, u"NS000004"_s)->du, 1000) << "a company is paid its gross";
    EXPECT_DOUBLE_EQ(find(*list, u"NS000005"_s)->du, 1000) << "a foreign holder is paid his gross";
    const ClosingRow* fees = find(*list, u"NS000006"_s);
    EXPECT_DOUBLE_EQ(fees->ocredit, 30);
    EXPECT_DOUBLE_EQ(fees->ofrais, 20);
    EXPECT_DOUBLE_EQ(fees->ncredit, 110);
    EXPECT_FALSE(find(*list, u"NS000007"_s));

    ASSERT_EQ(apply(*list), HalfYearClosing::Outcome::Applied);
    EXPECT_TRUE(prompter.entries().isEmpty()) << qPrintable(prompter.allTexts().join(u'\n'));
    // The paid holder's row is gone, the fees are consumed, the holder
    // without anything in the range keeps his row as it was.
    EXPECT_EQ(accounts(), (QStringList{row(u"NS000001"_s, 100, 0), row(u"NS000002"_s, 0, 30),
                                       row(u"NS000006"_s, 110, 0),
                                       u"NS000007 "_s + QString::number(company) + u" 12.00 0.00 3.00 'reste'"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Clotures WHERE repartmin = 669 AND repartmax = 669 AND nbcomptes = 6"_s),
              1);
}

TEST_P(HalfYearClosingTest, AFailureWhileWritingLeavesEveryAccountAsItWas)
{
    examples();
    const std::optional<ClosingList> list = closing();
    ASSERT_TRUE(list);
    const QStringList before = accounts();

    // The second account row written is refused, after the first holders'
    // rows were replaced.
    int inserts = 0;
    db().setStatementObserver([&inserts](const QString& sql) {
        if (sql.startsWith(u"INSERT INTO Comptes"_s) && ++inserts == 2)
            throw DatabaseError(u"disque plein"_s, sql);
    });
    EXPECT_EQ(apply(*list), HalfYearClosing::Outcome::Failed);
    db().setStatementObserver({});
    ASSERT_EQ(inserts, 2);
    EXPECT_EQ(accounts(), before);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Clotures"_s), 0) << "a closing that failed is not recorded";
    const QStringList errors = prompter.texts(ScriptedPrompter::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(u"La mise à jour des comptes a échoué : aucun compte n'a été modifié."_s));
    EXPECT_TRUE(errors.first().contains(u"disque plein"_s));

    // Nothing stands in the way of the next try.
    EXPECT_EQ(apply(*list), HalfYearClosing::Outcome::Applied);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).isEmpty());
}

TEST_P(HalfYearClosingTest, WritingARangeAlreadyClosedAsksFirstWithTheFigures)
{
    examples();
    earning(u"NS000008"_s, u"Suivant"_s, 40, {}, 670);
    const std::optional<ClosingList> first = closing();
    ASSERT_TRUE(first);
    ASSERT_EQ(apply(*first), HalfYearClosing::Outcome::Applied);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).isEmpty()) << "the first time is not asked";
    const QStringList closed = accounts();

    // Calculated again, the credits just written count a second time.
    const std::optional<ClosingList> again = closing();
    ASSERT_TRUE(again);
    EXPECT_DOUBLE_EQ(find(*again, u"NS000001"_s)->ocredit, 100);
    EXPECT_EQ(apply(*again), HalfYearClosing::Outcome::Declined);
    const QStringList asked = prompter.texts(ScriptedPrompter::Kind::Ask);
    ASSERT_EQ(asked.size(), 1);
    const QString& question = asked.first();
    EXPECT_TRUE(question.startsWith(u"Ces répartitions ont déjà été clôturées :\r\n- répartitions de 669 à 669, "
                                    u"comptes mis à jour le "_s))
        << qPrintable(question);
    EXPECT_TRUE(question.contains(u"(6 comptes, brut "_s + frenchformat::amount(first->totalMontant()) + u", net "_s
                                  + frenchformat::amount(first->totalDu()) + u')'))
        << qPrintable(question);
    EXPECT_TRUE(question.contains(u"Cette clôture : répartitions de 669 à 669, 6 comptes, brut "_s
                                  + frenchformat::amount(again->totalMontant())))
        << qPrintable(question);
    EXPECT_TRUE(question.endsWith(u"Mettre à jour les comptes quand même ?"_s));
    EXPECT_EQ(accounts(), closed) << "declined: nothing written";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Clotures"_s), 1);

    // A range overlapping the closed one is asked as well; Yes writes it.
    const std::optional<ClosingList> wider = closing(668, 670);
    ASSERT_TRUE(wider);
    prompter.planAnswer(Answer::Yes);
    EXPECT_EQ(apply(*wider), HalfYearClosing::Outcome::Applied);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).size(), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Clotures"_s), 2);
    EXPECT_NE(accounts(), closed);

    // A range of its own is not.
    const std::optional<ClosingList> later = closing(671, 672);
    ASSERT_TRUE(later);
    EXPECT_EQ(apply(*later), HalfYearClosing::Outcome::Applied);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).size(), 2);
}

TEST_P(HalfYearClosingTest, ARangeTheWrongWayRoundIsRefused)
{
    EXPECT_FALSE(closing(670, 669));
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"La première répartition doit précéder la dernière."_s});
}

LIRADO_ON_EVERY_ENGINE(HalfYearClosingTest);
