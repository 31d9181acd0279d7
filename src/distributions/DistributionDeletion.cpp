/*
 * Deletes the lines of one distribution number and/or one imported file name from repartdg or
 * repartphono, after the user confirms. run calls check, confirm and execute in that order. check
 * validates the criteria and warns through the prompter. confirm asks the plan's question with No
 * as the default. execute builds the DELETE only from fixed pieces and bound values, inside a
 * transaction.
 */
#include "distributions/DistributionDeletion.h"

#include "core/Database.h"
#include "core/Prompter.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// An optional holding an empty string counts as not given, the same as an absent one.
bool given(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

DistributionDeletion::DistributionDeletion(Database& db, Prompter& prompter)
    : m_db(db)
    , m_prompter(prompter)
{
}

QString DistributionDeletion::noCriterionText()
{
    return u"Valeurs de saisie incorrectes"_s;
}

QString DistributionDeletion::badNumberText()
{
    return u"Le numéro de répartition n'est pas correct"_s;
}

QString DistributionDeletion::deletedText(int rows)
{
    return u"- "_s + QString::number(rows) + u" Fiches supprimées -"_s;
}

QString DistributionDeletion::Plan::question() const
{
    QString text = u"Vous allez supprimer toutes les fiches des"_s
        + (kind == Kind::GeneralRights ? u" droits généraux"_s : u" droits phonographiques."_s) + u"\r\n"_s;
    // With both criteria, the second line reads "Avec le N° de répart 600 et Avec le nom de
    // fichier x.txt".
    if (number)
        text += u"Avec le N° de répart "_s + QString::number(*number);
    if (number && fileName)
        text += u" et "_s;
    if (fileName)
        text += u"Avec le nom de fichier "_s + *fileName;
    return text;
}

DistributionDeletion::Outcome DistributionDeletion::run(const Criteria& criteria)
{
    const std::optional<Plan> plan = check(criteria);
    if (!plan)
        return {Outcome::State::Refused, 0};
    if (!confirm(*plan))
        return {Outcome::State::Declined, 0};
    return execute(*plan);
}

std::optional<DistributionDeletion::Plan> DistributionDeletion::check(const Criteria& criteria)
{
    const bool byNumber = given(criteria.number);
    const bool byName = given(criteria.fileName);
    if (!byNumber && !byName) {
        m_prompter.warn(noCriterionText());
        return std::nullopt;
    }
    Plan plan;
    plan.kind = criteria.kind;
    // The number reaches the database only as a whole number, checked before
    // the question: a typed "600 OR 1=1" must never widen what is deleted.
    if (byNumber) {
        bool ok = false;
        // Surrounding spaces are trimmed, so " 600 " is accepted; anything toInt rejects stops the
        // plan.
        const int number = criteria.number->trimmed().toInt(&ok);
        if (!ok) {
            m_prompter.warn(badNumberText());
            return std::nullopt;
        }
        plan.number = number;
    }
    // The file name is kept as typed, untrimmed, since it is compared exactly with signnomfic.
    if (byName)
        plan.fileName = criteria.fileName;
    return plan;
}

bool DistributionDeletion::confirm(const Plan& plan)
{
    // Any answer other than Yes declines, and No is the preselected answer.
    return m_prompter.ask(plan.question(), Choices::YesNo, Answer::No) == Answer::Yes;
}

DistributionDeletion::Outcome DistributionDeletion::execute(const Plan& plan)
{
    // Only fixed pieces reach the text: the table by kind, the values bound.
    QStringList conditions;
    QVariantList params;
    if (plan.number) {
        conditions << u"numrepart = ?"_s;
        params << *plan.number;
    }
    if (plan.fileName) {
        conditions << u"signnomfic = ?"_s;
        params << *plan.fileName;
    }
    if (conditions.isEmpty())
        return {Outcome::State::Refused, 0}; // a plan not made by check(): never everything
    const QString table = plan.kind == Kind::GeneralRights ? u"repartdg"_s : u"repartphono"_s;
    try {
        Transaction transaction(m_db);
        // With both criteria, the condition is "numrepart = ? AND signnomfic = ?", bound to 600
        // and the file name, for example.
        const int rows = m_db.exec(u"DELETE FROM "_s + table + u" WHERE "_s + conditions.join(u" AND "_s), params);
        transaction.commit();
        return {Outcome::State::Deleted, rows};
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return {Outcome::State::Failed, 0};
    }
}
