#include "core/ui/config/ConfigNumbersTab.h"

#include "core/Prompter.h"
#include "core/ui/config/NumberEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kEuros = u",0.00 €;-,0.00 €"_s;

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

ConfigNumbersTab::ConfigNumbersTab(ConfigSession& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_session(session), m_prompter(prompter)
{
    auto* layout = new QVBoxLayout(this);

    auto* drm = new QGroupBox(u"Recherche des DRM purs"_s, this);
    auto* drmGrid = new QGridLayout(drm);
    drmGrid->addWidget(caption(u"Seuil en dessous duquel les anomalies ne sont pas signalées"_s, drm), 0, 0);
    drmGrid->addWidget(addEdit(ConfigField::DRMmini, kEuros), 0, 1);
    drmGrid->setColumnStretch(2, 1);
    layout->addWidget(drm);

    auto* statements = new QGroupBox(u"Décomptes"_s, this);
    auto* grid = new QGridLayout(statements);
    struct Rate {
        QString caption;
        ConfigField rate;
        std::optional<ConfigField> base;
    };
    const Rate rates[] = {{u"Taux AGESSA"_s, ConfigField::DecAgessa, std::nullopt},
                          {u"Taux CSG imposable"_s, ConfigField::DecCSGI, ConfigField::DecAssCsgI},
                          {u"Taux CSG non imposable"_s, ConfigField::DecCSGNI, ConfigField::DecAssCsgNI},
                          {u"Taux RDS"_s, ConfigField::DecRDS, ConfigField::DecAssRds}};
    int row = 0;
    for (const Rate& rate : rates) {
        grid->addWidget(caption(rate.caption, statements), row, 0);
        grid->addWidget(addEdit(rate.rate, {}), row, 1);
        if (rate.base) {
            grid->addWidget(caption(u"Assiette"_s, statements), row, 2);
            grid->addWidget(addEdit(*rate.base, u"0.00 %"_s), row, 3);
        }
        ++row;
    }
    grid->addWidget(caption(u"Seuil de règlement"_s, statements), row, 0);
    grid->addWidget(addEdit(ConfigField::DecSeuil, kEuros), row, 1);
    ++row;
    m_realPeriod = new QCheckBox(u"Imprimer période réelle"_s, statements);
    // An empty value reads as not ticked; it stays empty until clicked.
    m_realPeriod->setChecked(session.value(ConfigField::DecPeriodeReelle).toBool());
    connect(m_realPeriod, &QCheckBox::clicked, this,
            [this](bool checked) { m_session.setValue(ConfigField::DecPeriodeReelle, checked); });
    grid->addWidget(m_realPeriod, row, 1, 1, 3);
    grid->setColumnStretch(4, 1);
    layout->addWidget(statements);

    auto* coherence = new QGroupBox(u"Cohérence DEP/DRM"_s, this);
    auto* coherenceGrid = new QGridLayout(coherence);
    coherenceGrid->addWidget(caption(u"Coefficient DEP/DRM"_s, coherence), 0, 0);
    coherenceGrid->addWidget(addEdit(ConfigField::CoeffDEPDRM, u"0.00"_s), 0, 1);
    coherenceGrid->addWidget(caption(u"Marge d'erreur tolérée  ±"_s, coherence), 1, 0);
    coherenceGrid->addWidget(addEdit(ConfigField::ErreurDEPDRM, u"0.00"_s), 1, 1);
    coherenceGrid->setColumnStretch(2, 1);
    layout->addWidget(coherence);
    layout->addStretch(1);
}

NumberEdit* ConfigNumbersTab::addEdit(ConfigField field, const QString& pattern)
{
    auto* edit = new NumberEdit(this);
    edit->setObjectName(configfields::name(field));
    edit->setFixedWidth(110);
    edit->setDisplayPattern(pattern);
    if (configfields::isAssiette(field))
        edit->setAcceptance(configfields::assietteAccepted);
    edit->setValue(m_session.value(field));
    connect(edit, &NumberEdit::valueEdited, this,
            [this, field](const QVariant& value) { m_session.setValue(field, value); });
    connect(edit, &NumberEdit::valueRefused, this, [this, field](const QString& text) {
        if (configfields::isAssiette(field))
            m_prompter.error(u"L'assiette doit être comprise entre 1 et 100 %."_s);
        else
            m_prompter.error(u"« "_s + text + u" » n'est pas un nombre correct."_s);
    });
    m_edits.insert(field, edit);
    return edit;
}
