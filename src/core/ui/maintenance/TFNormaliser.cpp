/*
 * Runs Normaliser over the database from a modal dialog with one "Démarrer" button. BarProgress
 * adapts the Progress interface to the dialog's bar, whose range is preset to the number of
 * Normaliser statements. During a run the button is disabled, and a DatabaseError is shown through
 * the prompter.
 */
#include "core/ui/maintenance/TFNormaliser.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "core/maintenance/Normaliser.h"
#include "core/ui/WaitCursor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

class BarProgress final : public Progress {
public:
    explicit BarProgress(QProgressBar* bar) : m_bar(bar) {}
    // Step names are dropped; the dialog has no label to show them.
    void setStep(const QString&) override {}
    // The maximum is set again on each report, so the bar follows whatever total Normaliser
    // passes, not only the preset range.
    void setProgress(qint64 value, qint64 maximum) override
    {
        m_bar->setMaximum(int(maximum));
        m_bar->setValue(int(value));
    }
    // Repaints the bar while the run holds the event loop; clicks and keys wait, so "Démarrer"
    // cannot be pressed again mid-run.
    void keepAlive() override { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    QProgressBar* m_bar;
};

} // namespace

TFNormaliser::TFNormaliser(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , BDemarrer(new QPushButton(u"Démarrer"_s, this))
    , m_bar(new QProgressBar(this))
{
    setWindowTitle(u"Normalisation des fiches"_s);
    setModal(true);

    auto* text = new QLabel(u"Cette opération est inoffensive. Elle place la valeur 0 (zéro) là où aucune valeur "
                            u"n'a été saisie. Cela permet d'éviter certaines erreurs dues à des saisies "
                            u"incomplètes. Vous pouvez exécuter cette procédure aussi souvent que vous le "
                            u"souhaitez."_s,
                            this);
    text->setWordWrap(true);

    // Preset so the bar reads 0 of N before the first run.
    m_bar->setRange(0, int(Normaliser::statements().size()));
    m_bar->setValue(0);
    connect(BDemarrer, &QPushButton::clicked, this, &TFNormaliser::demarrer);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BDemarrer);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addWidget(m_bar);

    resize(420, 170);
}

void TFNormaliser::demarrer()
{
    // Re-enabled after the try block, so the button comes back after both a success and an error.
    BDemarrer->setEnabled(false);
    // A second run starts the bar from zero again.
    m_bar->setValue(0);
    try {
        WaitCursor wait;
        BarProgress progress(m_bar);
        Normaliser(m_db, progress).run();
    } catch (const DatabaseError& e) {
        m_prompter->error(e.message());
    }
    BDemarrer->setEnabled(true);
}
