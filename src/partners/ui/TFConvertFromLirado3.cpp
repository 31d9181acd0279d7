/*
 * A window that runs the conversion of a previous installation's data from the chosen directory.
 * demarrer runs the conversion on the calling thread with a LabelProgress that writes into the two
 * labels. Its keepAlive lets the window repaint between records. m_running blocks a second start
 * and any close until the run ends. The outcome's messages fill the list, and a DatabaseError goes
 * to the prompter.
 */
#include "partners/ui/TFConvertFromLirado3.h"

#include "core/DatabaseError.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/ui/WindowPlacement.h"
#include "partners/ConversionFromPreviousVersion.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The step in one label, the number of records read in the other.
class LabelProgress final : public Progress {
public:
    // The labels belong to the window and outlive this object, which only lives inside demarrer.
    LabelProgress(QLabel* step, QLabel* counter) : m_step(step), m_counter(counter) {}
    void setStep(const QString& text) override
    {
        m_step->setText(text);
        // The counter is cleared at each new step so the previous step's count is not shown
        // against it.
        m_counter->clear();
    }
    void setProgress(qint64 value, qint64 maximum) override
    {
        m_counter->setText(QString::number(value) + u" / "_s + QString::number(maximum));
    }
    // Clicks and keys are not handled during the run, but paint and other events are. A close
    // request can still arrive this way, which is why closeEvent checks m_running.
    void keepAlive() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    QLabel* m_step;
    QLabel* m_counter;
};

} // namespace

TFConvertFromLirado3::TFConvertFromLirado3(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_directory(new QLineEdit(u"C:\\LiradoK"_s, this))
    , m_start(new QPushButton(u"Démarrer la conversion"_s, this))
    , m_step(new QLabel(this))
    , m_counter(new QLabel(this))
    , m_messages(new QListWidget(this))
{
    setObjectName(u"TFConvertFromLirado3"_s);
    setWindowTitle(u"Conversion Lirado3 -> Lirado4"_s);

    auto* browse = new QToolButton(this);
    browse->setText(u"…"_s);
    auto* directoryRow = new QHBoxLayout;
    directoryRow->addWidget(new QLabel(u"Répertoire du Lirado 3 :"_s, this));
    directoryRow->addWidget(m_directory, 1);
    directoryRow->addWidget(browse);
    directoryRow->addWidget(m_start);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_step, 1);
    progressRow->addWidget(m_counter);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(directoryRow);
    layout->addLayout(progressRow);
    layout->addWidget(m_messages, 1);

    connect(browse, &QToolButton::clicked, this, &TFConvertFromLirado3::chooseDirectory);
    connect(m_start, &QPushButton::clicked, this, &TFConvertFromLirado3::demarrer);
    WindowPlacement::keep(this, u"ConvertFromLirado3"_s);
}

void TFConvertFromLirado3::chooseDirectory()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, u"Répertoire du Lirado 3"_s, m_directory->text());
    // Native separators keep the backslash form the default directory is written in.
    if (!chosen.isEmpty())
        m_directory->setText(QDir::toNativeSeparators(chosen));
}

void TFConvertFromLirado3::demarrer()
{
    // The flag is set for the whole run, so a call made while it is running returns at once.
    if (m_running)
        return;
    m_running = true;
    m_start->setEnabled(false);
    m_messages->clear();
    LabelProgress progress(m_step, m_counter);
    try {
        const ConversionFromPreviousVersion::Outcome outcome =
            ConversionFromPreviousVersion(m_db, progress).run(m_directory->text().trimmed());
        m_messages->addItems(outcome.messages);
        m_messages->scrollToBottom();
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    // Clearing both labels and re-enabling the button happen on both paths, with m_running cleared
    // last.
    m_step->clear();
    m_counter->clear();
    m_start->setEnabled(true);
    m_running = false;
}

void TFConvertFromLirado3::closeEvent(QCloseEvent* event)
{
    // Closing mid-run would destroy the labels the conversion is writing to.
    if (m_running) {
        // Ignoring the event keeps the window open until the run returns.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
