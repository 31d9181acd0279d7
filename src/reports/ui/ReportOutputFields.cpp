/*
 * Builds the "Sortie" box that chooses between the print preview and a spreadsheet file. The file
 * name field and its browse button are enabled only while the spreadsheet is chosen. The button
 * fills the field from a save dialog, and callers read the choice and the typed name through
 * toSpreadsheet and typedFileName.
 */
#include "reports/ui/ReportOutputFields.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ReportOutputFields::ReportOutputFields(QWidget* parent)
    : QWidget(parent)
    , m_preview(new QRadioButton(u"Aperçu / Impression / PDF"_s, this))
    , m_spreadsheet(new QRadioButton(u"Fichier Excel"_s, this))
    , m_fileName(new QLineEdit(this))
{
    auto* box = new QGroupBox(u"Sortie"_s, this);
    auto* browse = new QToolButton(box);
    browse->setText(u"..."_s);
    browse->setToolTip(u"Choisir le fichier"_s);
    m_fileName->setPlaceholderText(u"Nom par défaut, dans le répertoire du programme"_s);
    auto* grid = new QGridLayout(box);
    grid->addWidget(m_preview, 0, 0, 1, 3);
    grid->addWidget(m_spreadsheet, 1, 0);
    grid->addWidget(m_fileName, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    // follow runs on each toggle of the spreadsheet button and once at the end, so the file inputs
    // start disabled with the preview checked.
    const auto follow = [this, browse] {
        m_fileName->setEnabled(m_spreadsheet->isChecked());
        browse->setEnabled(m_spreadsheet->isChecked());
    };
    connect(m_spreadsheet, &QRadioButton::toggled, this, follow);
    connect(browse, &QToolButton::clicked, this, &ReportOutputFields::chooseFile);
    m_preview->setChecked(true);
    follow();
}

bool ReportOutputFields::toSpreadsheet() const
{
    return m_spreadsheet->isChecked();
}

QString ReportOutputFields::typedFileName() const
{
    // Only the spaces around the name are taken off; an empty result stands for the default name.
    return m_fileName->text().trimmed();
}

void ReportOutputFields::chooseFile()
{
    // The question about a file already there is asked when it is written.
    const QString path = QFileDialog::getSaveFileName(this, u"Fichier Excel"_s, m_fileName->text(),
                                                      u"Classeurs Excel (*.xlsx)"_s, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    // An empty path means the dialog was cancelled, and the name already typed stays as it was.
    if (!path.isEmpty())
        m_fileName->setText(path);
}
