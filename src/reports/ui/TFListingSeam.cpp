/*
 * Builds the "Listing SEAM" window: the constructor fills a list of accounting periods, and ok()
 * computes and shows the SEAM listing of the chosen one. Each list entry stores the period id as
 * item data; ok() reads the period again by that id before computing, then shows the report in the
 * viewer or the print preview.
 */
#include "reports/ui/TFListingSeam.h"

#include "core/AccountPeriods.h"
#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "reports/SeamListing.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFListingSeam::TFListingSeam(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_periods(new QComboBox(this))
    , m_ok(new QPushButton(u"OK"_s, this))
{
    setWindowTitle(u"Listing SEAM"_s);
    // Keeps the combo wide enough for about 30 characters, whatever the labels are.
    m_periods->setMinimumContentsLength(30);
    auto* form = new QFormLayout;
    form->addRow(u"Période"_s, m_periods);

    auto* cancel = new QPushButton(u"Annuler"_s, this);
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &TFListingSeam::ok);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // A database failure while filling is reported but the window is still built; the list keeps
    // whatever was added before the failure, possibly nothing.
    try {
        // Latest first, as every window asking for a period offers them.
        for (const accountperiods::Period& p : accountperiods::all(m_db))
            m_periods->addItem(p.libelle.isEmpty() ? QString::number(p.annee) : p.libelle, p.id);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    resize(420, 140);
}

void TFListingSeam::ok()
{
    // An index below zero means an empty list, for example after the filling failed.
    if (m_periods->currentIndex() < 0) {
        m_prompter.error(u"Choisissez une période."_s);
        m_periods->setFocus();
        return;
    }
    TableReport listing;
    try {
        WaitCursor wait;
        // The period is reread by id because the list was filled when the window opened and the
        // row may have gone since.
        const std::optional<accountperiods::Period> period = accountperiods::find(m_db, m_periods->currentData().toInt());
        if (!period) {
            m_prompter.error(u"Cette période n'existe plus."_s);
            // This return leaves the try block, so the wait cursor ends before nothing is shown.
            return;
        }
        // compute and report both run inside the try, so a failure in either is reported and
        // nothing is displayed.
        listing = seamlisting::report(seamlisting::compute(m_db, *period));
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    if (m_viewer)
        m_viewer(listing);
    else
        ReportPreview::preview(listing, m_prompter, this, windowTitle());
}
