#include "core/Prompter.h"

#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

Answer safeAnswer(Choices choices)
{
    switch (choices) {
    case Choices::Ok:
        return Answer::Ok;
    case Choices::YesNo:
        return Answer::No;
    case Choices::OkCancel:
    case Choices::YesNoCancel:
    case Choices::YesCancel:
        return Answer::Cancel;
    }
    return Answer::Cancel;
}

void printToStderr(const QString& text)
{
    QTextStream err(stderr);
    err << text << '\n';
    err.flush();
}

} // namespace

QStringList ScriptedPrompter::texts(Kind kind) const
{
    QStringList result;
    for (const Entry& e : m_entries)
        if (e.kind == kind)
            result << e.text;
    return result;
}

QStringList ScriptedPrompter::allTexts() const
{
    QStringList result;
    for (const Entry& e : m_entries)
        result << e.text;
    return result;
}

void ScriptedPrompter::inform(const QString& text)
{
    m_entries.append({Kind::Inform, text});
}

void ScriptedPrompter::warn(const QString& text)
{
    m_entries.append({Kind::Warn, text});
}

void ScriptedPrompter::error(const QString& text)
{
    m_entries.append({Kind::Error, text});
}

Answer ScriptedPrompter::ask(const QString& question, Choices choices, Answer)
{
    m_entries.append({Kind::Ask, question});
    if (m_answers.isEmpty())
        return safeAnswer(choices);
    return m_answers.takeFirst();
}

std::optional<QString> ScriptedPrompter::askText(const QString& caption, const QString& prompt, const QString& proposed)
{
    m_entries.append({Kind::AskText, caption + u'\n' + prompt + u'\n' + proposed});
    if (m_texts.isEmpty())
        return std::nullopt;
    return m_texts.takeFirst();
}

void ConsolePrompter::inform(const QString& text)
{
    printToStderr(text);
}

void ConsolePrompter::warn(const QString& text)
{
    printToStderr(u"Attention : "_s + text);
}

void ConsolePrompter::error(const QString& text)
{
    printToStderr(u"Erreur : "_s + text);
}

Answer ConsolePrompter::ask(const QString& question, Choices choices, Answer)
{
    const Answer answer = m_assumeYes && choices != Choices::Ok && choices != Choices::OkCancel
        ? Answer::Yes
        : (m_assumeYes ? Answer::Ok : safeAnswer(choices));
    printToStderr(question + u" -> "_s
                  + (answer == Answer::Yes ? u"Oui"_s
                         : answer == Answer::No ? u"Non"_s
                         : answer == Answer::Ok ? u"Ok"_s
                                                : u"Annuler"_s));
    return answer;
}

std::optional<QString> ConsolePrompter::askText(const QString& caption, const QString& prompt, const QString& proposed)
{
    printToStderr(caption + u" : "_s + prompt + u' ' + proposed);
    return std::nullopt;
}
