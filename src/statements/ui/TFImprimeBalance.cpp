/*
 * Lists the account periods and computes the balance of the chosen one, either to preview it as a
 * table or to export it as an xlsx workbook. Both actions go through computeBalance, which reads
 * the period again and reports when it no longer exists. The export proposes a file in the last
 * folder used, which is kept in the preferences. It asks about overwriting through the prompter
 * and then hands the writing to accountbalance::exportXlsx.
 */
#include "statements/ui/TFImprimeBalance.h"

#include "core/Database.h"
#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "statements/AccountBalance.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The preference section and key under which the export folder is remembered.
const QString kPreferenceKey = u"ImprimeBalance"_s;
const QString kFolderName = u"DossierExport"_s;

} // namespace

TFImprimeBalance::TFImprimeBalance(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_periods(new QComboBox(this))
    , m_preview(new QPushButton(u"Aperçu"_s, this))
    , m_export(new QPushButton(u"Export Excel"_s, this))
{
    setWindowTitle(u"Balance"_s);

    auto* warning = new QLabel(u"ATTENTION : Il est indispensable d'effectuer d'abord le calcul du décompte sur la "
                               u"même période pour que la balance soit correcte."_s,
                               this);
    warning->setWordWrap(true);
    warning->setStyleSheet(u"color: #b00000; font-weight: bold;"_s);

    auto* form = new QFormLayout;
    form->addRow(u"Période"_s, m_periods);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_preview);
    buttons->addWidget(m_export);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_preview, &QPushButton::clicked, this, &TFImprimeBalance::apercu);
    connect(m_export, &QPushButton::clicked, this, &TFImprimeBalance::exporterExcel);

    // The default chooser, which setFileChooser can replace.
    m_chooseFile = [this](const QString& caption, const QString& proposed, const QString& filter) {
        // The overwrite question goes through the prompter like every other.
        return QFileDialog::getSaveFileName(this, caption, proposed, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };

    try {
        for (const accountperiods::Period& p : accountperiods::all(db))
            m_periods->addItem(p.libelle.isEmpty() ? QString::number(p.annee) : p.libelle, p.id);
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
    }
    // With no period, whether none exists or the lookup failed, both buttons are disabled.
    const bool any = m_periods->count() > 0;
    m_preview->setEnabled(any);
    m_export->setEnabled(any);
}

std::optional<accountbalance::Balance> TFImprimeBalance::computeBalance()
{
    if (m_periods->currentIndex() < 0) {
        m_prompter.error(u"Choisissez une période."_s);
        return std::nullopt;
    }
    try {
        WaitCursor wait;
        const std::optional<accountperiods::Period> period =
            accountperiods::find(m_db, m_periods->currentData().toInt());
        if (!period) {
            m_prompter.error(u"Cette période n'existe plus."_s);
            return std::nullopt;
        }
        // No progress is shown, and the wait cursor stands for it until the return.
        SilentProgress progress;
        return accountbalance::compute(m_db, *period, progress);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return std::nullopt;
    }
}

void TFImprimeBalance::apercu()
{
    const std::optional<accountbalance::Balance> balance = computeBalance();
    if (!balance)
        return;
    const TableReport table = accountbalance::table(*balance);
    if (m_viewer)
        m_viewer(table);
    else
        ReportPreview::preview(table, m_prompter, this, windowTitle());
}

void TFImprimeBalance::exporterExcel()
{
    const std::optional<accountbalance::Balance> balance = computeBalance();
    if (!balance)
        return;
    // The folder defaults to the home folder until an export has saved one.
    const QString folder = Preferences::value(kPreferenceKey, kFolderName, QDir::homePath()).toString();
    // For a balance of year Y, the proposal is "Balance Y.xlsx" in that folder.
    const QString proposed = QDir(folder).filePath(u"Balance "_s + QString::number(balance->year) + u".xlsx"_s);
    // Without a chooser the path stays empty and the export stops.
    QString path = m_chooseFile ? m_chooseFile(u"Export Excel"_s, proposed, u"Classeurs Excel (*.xlsx)"_s)
                                : QString();
    if (path.isEmpty())
        return;
    // A name without a suffix, such as "Balance", becomes "Balance.xlsx", while a name with
    // another suffix is kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += u".xlsx"_s;
    // The default answer is No, and any answer other than Yes gives up.
    if (QFileInfo::exists(path)
        && m_prompter.ask(u"Remplacer le fichier existant ?"_s, Choices::YesNo, Answer::No) != Answer::Yes)
        return;
    // The folder is saved once the path is settled and before the write, so it is kept even if the
    // write fails.
    Preferences::setValue(kPreferenceKey, kFolderName, QFileInfo(path).absolutePath());
    QString error;
    bool written = false;
    {
        WaitCursor wait;
        written = accountbalance::exportXlsx(*balance, path, &error);
    }
    if (!written) {
        // The message is the one that exportXlsx put into error.
        m_prompter.error(error);
        return;
    }
    m_prompter.inform(u"Export terminé !"_s);
}
