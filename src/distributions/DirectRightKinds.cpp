/*
 * Maps a kind-of-rights code to the fields its entry asks for, after trimming and upper-casing the
 * code. It also holds the fixed list of imputation values, with their labels, in the order the
 * entry offers them.
 */
#include "distributions/DirectRightKinds.h"

using namespace Qt::StringLiterals;

namespace directrightkinds {

namespace {

// Codes are written in capitals, but rows typed into older versions may
// carry spaces or small letters.
QString normalized(const QString& code)
{
    return code.trimmed().toUpper();
}

} // namespace

bool isSongBookKind(const QString& code)
{
    const QString c = normalized(code);
    return c == u"ALB"_s || c == u"ETALB"_s;
}

FieldRules rulesFor(const QString& code)
{
    const QString c = normalized(code);
    // Song books and the PAP kinds price each copy, so their amount is captioned as a unit price.
    // For example, " etpap" normalizes to "ETPAP", which gets a quantity, a currency and "Prix
    // unitaire".
    const bool perCopyPrice = isSongBookKind(c) || c == u"PAP"_s || c == u"ETPAP"_s;
    FieldRules rules;
    rules.songBook = isSongBookKind(c);
    rules.quantity = perCopyPrice || c == u"PHO"_s || c == u"ETPHO"_s;
    rules.currency = c.startsWith(u"ET"_s);
    rules.amountCaption = perCopyPrice ? u"Prix unitaire"_s : u"Montant"_s;
    return rules;
}

const QList<Imputation>& imputations()
{
    static const QList<Imputation> list{{1, u"Tous les Ayants Droit"_s},
                                        {2, u"Editeurs"_s},
                                        {3, u"Editeurs à parts égales"_s},
                                        {0, u"Personne"_s}};
    return list;
}

QString imputationLabel(int value)
{
    // A linear search over the four entries: the first one with the value gives its label.
    for (const Imputation& imputation : imputations()) {
        if (imputation.value == value)
            return imputation.label;
    }
    return {};
}

} // namespace directrightkinds
