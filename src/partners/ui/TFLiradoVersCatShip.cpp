/*
 * A window that writes a Catalog Shipment file for a receiving partner. The user picks the file
 * path, the sending company and the receiving partner. creer builds the export options with
 * today's date and runs CatalogShipmentExport with the prompter and a progress on the bar. The
 * result's message is shown only when a file was written. The create button is disabled for the
 * run and enabled again afterwards, whether the export returned or raised a DatabaseError.
 */
#include "partners/ui/TFLiradoVersCatShip.h"

#include "core/DatabaseError.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/settings/SettingsLookups.h"
#include "core/ui/WindowPlacement.h"
#include "partners/CatalogShipmentExport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The window's progress bar, repainted between two works.
class BarProgress final : public Progress {
public:
    explicit BarProgress(QProgressBar* bar) : m_bar(bar) {}
    // QProgressBar replaces %p with the percentage, so the bar reads the step's text followed by
    // the percent done.
    void setStep(const QString& text) override { m_bar->setFormat(text + u" %p %"_s); }
    void setProgress(qint64 value, qint64 maximum) override
    {
        // The maximum and value come from the export's own counts.
        m_bar->setMaximum(int(maximum));
        m_bar->setValue(int(value));
    }
    // Clicks and keys are not handled between two works; the bar is still repainted.
    void keepAlive() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    QProgressBar* m_bar;
};

// Each item keeps its key as data, which creer reads back with currentData.
void fill(QComboBox* box, const QList<LookupItem>& items)
{
    for (const LookupItem& item : items)
        box->addItem(item.label, item.key);
}

} // namespace

TFLiradoVersCatShip::TFLiradoVersCatShip(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_file(new QLineEdit(this))
    , m_company(new QComboBox(this))
    , m_partner(new QComboBox(this))
    , m_bar(new QProgressBar(this))
    , m_create(new QPushButton(u"Créer Catalog Shipment"_s, this))
{
    setObjectName(u"TFLiradoVersCatShip"_s);
    setWindowTitle(u"Export lirado vers Catalog Shipment"_s);
    fill(m_company, settingslookups::companies(db));
    fill(m_partner, settingslookups::partners(db));
    // Nothing is selected at first; currentData is then invalid and its toLongLong gives 0.
    m_company->setCurrentIndex(-1);
    m_partner->setCurrentIndex(-1);
    m_bar->setValue(0);

    auto* browse = new QToolButton(this);
    browse->setText(u"…"_s);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(u"Sauver vers :"_s, fileRow);
    form->addRow(u"Société d'envoi :"_s, m_company);
    form->addRow(u"Tiers Receveur :"_s, m_partner);
    auto* cancel = new QPushButton(u"Annuler"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_create);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_bar);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(browse, &QToolButton::clicked, this, &TFLiradoVersCatShip::chooseFile);
    connect(m_create, &QPushButton::clicked, this, &TFLiradoVersCatShip::creer);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    WindowPlacement::keep(this, u"LiradoVersCatShip"_s);
}

void TFLiradoVersCatShip::chooseFile()
{
    // With an empty field the dialog opens in the program's directory.
    const QString start = m_file->text().isEmpty() ? QCoreApplication::applicationDirPath() : m_file->text();
    // The overwrite question is asked by the export, through the prompter.
    const QString chosen = QFileDialog::getSaveFileName(this, u"Sauver vers"_s, start, {}, nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        m_file->setText(chosen);
}

void TFLiradoVersCatShip::creer()
{
    CatalogShipmentExport::Options options;
    options.companyId = m_company->currentData().toLongLong();
    options.partnerId = m_partner->currentData().toLongLong();
    // The path is trimmed so that spaces typed around it do not reach the export.
    options.filePath = m_file->text().trimmed();
    options.date = QDate::currentDate();
    // The button stays disabled while the export runs, until the reset below.
    m_create->setEnabled(false);
    BarProgress progress(m_bar);
    try {
        const CatalogShipmentExport::Result result = CatalogShipmentExport(m_db, m_prompter, progress).run(options);
        // When nothing was written this window shows nothing; a DatabaseError goes to the
        // prompter.
        if (result.written)
            m_prompter.inform(result.message);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    // The bar goes back to empty after every run, whether it succeeded or failed.
    m_bar->reset();
    m_create->setEnabled(true);
}
