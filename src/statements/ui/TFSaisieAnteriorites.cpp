#include "statements/ui/TFSaisieAnteriorites.h"

#include "catalogue/WorkChoices.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/WorkLookupEdit.h"
#include "statements/PriorBalanceConversion.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

constexpr double kLargestAmount = 999999999.99;

bool sameBalance(const priorbalances::PriorBalance& a, const priorbalances::PriorBalance& b)
{
    return a.cocv == b.cocv && a.periode == b.periode && a.montantdep == b.montantdep
        && a.montantdrm == b.montantdrm && a.montantphono == b.montantphono && a.qtphono == b.qtphono
        && a.libelle == b.libelle;
}

} // namespace

TFSaisieAnteriorites::TFSaisieAnteriorites(Database& db, Prompter& prompter, std::optional<int> id, QWidget* parent)
    : RecordCard(prompter, kKind(), u"SaisieAnteriorites"_s, parent)
    , m_db(db)
    , m_prompter(prompter)
{
    setWindowTitle(u"Saisie des Antériorités"_s);

    m_work = new WorkLookupEdit(workchoices::finder(db), body());
    m_period = new QSpinBox(body());
    m_period->setRange(0, 999);
    m_dep = amountField();
    m_drm = amountField();
    m_phono = amountField();
    m_quantity = new QSpinBox(body());
    m_quantity->setRange(-999999999, 999999999);
    m_quantity->setGroupSeparatorShown(true);
    m_quantity->setLocale(QLocale(QLocale::French, QLocale::France));
    m_origin = new QLineEdit(body());
    m_origin->setMaxLength(80);

    auto* form = new QFormLayout(body());
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(u"Oeuvre"_s, m_work);
    form->addRow(u"Période"_s, m_period);
    form->addRow(u"Montant DEP"_s, m_dep);
    form->addRow(u"Montant DRM"_s, m_drm);
    form->addRow(u"Montant PHONO"_s, m_phono);
    form->addRow(u"Quantité PHONO"_s, m_quantity);
    form->addRow(u"Provenance"_s, m_origin);

    priorbalances::PriorBalance balance;
    // Prior balances entered now are in euros.
    balance.periode = priorbalances::kEurosPeriod;
    if (id) {
        try {
            if (std::optional<priorbalances::PriorBalance> found = priorbalances::find(db, *id))
                balance = *found;
            else
                prompter.error(u"Cette antériorité n'existe plus."_s);
        } catch (const DatabaseError& failure) {
            prompter.error(failure.message());
        }
    }
    display(balance);
    m_work->codeField()->setFocus();
}

QDoubleSpinBox* TFSaisieAnteriorites::amountField()
{
    auto* field = new QDoubleSpinBox(body());
    field->setLocale(QLocale(QLocale::French, QLocale::France));
    field->setGroupSeparatorShown(true);
    field->setDecimals(2);
    field->setRange(-kLargestAmount, kLargestAmount);
    field->setSuffix(u" €"_s);
    field->setAlignment(Qt::AlignRight);
    field->setMinimumWidth(140);
    return field;
}

void TFSaisieAnteriorites::display(const priorbalances::PriorBalance& balance)
{
    m_work->setCocv(balance.cocv);
    m_period->setValue(balance.periode);
    m_dep->setValue(balance.montantdep);
    m_drm->setValue(balance.montantdrm);
    m_phono->setValue(balance.montantphono);
    m_quantity->setValue(balance.qtphono);
    m_origin->setText(balance.libelle);
    m_storedCocv = balance.id ? balance.cocv : QString();
    // What the fields hold now is the record as loaded (amounts shown to the cent).
    m_loaded = current();
    m_loaded.id = balance.id;
    setEditing(false);
}

priorbalances::PriorBalance TFSaisieAnteriorites::current() const
{
    priorbalances::PriorBalance b;
    b.id = m_loaded.id;
    b.cocv = m_work->cocv();
    b.periode = m_period->value();
    b.montantdep = m_dep->value();
    b.montantdrm = m_drm->value();
    b.montantphono = m_phono->value();
    b.qtphono = m_quantity->value();
    b.libelle = m_origin->text();
    return b;
}

bool TFSaisieAnteriorites::isEditing() const
{
    return !sameBalance(current(), m_loaded);
}

QString TFSaisieAnteriorites::closeQuestion() const
{
    return u"Cette fiche n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s;
}

bool TFSaisieAnteriorites::save()
{
    priorbalances::PriorBalance balance = current();
    try {
        const QString refused = priorbalances::refusal(m_db, balance, m_storedCocv);
        if (!refused.isEmpty()) {
            m_prompter.error(refused);
            m_work->codeField()->setFocus();
            return false;
        }
        priorbalances::save(m_db, balance);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return false;
    }
    display(balance);
    Q_EMIT stored(*balance.id);
    return true;
}

void TFSaisieAnteriorites::discard()
{
    const priorbalances::PriorBalance loaded = m_loaded;
    display(loaded);
}
