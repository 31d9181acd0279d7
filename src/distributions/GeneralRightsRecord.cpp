/*
 * Turns one fixed-width general-rights record into a GeneralRightsRecord. It first checks that the
 * record is long enough for its distribution, then refuses it when the key fields are not
 * statement text. Only then does it read every field through one FieldReader, the film block only
 * when the record names a film. The reader gathers the warnings of every read, and they are
 * returned with the record.
 */
#include "distributions/GeneralRightsRecord.h"

using namespace statementfile;

namespace {

constexpr Field kTitreOeuvre{1, 25, u"TitreOeuvre"};
constexpr Field kIndicatifOrdre{26, 2, u"IndicatifOrdre"};
constexpr Field kCocv{28, 10, u"COCV"};
constexpr Field kRubrique{38, 4, u"Rubrique"};
constexpr Field kRepartOrigine{42, 4, u"RepartOrigine"};
constexpr Field kTypeRepart{46, 1, u"TypeRepart"};
constexpr Field kCodeFilm{47, 10, u"CodeFilm"};
constexpr Field kTitreFilm{57, 25, u"TitreFilm"};
constexpr Field kCodeCompo{82, 9, u"CodeCompo"};
constexpr Field kCodeAD{91, 9, u"CodeAD"};
constexpr Field kQPDep{101, 8, u"QPDep"};
constexpr Field kMontantDEP{109, 8, u"MontantDEP"};
// The sign fields carry the amount's name, so any warning about a sign is reported under
// MontantDEP or MontantDRM.
constexpr Field kSigneDEP{117, 1, u"MontantDEP"};
constexpr Field kQPDrm{118, 8, u"QPDrm"};
constexpr Field kMontantDRM{126, 8, u"MontantDRM"};
constexpr Field kSigneDRM{134, 1, u"MontantDRM"};
constexpr Field kADOrigine{137, 9, u"ADOrigine"};
constexpr Field kNomAdOrigine{146, 25, u"NomAdOrigine"};

// Numerator on three characters, denominator on five.
constexpr int kShareNumeratorWidth = 3;

// Reads the block from 600 to 1043, each field starting where the one before ends (600 + 16 = 616,
// 616 + 3 = 619, and so on).
FilmDetails readFilm(const FieldReader& fields)
{
    FilmDetails film;
    film.ISAN = fields.text({600, 16, u"ISAN"});
    film.Genre = fields.text({616, 3, u"Genre"});
    film.Categorie = fields.text({619, 1, u"Categorie"});
    film.NomProd = fields.text({620, 40, u"NomProd"});
    film.AnneeProd = fields.text({660, 4, u"AnneeProd"});
    film.NomReal = fields.text({664, 40, u"NomReal"});
    film.Interprete = fields.text({704, 40, u"Interprete"});
    film.PaysOrigine = fields.text({744, 3, u"PaysOrigine"});
    film.TitreOriginal = fields.text({747, 60, u"TitreOriginal"});
    film.TitreLocal = fields.text({807, 60, u"TitreLocal"});
    film.TitreOriginalEpis = fields.text({867, 60, u"TitreOriginalEpis"});
    film.TitreLocalEpis = fields.text({927, 60, u"TitreLocalEpis"});
    film.NumProdEpis = fields.text({987, 15, u"NumProdEpis"});
    film.NumSocEpis = fields.text({1002, 15, u"NumSocEpis"});
    film.DureeTotale = fields.text({1017, 6, u"DureeTotale"});
    film.DureeMusique = fields.text({1023, 6, u"DureeMusique"});
    film.DureeMusiqueProt = fields.text({1029, 6, u"DureeMusiqueProt"});
    film.DureeOeuvre = fields.text({1035, 6, u"DureeOeuvre"});
    film.Version = fields.text({1041, 3, u"Version"});
    return film;
}

} // namespace

ParseResult<GeneralRightsRecord> parseGeneralRightsRecord(QByteArrayView record, int distributionNumber)
{
    ParseResult<GeneralRightsRecord> result;
    // The length comes from the distribution number, not from the record, so one file is read at
    // one length throughout.
    const int length = recordLength(Kind::GeneralRights, distributionNumber);
    result.error = shortRecordError(record, length);
    if (!result.error.isEmpty())
        return result;

    // Cutting the view to the expected length makes any characters beyond it invisible to every
    // later read.
    FieldReader fields(record.first(length), distributionNumber);
    // The fields that sum a record into its line, and the holder paid.
    result.error = keyFieldsError(fields, {kIndicatifOrdre, kCocv, kRubrique, kRepartOrigine, kTypeRepart, kCodeFilm,
                                           kCodeAD});
    // Nothing is read when a key field is refused: the result carries only the error, with no
    // record and no warnings.
    if (!result.error.isEmpty())
        return result;
    GeneralRightsRecord r;
    r.TitreOeuvre = fields.text(kTitreOeuvre);
    r.IndicatifOrdre = fields.text(kIndicatifOrdre);
    r.COCV = fields.text(kCocv);
    r.Rubrique = fields.text(kRubrique);
    r.RepartOrigine = static_cast<int>(fields.numberOrZero(kRepartOrigine));
    r.TypeRepart = static_cast<int>(fields.numberOrZero(kTypeRepart));
    r.CodeFilm = fields.text(kCodeFilm);
    r.TitreFilm = fields.text(kTitreFilm);
    r.CodeCompo = fields.text(kCodeCompo);
    r.CodeAD = fields.text(kCodeAD);
    // The eight characters split as a three-character numerator and a five-character denominator.
    r.QPDep = fields.share(kQPDep, kShareNumeratorWidth);
    // The digits and the sign are separate fields; the flag keeps whether the digits alone were
    // above zero.
    r.MontantDEP = fields.amount(kMontantDEP, kSigneDEP, &r.MontantDEPDigitsAboveZero);
    r.QPDrm = fields.share(kQPDrm, kShareNumeratorWidth);
    r.MontantDRM = fields.amount(kMontantDRM, kSigneDRM, &r.MontantDRMDigitsAboveZero);
    r.ADOrigine = fields.text(kADOrigine);
    r.NomAdOrigine = fields.text(kNomAdOrigine);
    r.work = readWorkIdentifiers(fields);
    // Most records name no film: their film details are blank.
    if (r.hasFilm())
        r.film = readFilm(fields);
    r.heading = readHeadingDetails(fields);

    // Taken after the last read, so that it holds the warnings from every field above, film and
    // heading included.
    result.warnings = fields.warnings();
    result.record = std::move(r);
    return result;
}
