/*
 * Builds the spin boxes of a distribution range and fills them from the latest period.
 */
#include "core/ui/DistributionRangeFields.h"

#include "core/AccountPeriods.h"

#include <QSpinBox>

namespace distributionrange {

QSpinBox* numberField(QWidget* parent)
{
    auto* field = new QSpinBox(parent);
    // Zero to 999, three digits.
    field->setRange(0, 999);
    field->setMinimumWidth(80);
    return field;
}

void showLatestPeriod(Database& db, QSpinBox* first, QSpinBox* last)
{
    // The first period returned is taken as the latest.
    const QList<accountperiods::Period> periods = accountperiods::all(db);
    if (periods.isEmpty())
        return;
    first->setValue(periods.first().repartmin);
    last->setValue(periods.first().repartmax);
}

} // namespace distributionrange
