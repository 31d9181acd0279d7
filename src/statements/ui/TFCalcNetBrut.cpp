/*
 * Net-to-gross calculator: a euro amount in French format, two read-only results, and a compute
 * button also triggered by Enter. Each computation reloads the deduction settings from the
 * database, so changes saved meanwhile apply. A load failure is shown and leaves the previous
 * results in place.
 */
#include "statements/ui/TFCalcNetBrut.h"

#include "core/DataModule.h"
#include "core/FrenchFormat.h"
#include "core/Prompter.h"
#include "statements/NetGrossCalculator.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A two-section pattern, positive then negative after the semicolon, both with grouping, two
// decimals and the euro sign.
const QString kCurrency = u",0.00 €;-,0.00 €"_s;

QLineEdit* resultField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

TFCalcNetBrut::TFCalcNetBrut(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_amount(new QDoubleSpinBox(this))
    , m_gross(resultField(this))
    , m_net(resultField(this))
    , m_compute(new QPushButton(u"Calculer !"_s, this))
{
    setWindowTitle(u"Calculette Net -> Brut"_s);
    m_amount->setLocale(QLocale(QLocale::French, QLocale::France));
    m_amount->setGroupSeparatorShown(true);
    m_amount->setDecimals(2);
    // Amounts just under a billion either way, with two decimals, and negative amounts are
    // accepted.
    m_amount->setRange(-999999999.99, 999999999.99);
    m_amount->setSuffix(u" €"_s);
    m_amount->setAlignment(Qt::AlignRight);

    auto* form = new QFormLayout;
    form->addRow(u"Montant à convertir"_s, m_amount);
    form->addRow(u"Montant brut"_s, m_gross);
    form->addRow(u"Montant net"_s, m_net);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_compute);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_compute, &QPushButton::clicked, this, &TFCalcNetBrut::calculer);
    // A child window has no default button: Enter (either key) computes, as
    // it does in a dialog.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* enter = new QShortcut(keys, this);
        // The shortcut fires only while focus is inside this window, so Enter in other windows is
        // unaffected.
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, m_compute, &QPushButton::click);
    }
}

void TFCalcNetBrut::calculer()
{
    DeductionSettings settings;
    try {
        settings = DeductionSettings::load(m_db);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    // One conversion gives both the gross and the net amount, and both are shown with the same
    // currency pattern.
    const netgross::Result result = netgross::convert(m_amount->value(), settings);
    m_gross->setText(frenchformat::number(result.brut, kCurrency));
    m_net->setText(frenchformat::number(result.net, kCurrency));
}
