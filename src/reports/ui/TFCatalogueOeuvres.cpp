/*
 * Builds the works catalogue window: a company, the sort order, which holder details to show and
 * OK/Annuler. followHolders keeps the two share options usable only while the holders option is
 * ticked. ok() turns the inputs into workcatalogue::Options and reads the works and the company
 * name under a wait cursor. It hands the listing to the viewer set by setReportViewer or else to
 * the print preview. Database failures go to the prompter.
 */
#include "reports/ui/TFCatalogueOeuvres.h"

#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/settings/SettingsLookups.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "reports/WorkCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFCatalogueOeuvres::TFCatalogueOeuvres(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_companies(new QComboBox(this))
    , m_byCocv(new QRadioButton(u"COCV (code oeuvre SACEM)"_s, this))
    , m_byCotage(new QRadioButton(u"N° de cotage"_s, this))
    , m_byTitle(new QRadioButton(u"Titre"_s, this))
    , m_holders(new QCheckBox(u"Afficher les Ayants Droit Commerciaux"_s, this))
    , m_sacemShares(new QCheckBox(u"Afficher leurs quote-parts Sacem"_s, this))
    , m_commercialShares(new QCheckBox(u"Afficher leurs quote-parts Commerciales"_s, this))
    , m_ok(new QPushButton(u"OK"_s, this))
{
    setWindowTitle(u"Catalogue des oeuvres"_s);
    m_companies->setMinimumContentsLength(30);
    auto* form = new QFormLayout;
    form->addRow(u"Société"_s, m_companies);

    auto* order = new QGroupBox(u"Trier par"_s, this);
    auto* orders = new QVBoxLayout(order);
    orders->addWidget(m_byCocv);
    orders->addWidget(m_byCotage);
    orders->addWidget(m_byTitle);
    // COCV is checked at the start; ok() also falls back to it when neither of the other two
    // buttons is checked.
    m_byCocv->setChecked(true);

    auto* shares = new QVBoxLayout;
    shares->addWidget(m_holders);
    // The percentages belong to the holders: indented under their option.
    for (QCheckBox* option : {m_sacemShares, m_commercialShares}) {
        auto* indented = new QHBoxLayout;
        indented->addSpacing(20);
        indented->addWidget(option);
        shares->addLayout(indented);
    }

    auto* cancel = new QPushButton(u"Annuler"_s, this);
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(order);
    layout->addLayout(shares);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_holders, &QCheckBox::toggled, this, &TFCatalogueOeuvres::followHolders);
    connect(m_ok, &QPushButton::clicked, this, &TFCatalogueOeuvres::ok);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // A failure leaves the window open; ok() refuses to run while no company is chosen.
    try {
        for (const LookupItem& company : settingslookups::companies(m_db))
            m_companies->addItem(company.label, company.key);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    // Called once so the share options start disabled, matching the unticked holders option.
    followHolders();
    resize(460, 320);
}

void TFCatalogueOeuvres::followHolders()
{
    m_sacemShares->setEnabled(m_holders->isChecked());
    m_commercialShares->setEnabled(m_holders->isChecked());
}

void TFCatalogueOeuvres::ok()
{
    // The index is -1 when the list is empty, since the first item added becomes the current one.
    if (m_companies->currentIndex() < 0) {
        m_prompter.error(u"Choisissez une société."_s);
        m_companies->setFocus();
        return;
    }
    using workcatalogue::Order;
    // The order is Cotage, then Titre, else Cocv. A share option counts only with the holders
    // ticked: with the holders unticked and "quote-parts Sacem" still ticked, the Sacem flag is
    // false.
    const workcatalogue::Options options{
        m_companies->currentData().toInt(),
        m_byCotage->isChecked() ? Order::Cotage : m_byTitle->isChecked() ? Order::Titre : Order::Cocv,
        m_holders->isChecked(), m_holders->isChecked() && m_sacemShares->isChecked(),
        m_holders->isChecked() && m_commercialShares->isChecked()};
    TableReport listing;
    try {
        WaitCursor wait;
        // The works and the company name are read inside one try, so a failure in either shows
        // nothing.
        listing = workcatalogue::report(workcatalogue::works(m_db, options),
                                        workcatalogue::companyName(m_db, options.company), options);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    // A viewer set receives the same listing that the preview would show.
    if (m_viewer)
        m_viewer(listing);
    else
        ReportPreview::preview(listing, m_prompter, this, windowTitle());
}
