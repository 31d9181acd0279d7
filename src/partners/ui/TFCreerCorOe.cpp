/*
 * The window that gives every work without a code for the chosen partner a new one. The partner
 * box lists the partners from the settings, and the start button is enabled only once one is
 * chosen. demarrer calls createAll with the partner's key and the "A partir de" value, reporting
 * progress on the bar. It then shows the result through the prompter and closes after a success or
 * when every work already has a code. m_busy blocks a second start and any close during the run.
 */
#include "partners/ui/TFCreerCorOe.h"

#include "core/DatabaseError.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/settings/SettingsLookups.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowPlacement.h"
#include "partners/WorkCorrespondences.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

class BarProgress final : public Progress {
public:
    // Only the bar is shown here, so step texts are dropped.
    explicit BarProgress(QProgressBar* bar) : m_bar(bar) {}
    void setStep(const QString&) override {}
    void setProgress(qint64 value, qint64 maximum) override
    {
        // The maximum is the number of works to number and the value the number already created.
        m_bar->setMaximum(int(maximum));
        m_bar->setValue(int(value));
    }
    // Clicks and keys are not handled while the codes are written; the bar is still repainted.
    void keepAlive() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    QProgressBar* m_bar;
};

} // namespace

TFCreerCorOe::TFCreerCorOe(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_partner(new QComboBox(this))
    , m_from(new QSpinBox(this))
    , m_start(new QPushButton(u"Démarrer"_s, this))
    , m_bar(new QProgressBar(this))
    , m_running(new QLabel(u"Traitement en cours"_s, this))
{
    setObjectName(u"TFCreerCorOe"_s);
    setWindowTitle(u"Créer des correpondances d'oeuvres"_s);
    for (const LookupItem& partner : settingslookups::partners(db))
        m_partner->addItem(partner.label, partner.key);
    m_partner->setMaxVisibleItems(20);
    // No partner is selected at first, so the start button begins disabled.
    m_partner->setCurrentIndex(-1);
    // The range matches the seven digits a code may have.
    m_from->setRange(1, 9999999);
    m_from->setValue(1);
    m_start->setDefault(true);
    m_bar->setTextVisible(false);
    m_bar->hide();
    m_running->hide();

    auto* form = new QFormLayout;
    form->addRow(u"Tiers"_s, m_partner);
    form->addRow(u"A partir de"_s, m_from);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_start, 0, Qt::AlignRight);
    layout->addWidget(m_running);
    layout->addWidget(m_bar);
    layout->addStretch(1);

    const auto partnerChosen = [this] { m_start->setEnabled(m_partner->currentIndex() >= 0); };
    connect(m_partner, &QComboBox::currentIndexChanged, this, partnerChosen);
    // Called once so the button's first state follows the empty selection.
    partnerChosen();
    connect(m_start, &QPushButton::clicked, this, &TFCreerCorOe::demarrer);
    WindowPlacement::keep(this, u"CreerCorOe"_s);
}

void TFCreerCorOe::demarrer()
{
    // Nothing happens without a partner or while a run is going on.
    if (m_partner->currentIndex() < 0 || m_busy)
        return;
    m_busy = true;
    m_start->setEnabled(false);
    m_bar->show();
    m_running->show();
    WorkCorrespondences::Bulk bulk;
    BarProgress progress(m_bar);
    try {
        WaitCursor wait;
        // The item's data is the partner's key stored by addItem.
        bulk = WorkCorrespondences(m_db).createAll(m_partner->currentData().toLongLong(), m_from->value(), progress);
    } catch (const DatabaseError& failure) {
        // A database failure becomes a refusal, so it is shown the same way and the window stays
        // open.
        bulk.refusal = failure.message();
    }
    m_busy = false;
    m_bar->hide();
    m_running->hide();
    m_start->setEnabled(true);
    if (!bulk.refusal.isEmpty()) {
        m_prompter.inform(bulk.refusal);
        // Only "every work has one" closes the window; after a busy lock it stays open so the user
        // can start again.
        if (bulk.everyWorkHasOne)
            close();
        return;
    }
    // A run that went through shows its count of codes and closes the window.
    m_prompter.inform(u"Création de "_s + QString::number(bulk.created) + u" code(s) terminée."_s);
    close();
}

void TFCreerCorOe::closeEvent(QCloseEvent* event)
{
    // The codes of a run are written together or not at all: it finishes first.
    if (m_busy) {
        // Ignoring the event keeps the window open until createAll returns.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
