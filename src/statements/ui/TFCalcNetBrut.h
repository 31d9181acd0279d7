#pragma once

#include <QWidget>

class Database;
class Prompter;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

// "Calculette Net -> Brut": the gross and the net of an amount with the
// deduction rates of the settings as they stand when "Calculer !" is pressed.
class TFCalcNetBrut final : public QWidget {
    Q_OBJECT

public:
    TFCalcNetBrut(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {380, 180}; }

    QDoubleSpinBox* amountField() const { return m_amount; }
    QLineEdit* grossField() const { return m_gross; }
    QLineEdit* netField() const { return m_net; }
    QPushButton* computeButton() const { return m_compute; }

    // "Calculer !".
    void calculer();

private:
    Database& m_db;
    Prompter& m_prompter;
    QDoubleSpinBox* m_amount;
    QLineEdit* m_gross;
    QLineEdit* m_net;
    QPushButton* m_compute;
};
