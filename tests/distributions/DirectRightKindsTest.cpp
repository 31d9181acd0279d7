/*
 * Checks the fixed rules for direct-right kinds. rulesFor maps a kind code to the fields the entry
 * form asks for and to the caption of its amount. imputations lists the sharing rules, each with
 * its label and stored integer, in the order the form offers them. Both tests compare against
 * literal tables and open no database.
 */
#include "distributions/DirectRightKinds.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DirectRightKinds, EachKindAsksForItsOwnFields)
{
    // One expected outcome per code: songBook, quantity and currency say whether the form asks for
    // that field, and caption is the label of the amount.
    struct Case {
        QString code;
        bool songBook;
        bool quantity;
        bool currency;
        QString caption;
    };
    // In this table every ET-prefixed code asks for a currency and its bare form does not, as in
    // ALB against ETALB. An unknown code such as A3, or an empty one, falls back to no fields and
    // "Montant". A padded or lowercase code gets the same rules as its trimmed uppercase form, so
    // " alb " matches ALB.
    const QList<Case> cases{
        {u"ALB"_s, true, true, false, u"Prix unitaire"_s},
        {u"ETALB"_s, true, true, true, u"Prix unitaire"_s},
        {u"PAP"_s, false, true, false, u"Prix unitaire"_s},
        {u"ETPAP"_s, false, true, true, u"Prix unitaire"_s},
        {u"PHO"_s, false, true, false, u"Montant"_s},
        {u"ETPHO"_s, false, true, true, u"Montant"_s},
        {u"ETDIV"_s, false, false, true, u"Montant"_s},
        {u"ETDEP"_s, false, false, true, u"Montant"_s},
        {u"ETLIC"_s, false, false, true, u"Montant"_s},
        {u"DEP"_s, false, false, false, u"Montant"_s},
        {u"LIC"_s, false, false, false, u"Montant"_s},
        {u"ETR"_s, false, false, true, u"Montant"_s}, // foreign rights, whatever its place in the table
        {u"A3"_s, false, false, false, u"Montant"_s},
        {QString(), false, false, false, u"Montant"_s},
        // Rows typed into older versions.
        {u" alb "_s, true, true, false, u"Prix unitaire"_s},
        {u"etpap"_s, false, true, true, u"Prix unitaire"_s},
    };
    for (const Case& c : cases) {
        // All cases share one loop, so the trace names the code behind any failure.
        SCOPED_TRACE(c.code.toStdString());
        const directrightkinds::FieldRules rules = directrightkinds::rulesFor(c.code);
        EXPECT_EQ(rules.songBook, c.songBook);
        EXPECT_EQ(rules.work(), !c.songBook) << "the work is asked exactly when the song book is not";
        EXPECT_EQ(rules.quantity, c.quantity);
        EXPECT_EQ(rules.currency, c.currency);
        EXPECT_EQ(rules.amountCaption, c.caption);
    }
}

TEST(DirectRightKinds, SharingRulesInTheOrderOffered)
{
    QStringList labels;
    QList<int> values;
    // Labels and values are gathered in iteration order, so the comparison checks the order as
    // well as the set. "Personne" has the lowest value, 0, yet comes last.
    for (const directrightkinds::Imputation& choice : directrightkinds::imputations()) {
        labels << choice.label;
        values << choice.value;
    }
    EXPECT_EQ(labels, (QStringList{u"Tous les Ayants Droit"_s, u"Editeurs"_s, u"Editeurs à parts égales"_s,
                                   u"Personne"_s}));
    EXPECT_EQ(values, (QList<int>{1, 2, 3, 0}));
    EXPECT_EQ(directrightkinds::imputationLabel(0), u"Personne"_s);
    // A value that matches no rule gives an empty label rather than an error.
    EXPECT_EQ(directrightkinds::imputationLabel(7), QString());
}
