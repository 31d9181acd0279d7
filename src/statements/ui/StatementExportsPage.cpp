/*
 * Builds the export page: three tick boxes, each with a folder field and a browse button, plus a
 * partner list for the royalty export filled from the database. A tick enables its own folder and
 * button, and the royalty tick also enables the partner list. choices() turns each ticked box into
 * one export choice. restore and save keep only the royalty folder and partner, and the folder
 * dialog goes through a replaceable chooser.
 */
#include "statements/ui/StatementExportsPage.h"

#include "core/Database.h"
#include "core/Preferences.h"
#include "core/Prompter.h"
#include "statements/StatementLookups.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These are the value names stored under preferencesKey().
const QString kRoyaltyFolder = u"roypath"_s;
const QString kThirdParty = u"tiersid"_s;

} // namespace

QString StatementExportsPage::preferencesKey()
{
    return u"ImpressionDecomptes"_s;
}

StatementExportsPage::StatementExportsPage(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_royalty(new QCheckBox(u"Exporter les décomptes au format Royalty statement"_s, this))
    , m_royaltyFolder(new QLineEdit(this))
    , m_thirdParty(new QComboBox(this))
    , m_xlsx(new QCheckBox(u"Exporter les décomptes au format XLS (Excel)"_s, this))
    , m_xlsxFolder(new QLineEdit(this))
    , m_csv(new QCheckBox(u"Exporter les décomptes au format CSV"_s, this))
    , m_csvFolder(new QLineEdit(this))
{
    // By default the directory dialog opens at the folder already typed. setFolderChooser can
    // replace it.
    m_chooseFolder = [this](const QString& caption, const QString& proposed) {
        return QFileDialog::getExistingDirectory(this, caption, proposed);
    };

    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    int row = 0;
    // Each export takes two grid rows: the tick across all four columns, then the label, folder
    // field and browse button. The call order also fixes m_browse as royalty, xlsx, csv, which
    // updateEnabled reads by index.
    const auto addExport = [&](QCheckBox* tick, QLineEdit* folder) {
        grid->addWidget(tick, row++, 0, 1, 4);
        grid->addWidget(new QLabel(u"Dossier"_s, this), row, 1);
        grid->addWidget(folder, row, 2);
        grid->addWidget(folderButton(folder, tick->text()), row++, 3);
    };
    addExport(m_royalty, m_royaltyFolder);
    // The partner row sits between the royalty folder and the xlsx export, so it belongs visibly
    // to the royalty export.
    grid->addWidget(new QLabel(u"Tiers"_s, this), row, 1);
    grid->addWidget(m_thirdParty, row++, 2, 1, 2);
    addExport(m_xlsx, m_xlsxFolder);
    addExport(m_csv, m_csvFolder);
    grid->setColumnMinimumWidth(0, 20);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);

    for (QCheckBox* tick : {m_royalty, m_xlsx, m_csv})
        connect(tick, &QCheckBox::toggled, this, &StatementExportsPage::updateEnabled);

    // If loading partners fails, the error is reported, the list stays empty and the page still
    // builds.
    try {
        for (const LookupItem& tiers : statementlookups::thirdParties(db))
            m_thirdParty->addItem(tiers.label, tiers.key);
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
    }
    // Tick boxes start unchecked without emitting toggled, so this call puts the fields into their
    // initial disabled state.
    updateEnabled();
}

QToolButton* StatementExportsPage::folderButton(QLineEdit* field, const QString& caption)
{
    auto* button = new QToolButton(this);
    button->setText(u"..."_s);
    connect(button, &QToolButton::clicked, this, [this, field, caption] {
        // A cancelled dialog returns empty and leaves the field unchanged. A chosen path is shown
        // with native separators.
        const QString chosen = m_chooseFolder ? m_chooseFolder(caption, field->text()) : QString();
        if (!chosen.isEmpty())
            field->setText(QDir::toNativeSeparators(chosen));
    });
    m_browse.append(button);
    return button;
}

void StatementExportsPage::updateEnabled()
{
    const bool ticked[] = {m_royalty->isChecked(), m_xlsx->isChecked(), m_csv->isChecked()};
    QLineEdit* folders[] = {m_royaltyFolder, m_xlsxFolder, m_csvFolder};
    for (int i = 0; i < 3; ++i) {
        folders[i]->setEnabled(ticked[i]);
        m_browse.at(i)->setEnabled(ticked[i]);
    }
    m_thirdParty->setEnabled(ticked[0]);
}

QList<StatementExportChoice> StatementExportsPage::choices() const
{
    QList<StatementExportChoice> list;
    if (m_royalty->isChecked()) {
        StatementExportChoice c;
        c.folder = m_royaltyFolder->text().trimmed();
        c.royalty = true;
        // With an empty partner list the current index is -1, so the partner id becomes 0.
        c.tiersId = m_thirdParty->currentIndex() >= 0 ? m_thirdParty->currentData().toInt() : 0;
        list.append(c);
    }
    if (m_xlsx->isChecked()) {
        StatementExportChoice c;
        c.folder = m_xlsxFolder->text().trimmed();
        c.spreadsheet = true;
        list.append(c);
    }
    if (m_csv->isChecked()) {
        StatementExportChoice c;
        c.folder = m_csvFolder->text().trimmed();
        c.text = true;
        list.append(c);
    }
    return list;
}

void StatementExportsPage::restore()
{
    m_royaltyFolder->setText(Preferences::value(preferencesKey(), kRoyaltyFolder).toString());
    bool stored = false;
    // toInt reports failure when nothing convertible is stored. In that case, or when the stored
    // id is no longer in the list, the current partner is left as it is.
    const int id = Preferences::value(preferencesKey(), kThirdParty).toInt(&stored);
    const int index = stored ? m_thirdParty->findData(id) : -1;
    if (index >= 0)
        m_thirdParty->setCurrentIndex(index);
}

void StatementExportsPage::save() const
{
    // Nothing is saved unless the royalty export is ticked, so the previously stored folder and
    // partner stay.
    if (!m_royalty->isChecked())
        return;
    Preferences::setValue(preferencesKey(), kRoyaltyFolder, m_royaltyFolder->text().trimmed());
    // With an empty partner list, only the folder is saved.
    if (m_thirdParty->currentIndex() >= 0)
        Preferences::setValue(preferencesKey(), kThirdParty, m_thirdParty->currentData());
}
