#include "core/ui/CommandRegistry.h"

#include "core/DatabaseError.h"
#include "core/Prompter.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Tool buttons show the caption without its mnemonic and its indentation.
QString buttonText(const QString& caption)
{
    QString text = caption.trimmed();
    text.remove(u'&');
    return text;
}

} // namespace

CommandRegistry::CommandRegistry(QWidget* owner, Prompter& prompter)
    : QObject(owner)
    , m_prompter(prompter)
{
    for (const CommandEntry& entry : MainCommands::all()) {
        auto* action = new QAction(entry.caption, owner);
        action->setObjectName(entry.name);
        action->setIconText(buttonText(entry.caption));
        action->setToolTip(entry.hint.isEmpty() ? buttonText(entry.caption) : entry.hint);
        action->setStatusTip(entry.hint);
        if (!entry.shortcut.isEmpty())
            action->setShortcut(QKeySequence::fromString(entry.shortcut, QKeySequence::PortableText));
        action->setEnabled(entry.mode == CommandMode::NoOperation);
        const QString name = entry.name;
        connect(action, &QAction::triggered, this, [this, name] { run(name); });
        owner->addAction(action);
        m_ordered << action;
        m_actions.insert(entry.name, action);
    }
}

QAction* CommandRegistry::action(const QString& name) const
{
    return m_actions.value(name);
}

QList<QAction*> CommandRegistry::actions() const
{
    return m_ordered;
}

bool CommandRegistry::setOpener(const QString& name, std::function<void()> opener)
{
    QAction* target = m_actions.value(name);
    if (!target || !opener)
        return false;
    m_openers.insert(name, std::move(opener));
    target->setEnabled(true);
    return true;
}

void CommandRegistry::run(const QString& name)
{
    // A copy: the opener may bind further commands while it runs.
    const std::function<void()> opener = m_openers.value(name);
    if (!opener)
        return;
    // A window whose query cannot be opened must not take the whole program
    // down: the user reads the database's message and the frame goes on.
    try {
        opener();
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
}
