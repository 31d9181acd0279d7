#pragma once

#include "statements/StatementOptions.h"
#include "statements/StatementTotals.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// The rights holder a statement is addressed to, with the flags that shape it.
struct HolderRecord {
    QString codecle;
    QString nom;
    QString destinatairePostal;
    QString adr1, adr2, adr3, adr4;
    bool english = false;  // enanglais
    bool deceased = false; // decede
    bool company = false;  // issociete
    bool foreign = false;  // etranger
    bool group = false;    // IsGroupeAd
    bool showSummary = false;       // DecVoirResume
    bool showDetail = false;        // DecVoirDetail
    bool showHeadingTotals = false; // DecVoirTotRub
    bool showTypeTotals = false;    // DecVoirTotType
};

struct CompanyRecord {
    int id = 0;
    QString nom;
    QString ville;
    QString logoTop;    // FichierLogoHaut
    QString logoBottom; // FichierLogoBas
};

// The holder's account in the company (all 0 when there is none).
struct AccountRow {
    double credit = 0;
    double acompte = 0;
    double frais = 0;
    QString libellefrais;
};

struct PeriodCredit {
    QString libelle;
    double montant = 0;
};

// The period row the photocopy share is taken from.
struct PhotocopyPeriod {
    double seamToShare = 0; // SeamARepartir
    QDate from;
    QDate to;
};

// What stage 3 and the printed statement read besides the lines. Database
// errors are thrown.
namespace statementinputs {

std::optional<HolderRecord> holder(Database& db, const QString& codecle);
std::optional<CompanyRecord> company(Database& db, int id);
AccountRow account(Database& db, const QString& codecle, int company);
// The credits of CreditsEx dated between the two sales dates, both included,
// but the two "Régularisation" ones; none without sales dates.
QList<PeriodCredit> periodCredits(Database& db, const QString& codecle, int company, const CalculationRange& range);
double sum(const QList<PeriodCredit>& credits);
DeductionRates rates(Database& db);
bool realPeriodLabels(Database& db); // DecPeriodeReelle
// The period whose range is exactly first to last, when there is one.
std::optional<PhotocopyPeriod> periodOfRange(Database& db, int firstNumber, int lastNumber);

} // namespace statementinputs
