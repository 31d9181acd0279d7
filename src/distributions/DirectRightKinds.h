#pragma once

#include <QList>
#include <QString>

// What the entry of a direct right asks for, by its kind of rights (a
// TypeDroits code): song books ("ALB") are entered per book rather than per
// work, printed kinds and records per copy, foreign kinds ("ET...") in their
// own currency.
namespace directrightkinds {

struct FieldRules {
    bool songBook = false; // "Recueil" is asked instead of "Oeuvre"
    bool quantity = false; // "Quantité"
    bool currency = false; // "Monnaie"
    QString amountCaption; // "Montant", or "Prix unitaire" when the amount is per copy

    bool work() const { return !songBook; }
};

// The rules of a code; an empty or unknown code asks for a work and an amount only.
FieldRules rulesFor(const QString& code);

// ALB and ETALB: the amount is spread over the works of a song book.
bool isSongBookKind(const QString& code);

// Who shares the amount (DroitsDirects.imputation).
struct Imputation {
    int value;
    QString label;
};
// In the order the entry offers them.
const QList<Imputation>& imputations();
// The label of a value; empty for a value that is not one of them.
QString imputationLabel(int value);

} // namespace directrightkinds
