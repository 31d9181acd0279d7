#pragma once

#include "core/Prompter.h"

// The desktop program's prompter: French message boxes and input boxes,
// shown over whichever window is active.
class GuiPrompter final : public Prompter {
public:
    void inform(const QString& text) override;
    void warn(const QString& text) override;
    void error(const QString& text) override;
    Answer ask(const QString& question, Choices choices, Answer defaultAnswer) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   const QString& proposed) override;
};
