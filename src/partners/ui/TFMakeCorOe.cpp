/*
 * A dialog that records a partner's seven-digit number for one work code (cocv). The constructor
 * fills the partner list from the settings lookups, preselects the partner kept in the preferences
 * and shows the work's title. valider hands cocv, partner key and number to
 * WorkCorrespondences::addOne and closes only when nothing is refused. The destructor stores the
 * partner still selected for the next opening.
 */
#include "partners/ui/TFMakeCorOe.h"

#include "core/DatabaseError.h"
#include "core/Preferences.h"
#include "core/Prompter.h"
#include "core/settings/SettingsLookups.h"
#include "partners/WorkCorrespondences.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kPreferences = u"MakeCorOe"_s;
const QString kPartner = u"tiersid"_s;

} // namespace

TFMakeCorOe::TFMakeCorOe(Database& db, Prompter& prompter, const QString& cocv, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_cocv(cocv)
    , m_partner(new QComboBox(this))
    , m_number(new QLineEdit(this))
    , m_validate(new QPushButton(u"Valider"_s, this))
{
    setObjectName(u"TFMakeCorOe"_s);
    setWindowTitle(u"Creation d'une oeuvre de correspondance"_s);
    for (const LookupItem& partner : settingslookups::partners(db))
        m_partner->addItem(partner.label, partner.key);
    const QVariant last = Preferences::value(kPreferences, kPartner);
    // findData gives -1 when the stored key is no longer among the partners, so that case and a
    // first opening with no stored value both leave the list unselected.
    m_partner->setCurrentIndex(last.isValid() ? m_partner->findData(last.toLongLong()) : -1);
    // The pattern allows digits only, seven at most; a shorter entry such as 123 is only
    // intermediate for the validator and still reaches valider as typed.
    m_number->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{7}"_s), m_number));

    auto* form = new QFormLayout;
    form->addRow(u"COCV :"_s, new QLabel(cocv, this));
    form->addRow(u"TITRE :"_s, new QLabel(WorkCorrespondences(db).workTitle(cocv), this));
    form->addRow(u"TIERS :"_s, m_partner);
    form->addRow(u"NUMERO :"_s, m_number);
    auto* cancel = new QPushButton(u"Annuler"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_validate);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    m_validate->setDefault(true);

    // Nothing to validate before a partner is chosen.
    const auto partnerChosen = [this] { m_validate->setEnabled(m_partner->currentIndex() >= 0); };
    connect(m_partner, &QComboBox::currentIndexChanged, this, partnerChosen);
    // Run once by hand: the signal fires only on later changes, so without this the button would
    // stay enabled with no partner preselected.
    partnerChosen();
    connect(m_validate, &QPushButton::clicked, this, &TFMakeCorOe::valider);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFMakeCorOe::~TFMakeCorOe()
{
    // Runs whether the dialog was accepted or cancelled, so the partner proposed next time is the
    // last one shown.
    if (m_partner->currentIndex() >= 0)
        Preferences::setValue(kPreferences, kPartner, QString::number(m_partner->currentData().toLongLong()));
}

void TFMakeCorOe::valider()
{
    QString refusal;
    try {
        // An empty string from addOne means the number was recorded; any other text is the reason
        // it was refused.
        refusal = WorkCorrespondences(m_db).addOne(m_cocv, m_partner->currentData().toLongLong(), m_number->text());
    } catch (const DatabaseError& failure) {
        refusal = failure.message();
    }
    // A refusal or a database error keeps the dialog open, so the user can correct the partner or
    // the number.
    if (!refusal.isEmpty()) {
        m_prompter.error(refusal);
        return;
    }
    accept();
}
