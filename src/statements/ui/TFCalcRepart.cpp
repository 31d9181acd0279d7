/*
 * Shows which quarter a distribution number falls in. A spin box bounded by the repartcalculator
 * limits drives three read-only fields, and showQuarter fills them from
 * repartcalculator::quarterOf on each change of the number.
 */
#include "statements/ui/TFCalcRepart.h"

#include "statements/RepartCalculator.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLineEdit* resultField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    return field;
}

} // namespace

TFCalcRepart::TFCalcRepart(QWidget* parent)
    : QWidget(parent)
    , m_number(new QSpinBox(this))
    , m_period(resultField(this))
    , m_first(resultField(this))
    , m_last(resultField(this))
{
    setWindowTitle(u"Calculette répartitions"_s);
    // The range is set before the default value so that the default is checked against
    // repartcalculator's limits rather than the spin box's initial 0 to 99 range.
    m_number->setRange(repartcalculator::kLowestNumber, repartcalculator::kHighestNumber);

    auto* form = new QFormLayout;
    form->addRow(u"N° de répartition"_s, m_number);
    form->addRow(u"Période"_s, m_period);
    form->addRow(u"Date de début"_s, m_first);
    form->addRow(u"Date de fin"_s, m_last);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);

    connect(m_number, &QSpinBox::valueChanged, this, &TFCalcRepart::showQuarter);
    m_number->setValue(repartcalculator::kDefaultNumber);
    // valueChanged fires only when setValue really changes the value. It stays silent, for
    // instance, when the default equals the lowest number the range has already set, so the fields
    // are filled here in every case.
    showQuarter(m_number->value());
}

void TFCalcRepart::showQuarter(int number)
{
    const repartcalculator::Quarter quarter = repartcalculator::quarterOf(number);
    m_period->setText(quarter.label);
    m_first->setText(quarter.firstDayText());
    m_last->setText(quarter.lastDayText());
}
