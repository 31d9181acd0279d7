#pragma once

#include "commerce/Movements.h"
#include "core/ui/RecordCard.h"

class Database;
class ListWindowManager;
class NumberEdit;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

// "Fiche mouvement": one stock movement. Choosing its type fills the depots
// left empty with the type's defaults; a negative quantity is a return.
class TFFicheMouvement final : public RecordCard {
    Q_OBJECT

public:
    TFFicheMouvement(Database& db, Prompter& prompter, MovementRecord movement, QWidget* parent = nullptr);
    static TFFicheMouvement* open(ListWindowManager& windows, Database& db, Prompter& prompter, int id);

    int movementId() const { return m_movement.id(); }
    QSize sizeHint() const override { return {480, 320}; }

    QDateEdit* dateField() const { return m_date; }
    QComboBox* fromField() const { return m_from; }
    QComboBox* toField() const { return m_to; }
    QComboBox* productField() const { return m_product; }
    QComboBox* typeField() const { return m_type; }
    QSpinBox* quantityField() const { return m_quantity; }
    NumberEdit* amountField() const { return m_amount; }
    QLineEdit* labelField() const { return m_label; }

protected:
    QString closeQuestion() const override;
    bool save() override;
    void discard() override;

private:
    void fillChoices();
    void showMovement();
    void typeChosen();
    MovementRecord shownRecord() const;

    Database& m_db;
    Prompter& m_prompter;
    MovementRecord m_movement;
    QList<MovementTypeChoice> m_types;
    QDateEdit* m_date;
    QComboBox* m_from;
    QComboBox* m_to;
    QComboBox* m_product;
    QComboBox* m_type;
    QSpinBox* m_quantity;
    NumberEdit* m_amount;
    QLineEdit* m_label;
};
