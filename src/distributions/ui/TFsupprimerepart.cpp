/*
 * Builds a form that deletes one distribution's lines: general rights or phono, picked by
 * distribution number, by import file name, or by both. Each text field is enabled only while its
 * box is ticked. supprimer() turns the choices into DistributionDeletion::Criteria and runs the
 * deletion in order: check builds a plan, confirm asks the user, and execute deletes. The status
 * line reports the rows deleted only when the outcome is Deleted.
 */
#include "distributions/ui/TFsupprimerepart.h"

#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowPlacement.h"
#include "distributions/DistributionDeletion.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A ticked box whose field is empty is unticked, which disables the field.
std::optional<QString> criterion(QCheckBox* box, QLineEdit* field)
{
    if (box->isChecked() && field->text().isEmpty())
        box->setChecked(false);
    return box->isChecked() ? std::optional<QString>(field->text()) : std::nullopt;
}

} // namespace

TFsupprimerepart::TFsupprimerepart(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_generalRights(new QRadioButton(u"Droits généraux"_s, this))
    , m_phono(new QRadioButton(u"Droits phonographiques"_s, this))
    , m_useNumber(new QCheckBox(u"Numéro de répartition:"_s, this))
    , m_number(new QLineEdit(this))
    , m_useFile(new QCheckBox(u"Nom du fichier d'import:"_s, this))
    , m_file(new QLineEdit(this))
    , m_status(new QLabel(this))
    , BSupprimer(new QPushButton(u"Supprimer"_s, this))
{
    setObjectName(u"TFsupprimerepart"_s);
    setWindowTitle(u"Supprimer une répartition"_s);

    // Both radio buttons end up as children of this group box, so they exclude each other.
    auto* kind = new QGroupBox(u"Type de Repartition "_s, this);
    auto* kindLayout = new QHBoxLayout(kind);
    kindLayout->addWidget(m_generalRights);
    kindLayout->addWidget(m_phono);
    kindLayout->addStretch(1);
    // General rights is the starting choice, so a kind is always selected.
    m_generalRights->setChecked(true);

    m_number->setObjectName(u"ENumRepart"_s);
    m_file->setObjectName(u"ENomFichier"_s);
    m_file->setMaxLength(12); // SignNomFic keeps 12 characters
    // The fields start disabled to match their unticked boxes; the two connections below then keep
    // each field's enabled state in step with its box.
    m_number->setEnabled(false);
    m_file->setEnabled(false);
    connect(m_useNumber, &QCheckBox::toggled, m_number, &QWidget::setEnabled);
    connect(m_useFile, &QCheckBox::toggled, m_file, &QWidget::setEnabled);

    auto* criteria = new QGridLayout;
    criteria->addWidget(m_useNumber, 0, 0);
    criteria->addWidget(m_number, 0, 1);
    criteria->addWidget(m_useFile, 1, 0);
    criteria->addWidget(m_file, 1, 1);
    criteria->setColumnStretch(1, 1);

    BSupprimer->setObjectName(u"BSupprimer"_s);
    connect(BSupprimer, &QPushButton::clicked, this, &TFsupprimerepart::supprimer);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BSupprimer);

    m_status->setObjectName(u"LEtat"_s);
    m_status->setFrameShape(QFrame::StyledPanel);
    m_status->setFrameShadow(QFrame::Sunken);
    // One text line plus 6 pixels, so the sunken panel keeps its height while it is empty.
    m_status->setMinimumHeight(m_status->fontMetrics().height() + 6);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kind);
    layout->addLayout(criteria);
    layout->addLayout(buttons);
    layout->addStretch(1);
    layout->addWidget(m_status);

    WindowPlacement::keep(this, u"supprimerepart"_s);
}

void TFsupprimerepart::supprimer()
{
    DistributionDeletion::Criteria criteria;
    // The kind follows the phono button alone; anything else counts as general rights.
    criteria.kind = m_phono->isChecked() ? DistributionDeletion::Kind::Phono
                                         : DistributionDeletion::Kind::GeneralRights;
    // These calls can untick boxes as a side effect, so the form afterwards shows the criteria
    // that were really used.
    criteria.number = criterion(m_useNumber, m_number);
    criteria.fileName = criterion(m_useFile, m_file);

    DistributionDeletion deletion(m_db, m_prompter);
    const std::optional<DistributionDeletion::Plan> plan = deletion.check(criteria);
    // Without a plan, or when the user declines, nothing is deleted and the status line keeps its
    // earlier text.
    if (!plan || !deletion.confirm(*plan))
        return;
    DistributionDeletion::Outcome outcome;
    {
        // The wait cursor covers only the deletion itself, not the confirmation asked just before.
        const WaitCursor wait;
        outcome = deletion.execute(*plan);
    }
    // Only the Deleted state writes to the status line; any other outcome leaves the previous
    // message in place.
    if (outcome.state == DistributionDeletion::Outcome::State::Deleted)
        m_status->setText(DistributionDeletion::deletedText(outcome.rows));
}
