#pragma once

#include <QList>
#include <QString>
#include <optional>

// The answers a question can get.
enum class Answer { Ok, Cancel, Yes, No };

// The sets of buttons a question offers.
enum class Choices { Ok, OkCancel, YesNo, YesNoCancel, YesCancel };

// Every message box and question of the program goes through a Prompter:
// message boxes in the desktop program, stderr and flags in the batch
// program, planned answers in the tests.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void inform(const QString& text) = 0;
    virtual void warn(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // A question shown in a warning box. defaultAnswer is the focused button.
    virtual Answer ask(const QString& question, Choices choices, Answer defaultAnswer) = 0;
    // An input box; no value when cancelled.
    virtual std::optional<QString> askText(const QString& caption, const QString& prompt,
                                           const QString& proposed) = 0;
};

// Records every text it is shown and answers from a script; when the script is
// empty it answers Cancel (or No where there is no Cancel) and cancels input
// boxes.
class ScriptedPrompter final : public Prompter {
public:
    enum class Kind { Inform, Warn, Error, Ask, AskText };
    struct Entry {
        Kind kind;
        QString text;
    };

    void planAnswer(Answer answer) { m_answers.append(answer); }
    void planText(std::optional<QString> text) { m_texts.append(std::move(text)); }

    const QList<Entry>& entries() const { return m_entries; }
    QStringList texts(Kind kind) const;
    QStringList allTexts() const;

    void inform(const QString& text) override;
    void warn(const QString& text) override;
    void error(const QString& text) override;
    Answer ask(const QString& question, Choices choices, Answer defaultAnswer) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& proposed) override;

private:
    QList<Entry> m_entries;
    QList<Answer> m_answers;
    QList<std::optional<QString>> m_texts;
};

// The batch program's prompter: messages go to stderr; questions take the
// answer given on the command line (--yes), otherwise the safe answer.
class ConsolePrompter final : public Prompter {
public:
    explicit ConsolePrompter(bool assumeYes = false) : m_assumeYes(assumeYes) {}
    void inform(const QString& text) override;
    void warn(const QString& text) override;
    void error(const QString& text) override;
    Answer ask(const QString& question, Choices choices, Answer defaultAnswer) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& proposed) override;

private:
    bool m_assumeYes;
};
