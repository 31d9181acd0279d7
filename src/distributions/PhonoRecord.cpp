#include "distributions/PhonoRecord.h"

#include <tuple>
#include <utility>

using namespace statementfile;

namespace {

constexpr Field kSocieteDRM{1, 3, u"SocieteDRM"};
constexpr Field kADAPayer{4, 9, u"ADAPayer"};
constexpr Field kProducteurMarque{13, 6, u"Producteur"};
constexpr Field kCocv{19, 10, u"Cocv"};
constexpr Field kPays{29, 2, u"Pays"};
constexpr Field kQte{31, 8, u"Qte"};
constexpr Field kLicence{39, 6, u"Licence"};
constexpr Field kQP{45, 9, u"QP"};
constexpr Field kMontant{54, 9, u"Montant"};
constexpr Field kSigneMontant{63, 1, u"Montant"};
constexpr Field kTitreOeuvre{64, 25, u"TitreOeuvre"};
constexpr Field kReference{89, 18, u"RefPrefixe"};
constexpr Field kGenre{107, 3, u"Genre"};
constexpr Field kEF{110, 1, u"EF"};
constexpr Field kRubrique{111, 3, u"Rubrique"};
constexpr Field kMontantOeuvre{114, 9, u"MontantOeuvre"};
constexpr Field kSigneMontantOeuvre{123, 1, u"MontantOeuvre"};
constexpr Field kADOrigine{124, 9, u"ADOrigine"};
constexpr Field kNomADOrigine{133, 25, u"NomADOrigine"};
constexpr Field kPerception{158, 1, u"Perception"};
constexpr Field kRemboursement{159, 1, u"Remboursement"};
constexpr Field kTypeRepart{161, 1, u"TypeRepart"};
constexpr Field kRepartOrigine{162, 4, u"RepartOrigine"};
constexpr Field kPeriode{166, 3, u"Periode"};
constexpr Field kGroupeAD{169, 2, u"GroupeAD"};

// Numerator on four characters, denominator on five.
constexpr int kShareNumeratorWidth = 4;
// Producer code then label code; disc prefix then suffix.
constexpr int kProducteurWidth = 3;
constexpr int kRefPrefixeWidth = 10;

QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.sliced(first, last - first);
}

// A trimmed field that holds two codes side by side. Each code is trimmed as
// well, so that a short first code does not keep the spaces before the second
// one in a key such as the disc reference.
std::pair<QString, QString> splitField(const QString& trimmed, int firstWidth)
{
    return {trimSpaces(trimmed.left(firstWidth)), trimSpaces(trimmed.mid(firstWidth))};
}

DiscDetails readDisc(const FieldReader& fields)
{
    DiscDetails disc;
    disc.isrc = fields.text({400, 12, u"isrc"});
    disc.CodeDisqueSacem = fields.text({412, 8, u"CodeDisqueSacem"});
    disc.EAN = fields.text({420, 13, u"EAN"});
    disc.NomProd = fields.text({433, 40, u"NomProd"});
    disc.Marque = fields.text({473, 40, u"Marque"});
    disc.Nom = fields.text({513, 50, u"Nom"});
    return disc;
}

} // namespace

ParseResult<PhonoRecord> parsePhonoRecord(QByteArrayView record, int distributionNumber)
{
    ParseResult<PhonoRecord> result;
    const int length = recordLength(Kind::Phono, distributionNumber);
    result.error = shortRecordError(record, length);
    if (!result.error.isEmpty())
        return result;

    FieldReader fields(record.first(length), distributionNumber);
    // The holder paid, the work, the disc and the heading of the line.
    result.error = keyFieldsError(fields, {kADAPayer, kCocv, kReference, kRubrique, kTypeRepart, kRepartOrigine});
    if (!result.error.isEmpty())
        return result;
    PhonoRecord r;
    r.SocieteDRM = fields.text(kSocieteDRM);
    r.ADAPayer = fields.text(kADAPayer);
    std::tie(r.Producteur, r.Marque) = splitField(fields.text(kProducteurMarque), kProducteurWidth);
    r.Cocv = fields.text(kCocv);
    r.Pays = fields.text(kPays);
    r.Qte = static_cast<int>(fields.numberOrZero(kQte));
    // The licence is in hundredths of the amount unit: converted like an
    // amount, then divided by 100 once more.
    if (const std::optional<qint64> licence = fields.number(kLicence))
        r.Licence = amountFromCents(*licence, false, distributionNumber) / 100.0;
    r.QP = fields.share(kQP, kShareNumeratorWidth);
    r.Montant = fields.amount(kMontant, kSigneMontant);
    r.TitreOeuvre = fields.text(kTitreOeuvre);
    std::tie(r.RefPrefixe, r.RefSuffixe) = splitField(fields.text(kReference), kRefPrefixeWidth);
    r.Genre = fields.text(kGenre);
    r.EF = fields.text(kEF);
    r.Rubrique = fields.text(kRubrique);
    r.MontantOeuvre = fields.amount(kMontantOeuvre, kSigneMontantOeuvre);
    r.ADOrigine = fields.text(kADOrigine);
    r.NomADOrigine = fields.text(kNomADOrigine);
    r.Perception = static_cast<int>(fields.numberOrZero(kPerception));
    const QByteArrayView refund = fields.bytes(kRemboursement);
    r.Remboursement = refund.size() == 1 && refund[0] == '1';
    r.TypeRepart = static_cast<int>(fields.numberOrZero(kTypeRepart));
    r.RepartOrigine = static_cast<int>(fields.numberOrZero(kRepartOrigine));
    r.Periode = fields.text(kPeriode);
    r.GroupeAD = fields.text(kGroupeAD);
    r.work = readWorkIdentifiers(fields);
    r.disc = readDisc(fields);
    r.heading = readHeadingDetails(fields);

    result.warnings = fields.warnings();
    result.record = std::move(r);
    return result;
}
