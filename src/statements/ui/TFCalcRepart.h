#pragma once

#include <QWidget>

class QLineEdit;
class QSpinBox;

// "Calculette répartitions": the quarter of a distribution number, shown as
// the number changes.
class TFCalcRepart final : public QWidget {
    Q_OBJECT

public:
    explicit TFCalcRepart(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {340, 170}; }

    QSpinBox* numberField() const { return m_number; }
    QLineEdit* periodField() const { return m_period; }
    QLineEdit* firstDayField() const { return m_first; }
    QLineEdit* lastDayField() const { return m_last; }

private:
    void showQuarter(int number);

    QSpinBox* m_number;
    QLineEdit* m_period;
    QLineEdit* m_first;
    QLineEdit* m_last;
};
