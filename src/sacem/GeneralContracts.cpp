/*
 * Reads the general contracts into value structs, sorted in memory rather than by the database,
 * and prints them as a landscape table in that same order. It also checks the texts typed for a
 * contract number, a CAE code and a date. Each check trims the text first and returns its French
 * refusal, or an empty text when the value is accepted.
 */
#include "sacem/GeneralContracts.h"

#include "core/Database.h"
#include "core/report/TableReport.h"

#include <QDate>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace generalcontracts {

namespace {

bool digitsOnly(const QString& text)
{
    // Only the ASCII digits 0 to 9 count. An empty text passes, so each caller decides for itself
    // whether a blank value is allowed.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QList<GeneralContract> all(Database& db)
{
    QList<GeneralContract> contracts;
    QSqlQuery q = db.select(u"SELECT Code, CodeCed, NomCed, CodeCess, NomCess, DateDeb, DateFin FROM ExtCG"_s);
    while (q.next())
        contracts << GeneralContract{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                     q.value(6).toString()};
    // std::tie compares field by field with QString's operator<, which compares UTF-16 code units,
    // so the order does not depend on the database's collation.
    const auto key = [](const GeneralContract& c) {
        return std::tie(c.code, c.assignorCae, c.assignorName, c.assigneeCae, c.assigneeName, c.startDate, c.endDate);
    };
    std::sort(contracts.begin(), contracts.end(),
              [&key](const GeneralContract& a, const GeneralContract& b) { return key(a) < key(b); });
    return contracts;
}

TableReport listing(Database& db)
{
    TableReport report;
    report.title = u"Liste des contrats généraux"_s;
    report.orientation = QPageLayout::Landscape;
    report.addColumn(u"Code"_s, 20);
    report.addColumn(u"Date début"_s, 20);
    report.addColumn(u"Date fin"_s, 20);
    report.addColumn(u"Code cédant"_s, 24);
    report.addColumn(u"Cédant"_s);
    report.addColumn(u"Code cessionnaire"_s, 28);
    report.addColumn(u"Cessionnaire"_s);
    for (const GeneralContract& c : all(db))
        report.addRow({c.code, c.startDate, c.endDate, c.assignorCae, c.assignorName, c.assigneeCae, c.assigneeName});
    return report;
}

QString codeRefusal(const QString& text)
{
    const QString code = text.trimmed();
    // After trimming, a blank code is accepted; "123456789" passes, while "1234567890" and "12a"
    // are refused.
    if (code.isEmpty() || (code.size() <= 9 && digitsOnly(code)))
        return {};
    return u"Le numéro de contrat doit comporter de 1 à 9 chiffres."_s;
}

QString caeRefusal(const QString& text)
{
    const QString cae = text.trimmed();
    // There is no separate blank test here: digitsOnly already accepts an empty text, and so does
    // the length test.
    if (cae.size() <= 10 && digitsOnly(cae))
        return {};
    return u"Le code CAE doit comporter au plus 10 chiffres."_s;
}

QString dateRefusal(const QString& text)
{
    const QString date = text.trimmed();
    // The length and digit tests run before QDate, so only eight-digit texts are parsed. A text of
    // that shape that names no real day, for example one with month 13, is refused by isValid.
    if (date.isEmpty() || (date.size() == 8 && digitsOnly(date) && QDate::fromString(date, u"yyyyMMdd"_s).isValid()))
        return {};
    return u"Les dates de contrat doivent être saisies sous la forme AAAAMMJJ"_s;
}

} // namespace generalcontracts
