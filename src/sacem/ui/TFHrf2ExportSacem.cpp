#include "sacem/ui/TFHrf2ExportSacem.h"

#include "core/Database.h"
#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "sacem/Hrf2Export.h"
#include "sacem/Hrf2Reports.h"
#include "sacem/ui/Hrf2WindowParts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

const QString kPreferences = u"Hrf2ExportSacem"_s;

class BarProgress final : public Progress {
public:
    explicit BarProgress(QProgressBar* bar) : m_bar(bar) {}
    void setStep(const QString&) override {}
    void setProgress(qint64 value, qint64 maximum) override
    {
        m_bar->setMaximum(int(maximum));
        m_bar->setValue(int(value));
    }
    void keepAlive() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    QProgressBar* m_bar;
};

// Page Up and Page Down move by 50 titles, the arrows by one.
class TitleCountBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    void stepBy(int steps) override { QSpinBox::stepBy(std::abs(steps) >= 10 ? steps / 10 * 50 : steps); }
};

} // namespace

QString TFHrf2ExportSacem::defaultFolder()
{
    const QString last = Preferences::value(kPreferences, u"Dossier"_s).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

TFHrf2ExportSacem::TFHrf2ExportSacem(Database& db, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_file(new QLineEdit(this))
    , m_date(new QDateEdit(QDate::currentDate(), this))
    , m_maximum(new TitleCountBox(this))
    , m_company(new QComboBox(this))
    , m_import(hrf2window::importNumberField(db, prompter, this))
    , m_bar(new QProgressBar(this))
{
    setObjectName(u"TFHrf2ExportSacem"_s);
    m_showReport = [this](const TableReport& report) { ReportPreview::preview(report, m_prompter, this); };
    setWindowTitle(u"Export HRF2 vers Sacem"_s);
    m_file->setText(QDir(defaultFolder()).filePath(Hrf2Export::defaultFileName(QDate::currentDate())));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(u"dd/MM/yyyy"_s);
    m_maximum->setRange(0, 999999);
    m_maximum->setValue(450);
    try {
        QSqlQuery q = m_db.select(u"SELECT id, nom FROM societes ORDER BY id"_s);
        while (q.next())
            m_company->addItem(q.value(1).toString(), q.value(0));
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }

    auto* browse = new QToolButton(this);
    browse->setText(u"..."_s);
    connect(browse, &QToolButton::clicked, this, &TFHrf2ExportSacem::chooseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(u"Exporter vers"_s, fileRow);
    form->addRow(u"Date de déclaration Sacem"_s, m_date);
    form->addRow(u"Nombre max de titres à déposer"_s, m_maximum);
    form->addRow(u"Société"_s, m_company);
    form->addRow(u"N'exporter que les oeuvres incluses dans l'import n°"_s, m_import);

    auto* run = new QPushButton(u"Exporter"_s, this);
    auto* cancel = new QPushButton(u"Annuler"_s, this);
    connect(run, &QPushButton::clicked, this, &TFHrf2ExportSacem::exporter);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(cancel);

    m_bar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
    resize(640, sizeHint().height());
}

void TFHrf2ExportSacem::chooseFile()
{
    const QString chosen = QFileDialog::getSaveFileName(this, u"Exporter vers"_s, m_file->text(),
                                                        u"Fichiers texte (*.txt);;Tous les fichiers (*)"_s, nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        m_file->setText(QDir::toNativeSeparators(chosen));
}

bool TFHrf2ExportSacem::exporter()
{
    Hrf2Export::Options options;
    options.filePath = QDir::fromNativeSeparators(m_file->text().trimmed());
    if (options.filePath.isEmpty()) {
        m_prompter.error(u"Vous devez choisir un fichier"_s);
        return false;
    }
    if (m_company->currentIndex() < 0) {
        m_prompter.error(u"Vous devez choisir une société."_s);
        return false;
    }
    if (!hrf2window::readImportNumber(m_import, m_prompter, options.importNumber))
        return false;
    options.companyId = m_company->currentData().toInt();
    options.declarationDate = m_date->date();
    options.maxWorks = m_maximum->value();

    BarProgress progress(m_bar);
    Hrf2Export exporter(m_db, m_prompter, progress);
    Hrf2Export::Outcome outcome;
    {
        WaitCursor wait;
        outcome = exporter.run(options);
    }
    if (outcome != Hrf2Export::Outcome::Exported)
        return false;
    Preferences::setValue(kPreferences, u"Dossier"_s, QFileInfo(options.filePath).absolutePath());
    m_showReport(hrf2reports::exportCheck(exporter.report(), exporter.exportNumber()));
    m_prompter.inform(exporter.finalMessage());
    accept();
    return true;
}
