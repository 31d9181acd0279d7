/*
 * Builds the holders' catalogue window and prints the catalogues it describes. The constructor
 * lays out a name-prefix field, a two-way order choice and three share options. ok() packs these
 * into holdercatalogues::Options, reads the holders' works and builds the report under a wait
 * cursor, then shows it in the report viewer or the print preview. Database failures are reported
 * and stop the action.
 */
#include "reports/ui/TFImprimeCatalogueAd.h"

#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "reports/HolderCatalogues.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFImprimeCatalogueAd::TFImprimeCatalogueAd(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_name(new QLineEdit(this))
    , m_byCocv(new QRadioButton(u"Code oeuvre SACEM (cocv)"_s, this))
    , m_byTitle(new QRadioButton(u"Titre de l'oeuvre"_s, this))
    , m_copublishers(new QCheckBox(u"Afficher les co-éditeurs"_s, this))
    , m_subpublishers(new QCheckBox(u"Afficher les sous-éditeurs"_s, this))
    , m_commercial(new QCheckBox(u"Afficher les ayants droit commerciaux"_s, this))
    , m_ok(new QPushButton(u"OK"_s, this))
{
    setWindowTitle(u"Catalogues d'ayants droit"_s);
    // The name prefix can hold at most 40 characters.
    m_name->setMaxLength(40);

    auto* order = new QGroupBox(u"Trier par..."_s, this);
    auto* orders = new QVBoxLayout(order);
    orders->addWidget(m_byCocv);
    orders->addWidget(m_byTitle);
    // Ordering by cocv is the default; ok() uses Titre only when that button is checked.
    m_byCocv->setChecked(true);

    auto* cancel = new QPushButton(u"Annuler"_s, this);
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Début du nom des ayants droit :"_s, this));
    layout->addWidget(m_name);
    layout->addWidget(order);
    layout->addWidget(m_copublishers);
    layout->addWidget(m_subpublishers);
    layout->addWidget(m_commercial);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &TFImprimeCatalogueAd::ok);
    // Pressing Enter in the name field runs the same action as "OK".
    connect(m_name, &QLineEdit::returnPressed, this, &TFImprimeCatalogueAd::ok);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    resize(420, 320);
}

void TFImprimeCatalogueAd::ok()
{
    using holdercatalogues::Order;
    // Built field by field in the struct's order: the prefix text, the order, then the
    // co-publisher, sub-publisher and commercial flags. An empty name is passed on as is.
    const holdercatalogues::Options options{m_name->text(),
                                            m_byTitle->isChecked() ? Order::Titre : Order::Cocv,
                                            m_copublishers->isChecked(), m_subpublishers->isChecked(),
                                            m_commercial->isChecked()};
    TableReport listing;
    try {
        WaitCursor wait;
        // The same options drive both the query and the layout of the report.
        listing = holdercatalogues::report(holdercatalogues::holderWorks(m_db, options), options);
    } catch (const DatabaseError& failure) {
        // The wait cursor has already ended when the error is shown, and no catalogue is
        // displayed.
        m_prompter.error(failure.message());
        return;
    }
    // This window has no spreadsheet output: the listing goes only to the viewer or the print
    // preview.
    if (m_viewer)
        m_viewer(listing);
    else
        ReportPreview::preview(listing, m_prompter, this, windowTitle());
}
